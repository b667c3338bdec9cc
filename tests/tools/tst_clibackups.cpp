#include "CliSandbox.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"

#include <QDir>
#include <QFile>

// The backups a `write` keeps, whatever the folder held before: the one just
// taken always stays, and of the others the newest 50 by the time in their
// names, then by the files' own times.
class TestCliBackups : public QObject, public CCliSandbox {
  Q_OBJECT

  static QString Folder() {
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Valdrane/Tcx4611/backups");
  }
  // An earlier backup named for `named`, its file's time `modified`.
  static QString Put(const QString &name, const QDateTime &modified) {
    QFile file(QDir(Folder()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write("old") != 3 || !file.flush() ||
        !file.setFileTime(modified, QFileDevice::FileModificationTime))
      return {};
    return name;
  }

private slots:
  void initTestCase() { QVERIFY(WriteSettings()); }
  void cleanup() { QDir(Folder()).removeRecursively(); }

  void newBackupAndTheNewestFiftyOthersStay_data() {
    QTest::addColumn<bool>("oneNameTime");
    // 50 backups named after today and 3 named before: the three go.
    QTest::newRow("clock set back") << false;
    // 53 copied in with one name time: the file times decide.
    QTest::newRow("one name time, copied in") << true;
  }
  void newBackupAndTheNewestFiftyOthersStay() {
    QFETCH(bool, oneNameTime);
    QVERIFY(QDir().mkpath(Folder()));
    const QDateTime now = QDateTime::currentDateTime();
    QStringList kept, dropped;
    for (int i = 0; i < 53; ++i) {
      const bool old = i < 3;
      QString name;
      if (oneNameTime)
        name = QStringLiteral("2099-01-01_00-00-00_COM1_%1.4x10").arg(i + 2);
      else
        name = (old ? QDateTime(QDate(2020, 1, 1 + i), QTime(8, 0))
                    : QDateTime(QDate(2099, 1, 1), QTime(8, 0)).addSecs(i))
                   .toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_'COM1.4x10'"));
      // The file times run against the names, so only the order asked for
      // keeps the right ones.
      const QString put = Put(name, now.addDays(oneNameTime ? i - 60 : 60 - i));
      QVERIFY(!put.isEmpty());
      (old ? dropped : kept).append(put);
    }
    // Mine, not a backup's name: never touched.
    QVERIFY(!Put(QStringLiteral("mine.4x10"), now.addYears(-5)).isEmpty());

    const QString image = Path("image.4x10");
    QCOMPARE(CConfigFile::Write(image, CCnfDoc::DefaultImage()), EFileResult::Ok);
    CSimProcess sim;
    QVERIFY2(sim.Start({QStringLiteral("--no-line-time")}), qPrintable(sim.ErrorText()));
    const SProgramRun run = Cli({"write", image, "--port", sim.Device()});
    QVERIFY(sim.Stop());
    QVERIFY2(run.exitCode == 0, run.err.constData());

    const QByteArray said = "Backup saved: ";
    const qsizetype at = run.out.indexOf(said);
    QVERIFY2(at >= 0, run.out.constData());
    const QString backup =
        QString::fromLocal8Bit(run.out.mid(at + said.size()).split('\n').first().trimmed());
    QVERIFY2(QFileInfo(backup).isFile(), qPrintable(backup));
    QVERIFY(QFileInfo(backup).size() > 3);

    QStringList left = QDir(Folder()).entryList(QDir::Files, QDir::Name);
    QVERIFY(left.removeOne(QStringLiteral("mine.4x10")));
    QVERIFY(left.removeOne(QFileInfo(backup).fileName()));
    QCOMPARE(left.size(), 50);
    kept.sort();
    QCOMPARE(left, kept);
  }
};

TCX_TEST_MAIN(TestCliBackups)
#include "tst_clibackups.moc"
