/*
 * Runs configuration writes against a simulator process and compares images: the words the
 * simulator starts with, the words written, and those it saves. The first two are random, and
 * initTestCase puts them into files for the simulator and the command-line tool, so it must run
 * before the tests. Some tests call WriteTerminalConfiguration in this process and judge its
 * result, report and scripted UI; the others start tcx4611-cli and judge exit code, output and
 * error text. What the terminal ended up with is read from the simulator's save file, after Stop.
 */
#include "SimProcess.h"
#include "TestMain.h"

#include "ScriptedLinkUi.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/Transfer.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

// The write with its backup and verify against the simulator, in the editor's
// code and through the command-line tool.
class TestSafeWriteE2E : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  ConfigWords m_held{};  // what the simulator starts with
  ConfigWords m_image{}; // what is written
  QString m_heldPath, m_imagePath;

  QString Backups() const { return m_dir.filePath(QStringLiteral("backups")); }
  // Reports an unreadable file as an image full of 0xDEAD instead of an error. The word-by-word
  // compares of the callers then fail on a telltale value, not on the zeros of an empty image.
  static ConfigWords Saved(const QString &path) {
    ConfigWords words{};
    if (CConfigFile::Read(path, words) != EFileResult::Ok)
      words.fill(0xDEAD);
    return words;
  }
  // Callers start the simulator first, because its device name is taken here. The document gets
  // all 256 words, though the compares with the terminal stay within 10 to 241.
  void Prepare(CCnfDoc &doc, const CSimProcess &sim) {
    for (int a = 0; a < 256; ++a)
      doc.SetValue(a, m_image[size_t(a)]);
    doc.SetPort(sim.Device());
    doc.SetBaudRate(9600);
    // Ten retries give a write room to get through the corrupted traffic of the first test, and
    // the pause of 1 keeps the repeats short.
    doc.SetRetryCount(10);
    doc.SetRetryPause(1);
  }
  // Blocks until the tool ends or 60 seconds have passed. A crash gives -1, which matches neither
  // of the exit codes the tests expect, 0 and 1. Both buffers are replaced on each call, so a test
  // that runs the tool twice sees the output of the latest run.
  int RunCli(const QStringList &args, QByteArray *out, QByteArray *err) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both folders lie in the temporary directory: the tool finds the settings that initTestCase
    // wrote there and puts its backups where CliBackups looks.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    // Has to come before start, since a process keeps the environment it was started with.
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("TCX_BIN_DIR") + QStringLiteral("/tcx4611-cli"), args);
    p.waitForFinished(60000);
    *out = p.readAllStandardOutput();
    *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  // The tool chooses this folder itself, below XDG_DATA_HOME. commandLineWrite holds the path it
  // prints against this one, so the two must change together.
  QString CliBackups() const {
    return m_dir.filePath(QStringLiteral("data/Valdrane/Tcx4611/backups"));
  }

private slots:
  // The fixed seed gives the same images on each run, so a failing address can be reproduced. The
  // two images are drawn independently; were they equal, a backup of the old words could not be
  // told from a copy of the new ones.
  void initTestCase() {
    QRandomGenerator random(4611);
    for (int a = 0; a < 256; ++a) {
      // generate returns 32 bits and the cast keeps the low 16: 0x12345678 becomes 0x5678.
      m_held[size_t(a)] = quint16(random.generate());
      m_image[size_t(a)] = quint16(random.generate());
    }
    m_heldPath = m_dir.filePath(QStringLiteral("held.4x10"));
    m_imagePath = m_dir.filePath(QStringLiteral("image.4x10"));
    QCOMPARE(CConfigFile::Write(m_heldPath, m_held), EFileResult::Ok);
    QCOMPARE(CConfigFile::Write(m_imagePath, m_image), EFileResult::Ok);
    // Opening a QFile for writing creates the file but not its folder, so the folder is made
    // first.
    QDir().mkpath(m_dir.filePath(QStringLiteral("config/Valdrane")));
    QFile conf(m_dir.filePath(QStringLiteral("config/Valdrane/Tcx4611.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // Read by the command-line tool; Prepare sets the same two numbers for the tests in this
    // process. The file is closed, and so flushed, when conf goes out of scope here, before a tool
    // is started.
    conf.write("[Settings]\nRetryCount=10\nRetryPause=1\n");
  }
  // Runs after each test. The checks that no backup folder exists hold only because the folders of
  // earlier tests are gone.
  void cleanup() {
    QDir(Backups()).removeRecursively();
    QDir(CliBackups()).removeRecursively();
  }

  // With --corrupt at 0.03 the backup, the write and the verify all have to get through damaged
  // traffic, and the outcome must still be Complete without an error shown. The seed keeps the
  // damage repeatable.
  void backupHoldsWhatTheTerminalHeldAndTheTerminalWhatWasSent() {
    const QString saved = m_dir.filePath(QStringLiteral("after.4x10"));
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--config"), m_heldPath,
                       QStringLiteral("--save"), saved, QStringLiteral("--corrupt"),
                       QStringLiteral("0.03"), QStringLiteral("--seed"), QStringLiteral("3")}));
    CCnfDoc doc;
    Prepare(doc, sim);
    CSerialComm comm;
    CScriptedLinkUi ui;
    SWriteReport report;
    QCOMPARE(WriteTerminalConfiguration(doc, comm, ui,
                                        {.backup = true, .verify = true, .backupFolder = Backups()},
                                        &report),
             ETransferResult::Complete);
    // The simulator has to be stopped before its --save file is read below.
    QVERIFY(sim.Stop());
    QVERIFY(ui.Entries(QStringLiteral("Error")).isEmpty());
    QVERIFY(report.differences.isEmpty());
    const ConfigWords backup = Saved(report.backupPath);
    const ConfigWords after = Saved(saved);
    // These are the 232 words a transfer covers. The backup is compared with the raw old word, but
    // the terminal with WordToSend, because that is what a write sends in place of the document's
    // own word.
    for (int a = 10; a <= 241; ++a) {
      QCOMPARE(backup[size_t(a)], m_held[size_t(a)]);
      QCOMPARE(after[size_t(a)], WordToSend(a, m_image[size_t(a)]));
    }
  }

  // The simulator changes address 10 after taking the write, so the write itself succeeds and only
  // the reading back can notice. Exactly that one address may be reported.
  void changedWordFailsTheVerify() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--alter-after-write"),
                       QStringLiteral("10")}));
    CCnfDoc doc;
    doc.NewImage(); // reader 1, T1: every relay "No effect"
    doc.SetPort(sim.Device());
    doc.SetRetryPause(1);
    CSerialComm comm;
    CScriptedLinkUi ui;
    SWriteReport report;
    QCOMPARE(WriteTerminalConfiguration(
                 doc, comm, ui, {.backup = false, .verify = true, .backupFolder = {}}, &report),
             ETransferResult::Mismatch);
    // Also guards the index below: QCOMPARE leaves the test on a mismatch, so differences[0] is
    // not taken from an empty list.
    QCOMPARE(report.differences.size(), 1);
    QCOMPARE(report.differences[0].address, 10);
    // The XOR flips the lowest bit: a sent 0x0004 would be read back as 0x0005. It yields an int,
    // hence the cast back to 16 bits.
    QCOMPARE(report.differences[0].readBack, quint16(report.differences[0].sent ^ 1));
    const QStringList errors = ui.Entries(QStringLiteral("Error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QLatin1String("does not hold what was written")),
             qPrintable(errors[0]));
    // Address 10 has to appear in the editor's terms, as relay 1 of reader 1, T1. There the
    // flipped bit turns No effect into Off.
    QVERIFY2(errors[0].contains(
                 QLatin1String("Reader 1, T1, RELAY 1 Action: sent No effect, read back Off")),
             qPrintable(errors[0]));
    // A mismatch is found late, with the port in use, and must still end with it closed.
    QVERIFY(!comm.IsOpen());
  }

  // Default options leave backup and verify off. The altered word at address 10 proves the second:
  // with a verify the result would be Mismatch, as in changedWordFailsTheVerify.
  void optionsOffWriteOnly() {
    const QString saved = m_dir.filePath(QStringLiteral("plain.4x10"));
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--save"), saved,
                       QStringLiteral("--alter-after-write"), QStringLiteral("10")}));
    CCnfDoc doc;
    Prepare(doc, sim);
    CSerialComm comm;
    CScriptedLinkUi ui;
    SWriteReport report;
    // Without the verify nobody notices the changed word: today's write.
    QCOMPARE(WriteTerminalConfiguration(doc, comm, ui, SWriteOptions{}, &report),
             ETransferResult::Complete);
    QVERIFY(sim.Stop());
    QVERIFY(report.backupPath.isEmpty());
    QVERIFY(!QDir(Backups()).exists());
    const ConfigWords after = Saved(saved);
    // Checked apart from the loop, which starts at 11, because the simulator flipped the lowest
    // bit of this word after the write.
    QCOMPARE(after[10], quint16(WordToSend(10, m_image[10]) ^ 1));
    for (int a = 11; a <= 241; ++a)
      QCOMPARE(after[size_t(a)], WordToSend(a, m_image[size_t(a)]));
  }

  // The command line backs up and verifies unless told not to, and says where
  // the backup went.
  void commandLineWrite() {
    const QString saved = m_dir.filePath(QStringLiteral("cli-after.4x10"));
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--config"), m_heldPath,
                       QStringLiteral("--save"), saved}));
    QByteArray out, err;
    QCOMPARE(RunCli({QStringLiteral("write"), QStringLiteral("--port"), sim.Device(), m_imagePath},
                    &out, &err),
             0);
    QVERIFY2(err.isEmpty(), err.constData());
    QVERIFY2(out.startsWith("Backup saved: "), out.constData());
    // The prefix "Backup saved: " is 14 characters long, so mid(14) starts at the path, and
    // trimmed drops the line end.
    const QString backupPath = QString::fromLocal8Bit(out.mid(14).trimmed());
    // Compares the folder alone, since the file name is chosen by the tool.
    QCOMPARE(QFileInfo(backupPath).absolutePath(), CliBackups());
    QVERIFY(sim.Stop());
    const ConfigWords backup = Saved(backupPath);
    const ConfigWords after = Saved(saved);
    for (int a = 10; a <= 241; ++a) {
      QCOMPARE(backup[size_t(a)], m_held[size_t(a)]);
      QCOMPARE(after[size_t(a)], WordToSend(a, m_image[size_t(a)]));
    }
  }

  // One simulator serves both runs. Each is given --no-backup, so nothing may appear on standard
  // output and the tool's backup folder must not come into being.
  void commandLineVerifyFails() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--alter-after-write"),
                       QStringLiteral("10")}));
    QByteArray out, err;
    QCOMPARE(RunCli({QStringLiteral("write"), QStringLiteral("--port"), sim.Device(),
                     QStringLiteral("--no-backup"), m_imagePath},
                    &out, &err),
             1);
    QVERIFY2(err.contains("The terminal does not hold what was written."), err.constData());
    QVERIFY(out.isEmpty()); // no backup was asked for
    QVERIFY(!QDir(CliBackups()).exists());
    // Without the verify the same write passes, as it always did.
    QCOMPARE(RunCli({QStringLiteral("write"), QStringLiteral("--port"), sim.Device(),
                     QStringLiteral("--no-backup"), QStringLiteral("--no-verify"), m_imagePath},
                    &out, &err),
             0);
    QVERIFY2(err.isEmpty() && out.isEmpty(), err.constData());
  }

  // A backup that cannot be read stops the command line's write unless
  // --no-backup is given.
  void commandLineRefusesWithoutBackup() {
    const QString saved = m_dir.filePath(QStringLiteral("cli-refused.4x10"));
    CSimProcess sim;
    // Address 50 fails its first 13 requests: the backup's block read twice,
    // then its single read and 10 retries; after that it answers again.
    QVERIFY(
        sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--config"), m_heldPath,
                   QStringLiteral("--save"), saved, QStringLiteral("--fail-address"),
                   QStringLiteral("50"), QStringLiteral("--fail-count"), QStringLiteral("13")}));
    QByteArray out, err;
    // The 10 retries in the count above come from the RetryCount that initTestCase writes, so the
    // two belong together: with 2 retries the number would be 2 + 1 + 2 = 5.
    QCOMPARE(RunCli({QStringLiteral("write"), QStringLiteral("--port"), sim.Device(), m_imagePath},
                    &out, &err),
             1);
    QVERIFY2(err.contains("could not be read for a backup"), err.constData());
    // Besides the reason, the message has to name the option that lets the write go ahead.
    QVERIFY2(err.contains("--no-backup"), err.constData());
    QVERIFY(out.isEmpty());
    // The 13 failures are used up by now, so address 50 answers and the same simulator takes the
    // write. The saved file read below therefore shows the result of this second run.
    QCOMPARE(RunCli({QStringLiteral("write"), QStringLiteral("--port"), sim.Device(),
                     QStringLiteral("--no-backup"), m_imagePath},
                    &out, &err),
             0);
    QVERIFY(sim.Stop());
    const ConfigWords after = Saved(saved);
    for (int a = 10; a <= 241; ++a)
      QCOMPARE(after[size_t(a)], WordToSend(a, m_image[size_t(a)]));
  }
};

// The moc file is included after this line because the Q_OBJECT class is defined in a .cpp file;
// without it the class would lack its meta-object code.
TCX_TEST_MAIN_CORE(TestSafeWriteE2E)
#include "tst_safewrite.moc"
