#include "CliSandbox.h"
#include "NetFixtures.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CConfigFile.h"
#include "link/Protocol.h"
#include "link/Transfer.h"

#include <QDir>
#include <QRandomGenerator>

// The command-line tool against the simulator behind a network port: behind
// Debian's ser2net in front of the simulator's pseudo-terminal, and behind the
// simulator's own TCP port, raw and with RFC 2217 each.
class TestSer2Net : public QObject {
  Q_OBJECT

  CCliSandbox m_box;
  ConfigWords m_held{}, m_image{};
  QString m_heldPath, m_imagePath;

  QString Backups() const { return m_box.Path(QStringLiteral("data/Valdrane/Tcx4611/backups")); }
  QStringList BackupFiles() const {
    return QDir(Backups()).entryList({QStringLiteral("*.4x10")}, QDir::Files);
  }
  static ConfigWords Saved(const QString &path) {
    ConfigWords words{};
    if (CConfigFile::Read(path, words) != EFileResult::Ok)
      words.fill(0xDEAD);
    return words;
  }
  static bool SameRange(const ConfigWords &a, const ConfigWords &b, bool asSent) {
    for (int x = kTransferFirst; x <= kTransferLast; ++x)
      if ((asSent ? WordToSend(x, a[size_t(x)]) : a[size_t(x)]) != b[size_t(x)])
        return false;
    return true;
  }

  static void RoutesData() {
    QTest::addColumn<QString>("route");
    for (const QString &route : SNetRoute::Names())
      QTest::newRow(qPrintable(route)) << route;
  }

private slots:
  void initTestCase() {
    QVERIFY(m_box.WriteSettings());
    // Backups go below the sandbox, never into the user's data.
    qputenv("XDG_DATA_HOME", m_box.Path(QStringLiteral("data")).toLocal8Bit());
    QRandomGenerator random(2217);
    for (int a = 0; a < 256; ++a) {
      m_held[size_t(a)] = quint16(random.generate());
      m_image[size_t(a)] = quint16(random.generate());
    }
    m_heldPath = m_box.Path(QStringLiteral("held.4x10"));
    m_imagePath = m_box.Path(QStringLiteral("image.4x10"));
    QCOMPARE(CConfigFile::Write(m_heldPath, m_held), EFileResult::Ok);
    QCOMPARE(CConfigFile::Write(m_imagePath, m_image), EFileResult::Ok);
  }
  void cleanup() { QDir(Backups()).removeRecursively(); }

  void everyTerminalCommandThroughTheNetwork_data() { RoutesData(); }
  void everyTerminalCommandThroughTheNetwork() {
    QFETCH(QString, route);
    if (!SNetRoute::Available(route))
      QSKIP("ser2net is not installed; scripts/install-deps.sh installs it");
    const QString saved = m_box.Path(QStringLiteral("after.4x10"));
    SNetRoute net;
    QVERIFY2(net.Start(route, {QStringLiteral("--config"), m_heldPath, QStringLiteral("--save"),
                               saved, QStringLiteral("--firmware"), QStringLiteral("TR-4611 net"),
                               QStringLiteral("--clock"), QStringLiteral("2024-05-06 07:08:09")}),
             qPrintable(net.Error()));
    const QString port = net.port;

    SProgramRun status = m_box.Cli({QStringLiteral("status"), QStringLiteral("--port"), port});
    QVERIFY2(status.exitCode == 0, status.err.constData());
    QVERIFY2(status.out.contains("TR-4611 net"), status.out.constData());
    QVERIFY(status.out.contains("06.05.24"));

    const QString read = m_box.Path(QStringLiteral("read.4x10"));
    SProgramRun r = m_box.Cli(
        {QStringLiteral("read"), QStringLiteral("--port"), port, QStringLiteral("-o"), read});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(SameRange(m_held, Saved(read), false));

    // Compare with the terminal: the held image equals it, the new one does not.
    SProgramRun same = m_box.Cli({QStringLiteral("diff"), QStringLiteral("--port"), port, read});
    QVERIFY2(same.exitCode == 0, same.out + same.err);
    SProgramRun differs =
        m_box.Cli({QStringLiteral("diff"), QStringLiteral("--port"), port, m_imagePath});
    QVERIFY2(differs.exitCode == 1, differs.out + differs.err);

    SProgramRun w =
        m_box.Cli({QStringLiteral("write"), QStringLiteral("--port"), port, m_imagePath});
    QVERIFY2(w.exitCode == 0, w.out + w.err);
    QVERIFY2(w.out.contains("Backup saved"), w.out.constData());
    QCOMPARE(BackupFiles().size(), 1);
    QVERIFY(SameRange(m_held, Saved(QDir(Backups()).filePath(BackupFiles()[0])), false));

    SProgramRun t = m_box.Cli({QStringLiteral("set-time"), QStringLiteral("--port"), port});
    QVERIFY2(t.exitCode == 0, t.out + t.err);
    status = m_box.Cli({QStringLiteral("status"), QStringLiteral("--port"), port});
    QVERIFY2(status.exitCode == 0, status.err.constData());
    QVERIFY2(!status.out.contains("06.05.24"), status.out.constData());

    QVERIFY(net.sim.Stop());
    QVERIFY(SameRange(m_image, Saved(saved), true));
  }

  // The device server ends in the middle of the write: the tool says which
  // connection was lost and why, and the backup of what the terminal held is
  // there to put it back.
  void serverKilledDuringTheWrite() {
    if (CSer2Net::Program().isEmpty())
      QSKIP("ser2net is not installed; scripts/install-deps.sh installs it");
    CSimProcess sim;
    // Word by word (no block writes) with a slow turnaround, so the write takes
    // several seconds after the backup.
    QVERIFY2(sim.Start({QStringLiteral("--config"), m_heldPath, QStringLiteral("--protocol"),
                        QStringLiteral("2"), QStringLiteral("--turnaround"), QStringLiteral("15")}),
             qPrintable(sim.ErrorText()));
    CSer2Net server;
    QVERIFY2(server.Start(sim.Device(), true), qPrintable(server.Error()));
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_box.Path(QStringLiteral("config")));
    cli.setProcessEnvironment(env);
    cli.start(QDir(SProgramRun::BinDir()).filePath(QStringLiteral("tcx4611-cli")),
              {QStringLiteral("write"), QStringLiteral("--port"), server.Port(), m_imagePath});
    // The backup is saved before the first word goes out.
    QTRY_VERIFY_WITH_TIMEOUT(!BackupFiles().isEmpty(), 60000);
    server.Kill();
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
    const QString host = server.Port().section(QStringLiteral("://"), 1);
    QVERIFY2(err.contains(QStringLiteral("The connection to %1 was lost").arg(host)),
             qPrintable(err));
    QCOMPARE(BackupFiles().size(), 1);
    QVERIFY(SameRange(m_held, Saved(QDir(Backups()).filePath(BackupFiles()[0])), false));
  }
};

TCX_TEST_MAIN_CORE(TestSer2Net)
#include "tst_ser2net.moc"
