/*
 * Carries out whole configuration reads and writes against the simulator, with and without line
 * faults, and checks which addresses change, when a transfer gives up and what the user is told.
 * Some tests hand a document, a CSerialComm and a scripted UI to the transfer functions; the
 * others run tcx4611-cli and look at its exit code, error text and files. initTestCase makes the
 * random image that serves as simulator content, document content and tool input. A transfer
 * covers addresses 10 to 241, and marker or default words show that the rest stay as they were.
 */
#include "SimProcess.h"
#include "TestMain.h"

#include "ScriptedLinkUi.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/Transfer.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

// Configuration transfers with the editor's algorithm, the real serial
// component and the simulator, faults injected by the simulator.
class TestTransfer : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Filled by initTestCase and only read after that, so the tests do not depend on each other's
  // order.
  ConfigWords m_image{};
  QString m_imagePath;

  // Sets just the link values; each caller fills the document itself, with markers for a read or
  // the image for a write. retries counts the repeats after a first attempt, so 2 allows three
  // attempts at a single address.
  void Prepare(CCnfDoc &doc, const CSimProcess &sim, int retries) {
    doc.SetPort(sim.Device());
    doc.SetBaudRate(9600);
    doc.SetRetryCount(retries);
    doc.SetRetryPause(1);
  }
  // An unreadable file comes back as an image full of 0xDEAD, so a missing file shows up as a
  // failed compare with a telltale value.
  ConfigWords Saved(const QString &path) {
    ConfigWords words{};
    if (CConfigFile::Read(path, words) != EFileResult::Ok)
      words.fill(0xDEAD);
    return words;
  }
  // Hands back the error text and the exit code. A crash gives -1, which is none of the codes 0, 1
  // and 2 that the tests expect.
  int RunCli(const QStringList &args, QByteArray *err) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("TCX_BIN_DIR") + QStringLiteral("/tcx4611-cli"), args);
    p.waitForFinished(60000);
    *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

private slots:
  void initTestCase() {
    // A fixed seed, so a word that fails in one run has the same value in the next.
    QRandomGenerator random(17);
    for (quint16 &w : m_image)
      w = quint16(random.generate());
    m_imagePath = m_dir.filePath(QStringLiteral("image.4x10"));
    QCOMPARE(CConfigFile::Write(m_imagePath, m_image), EFileResult::Ok);
    // The command-line tool's own settings: short retry pauses.
    QDir().mkpath(m_dir.filePath(QStringLiteral("config/Valdrane")));
    QFile conf(m_dir.filePath(QStringLiteral("config/Valdrane/Tcx4611.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // Ten retries help the tool through the corruption in commandLineReadAndWrite.
    // commandLineWritesTheTrace replaces the number with --retries 0.
    conf.write("[Settings]\nRetryCount=10\nRetryPause=1\n");
  }

  // Makes six rows, a clean and a faulty one for each of the three versions. The write test takes
  // its rows from here as well, so the options must suit both directions.
  void readStoresOnlyTheTransferRange_data() {
    QTest::addColumn<QStringList>("faults");
    // Six kinds of fault at 0.03 each, and two failures in a row for address 100. Those two are
    // well within the 10 retries of the tests, so even these rows must end with Complete.
    const QStringList faults{QStringLiteral("--drop"),         QStringLiteral("0.03"),
                             QStringLiteral("--corrupt"),      QStringLiteral("0.03"),
                             QStringLiteral("--cut"),          QStringLiteral("0.03"),
                             QStringLiteral("--noise"),        QStringLiteral("0.03"),
                             QStringLiteral("--duplicate"),    QStringLiteral("0.03"),
                             QStringLiteral("--delay"),        QStringLiteral("0.03"),
                             QStringLiteral("--fail-address"), QStringLiteral("100"),
                             QStringLiteral("--fail-count"),   QStringLiteral("2"),
                             QStringLiteral("--seed"),         QStringLiteral("5")};
    for (const QString &protocol :
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
      const QStringList version{QStringLiteral("--protocol"), protocol};
      QTest::addRow("clean, version %s", qPrintable(protocol)) << version;
      QTest::addRow("every fault, one address failing twice, version %s", qPrintable(protocol))
          << version + faults;
    }
  }
  void readStoresOnlyTheTransferRange() {
    QFETCH(QStringList, faults);
    CSimProcess sim;
    QVERIFY(sim.Start(
        QStringList{QStringLiteral("--no-line-time"), QStringLiteral("--config"), m_imagePath} +
        faults));
    CCnfDoc doc;
    // A marker in every entry shows both mistakes: an entry changed outside the range loses its
    // ABCD, and one skipped inside the range still has it.
    for (int a = 0; a < 256; ++a)
      doc.SetEntry(a, QStringLiteral("ABCD"));
    Prepare(doc, sim, 10);
    CSerialComm comm;
    CScriptedLinkUi ui;
    QCOMPARE(ReadTerminalConfiguration(doc, comm, ui), ETransferResult::Complete);
    for (int a = 0; a < 256; ++a) {
      // Both ends belong to the range, which makes 232 addresses. 9 and 242 are the nearest ones
      // that must keep the marker.
      const bool inRange = a >= 10 && a <= 241;
      QCOMPARE(doc.Entry(a),
               inRange ? CCnfDoc::FormatWord(m_image[size_t(a)]) : QStringLiteral("ABCD"));
    }
    // A complete read has replaced 232 entries, and yet the document must not count as modified.
    QVERIFY(!doc.IsModified());
    QVERIFY(!comm.IsOpen());
    QVERIFY(ui.Entries(QStringLiteral("Error")).isEmpty());
  }

  void writeLeavesTheImageWithTheBitChange_data() { readStoresOnlyTheTransferRange_data(); }
  // The simulator gets no --config here, so outside the range it must still hold the default image
  // after the write. The document has random words at all 256 addresses, so a write that went too
  // far would replace a default and be seen.
  void writeLeavesTheImageWithTheBitChange() {
    QFETCH(QStringList, faults);
    const QString saved = m_dir.filePath(QStringLiteral("written.4x10"));
    CSimProcess sim;
    QVERIFY(sim.Start(
        QStringList{QStringLiteral("--no-line-time"), QStringLiteral("--save"), saved} + faults));
    CCnfDoc doc;
    for (int a = 0; a < 256; ++a)
      doc.SetValue(a, m_image[size_t(a)]);
    Prepare(doc, sim, 10);
    CSerialComm comm;
    CScriptedLinkUi ui;
    QCOMPARE(WriteTerminalConfiguration(doc, comm, ui), ETransferResult::Complete);
    // Stopping comes first, since the file that Saved reads is the one the simulator was told to
    // save.
    QVERIFY(sim.Stop());
    const ConfigWords held = Saved(saved);
    const ConfigWords defaults = CCnfDoc::DefaultImage();
    for (int a = 0; a < 256; ++a) {
      const bool inRange = a >= 10 && a <= 241;
      QCOMPARE(held[size_t(a)], inRange ? WordToSend(a, m_image[size_t(a)]) : defaults[size_t(a)]);
    }
  }

  // A block that fails twice is read word by word, so the fault reaches the
  // address itself: 2 block attempts and 3 single ones outlast 2 retries.
  void faultPastTheRetriesEndsTheTransfer() {
    CSimProcess sim;
    // The count of 5 is the sum of 2 block attempts and 3 single ones. With 4, the last single
    // attempt would get its answer and the transfer would go on, so the count must follow the
    // retries passed to Prepare.
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--fail-address"),
                       QStringLiteral("50"), QStringLiteral("--fail-count"), QStringLiteral("5")}));
    CCnfDoc doc;
    doc.NewImage();
    Prepare(doc, sim, 2);
    CSerialComm comm;
    CScriptedLinkUi ui;
    QCOMPARE(ReadTerminalConfiguration(doc, comm, ui), ETransferResult::Failed);
    // The list must hold exactly one entry, however many attempts failed. The text is compared in
    // full, so a change to the program's wording has to be made here too.
    QCOMPARE(ui.Entries(QStringLiteral("Error")),
             QStringList{
                 QStringLiteral("Error Some errors occured during the transmission. Try again!")});
    QVERIFY(!comm.IsOpen());
    // A failed transfer has to close the progress display as well as the port, or the user would
    // be left with it.
    QVERIFY(!ui.progressOpen);
  }

  // An address that never answers is named, also when it was asked for as a
  // word of a block.
  void failureNamesTheAddressThatFailed_data() {
    // Two commands with three protocol versions each make six rows.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("protocol");
    for (const char *command : {"read", "write"})
      for (const char *protocol : {"1", "2", "3"})
        QTest::addRow("%s, version %s", command, protocol)
            << QString::fromLatin1(command) << QString::fromLatin1(protocol);
  }
  void failureNamesTheAddressThatFailed() {
    QFETCH(QString, command);
    QFETCH(QString, protocol);
    CSimProcess sim;
    // A million failures are far more than the tool's 10 retries can use up, so address 100 stays
    // dead for the whole run.
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--protocol"), protocol,
                       QStringLiteral("--fail-address"), QStringLiteral("100"),
                       QStringLiteral("--fail-count"), QStringLiteral("1000000")}));
    QStringList args{command, QStringLiteral("--port"), sim.Device()};
    // A read needs a file to write to. A write gets --no-backup because the backup would read
    // address 100 first and stop the command there, and --no-verify so that the write is the only
    // traffic.
    if (command == QLatin1String("read"))
      args << QStringLiteral("-o") << m_dir.filePath(QStringLiteral("failed.4x10"));
    else
      args << QStringLiteral("--no-backup") << QStringLiteral("--no-verify") << m_imagePath;
    QByteArray err;
    QCOMPARE(RunCli(args, &err), 1);
    QVERIFY2(err.contains("The transfer failed at address 100."), err.constData());
  }

  // read --trace writes the editor's trace format, also when the read fails.
  void commandLineWritesTheTrace() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--busy")}));
    const QString trace = m_dir.filePath(QStringLiteral("cli-trace.txt"));
    QByteArray err;
    // The busy terminal makes the read fail, and --retries 0 lets the tool give up without
    // repeats, so the trace stays short.
    QCOMPARE(RunCli({QStringLiteral("read"), QStringLiteral("--port"), sim.Device(),
                     QStringLiteral("--retries"), QStringLiteral("0"), QStringLiteral("--trace"),
                     trace, QStringLiteral("-o"), m_dir.filePath(QStringLiteral("busy.4x10"))},
                    &err),
             1);
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The heading must be the very first line, while the two pieces checked next may stand
    // anywhere in the text.
    QVERIFY(text.startsWith("# tcx4611 transfer trace\n"));
    QVERIFY2(text.contains(" -> 7E ") && text.contains("| Busy v"), text.constData());
  }

  // The first CSerialComm keeps the port until the test ends. The result must be LinkFailed, which
  // differs from the Failed of a transfer that broke off after the port was opened.
  void heldPortGivesTheOpenMessage() {
    CSimProcess sim;
    QVERIFY(sim.Start());
    CSerialComm other;
    QVERIFY(other.OpenPort(sim.Device(), false));
    CCnfDoc doc;
    Prepare(doc, sim, 0);
    CSerialComm comm;
    CScriptedLinkUi ui;
    QCOMPARE(ReadTerminalConfiguration(doc, comm, ui), ETransferResult::LinkFailed);
    // The second line names the port and why it did not open.
    const QStringList errors = ui.Entries(QStringLiteral("Error"));
    QCOMPARE(errors.size(), 1);
    // value gives an empty string for a missing line, so a message of one line fails the check
    // below instead of reading past the list. What follows the port and the colon is left open.
    const QStringList lines = errors[0].split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("Error Unable to open COM port."));
    QVERIFY2(lines.value(1).startsWith(sim.Device() + QStringLiteral(": ")), qPrintable(errors[0]));
  }

  // The image goes full circle: the tool reads it from the simulator into a file and then writes
  // that same file back, with corrupted traffic both ways.
  void commandLineReadAndWrite() {
    const QString saved = m_dir.filePath(QStringLiteral("cli-sim.4x10"));
    const QString read = m_dir.filePath(QStringLiteral("cli-read.4x10"));
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--config"), m_imagePath,
                       QStringLiteral("--save"), saved, QStringLiteral("--corrupt"),
                       QStringLiteral("0.03")}));
    QByteArray err;
    QCOMPARE(RunCli({QStringLiteral("read"), QStringLiteral("--port"), sim.Device(),
                     QStringLiteral("-o"), read},
                    &err),
             0);
    QVERIFY2(err.isEmpty(), err.constData()); // no progress bar when not on a terminal
    const ConfigWords got = Saved(read);
    // The read fetches nothing outside 10 to 241, so there the tool's file must hold the default
    // words.
    const ConfigWords defaults = CCnfDoc::DefaultImage();
    for (int a = 0; a < 256; ++a)
      QCOMPARE(got[size_t(a)], a >= 10 && a <= 241 ? m_image[size_t(a)] : defaults[size_t(a)]);
    QCOMPARE(RunCli({QStringLiteral("write"), QStringLiteral("--port"), sim.Device(), read}, &err),
             0);
    QVERIFY(sim.Stop());
    const ConfigWords held = Saved(saved);
    // Before the write the simulator held the raw image. Wherever WordToSend changes a word, this
    // compare therefore also proves that the write took place.
    for (int a = 10; a <= 241; ++a)
      QCOMPARE(held[size_t(a)], WordToSend(a, m_image[size_t(a)]));
  }

  // A port that does not open, a read that gets no answer and a command that fails all end with
  // exit code 1; a wrong call ends with 2.
  void commandLineFailures() {
    QByteArray err;
    QCOMPARE(RunCli({QStringLiteral("status"), QStringLiteral("--port"),
                     m_dir.filePath(QStringLiteral("no-such-tty"))},
                    &err),
             1);
    // Only the first line is compared, because further lines may follow it with the port and the
    // reason.
    QCOMPARE(err.trimmed().split('\n').value(0), QByteArray("Unable to open COM port."));
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--silent")}));
    const QString out = m_dir.filePath(QStringLiteral("never.4x10"));
    QCOMPARE(RunCli({QStringLiteral("read"), QStringLiteral("--port"), sim.Device(),
                     QStringLiteral("-o"), out},
                    &err),
             1);
    // Address 10 is the first of the transfer, so a silent terminal already fails there.
    QCOMPARE(err.trimmed(), QByteArray("Some errors occured during the transmission. Try again!\n"
                                       "The transfer failed at address 10.\n"
                                       "Give --trace FILE to keep what went over the line, for "
                                       "support."));
    // A failed read must not leave a file that could be taken for a configuration.
    QVERIFY(!QFile::exists(out));
    QCOMPARE(RunCli({QStringLiteral("command"), QStringLiteral("--port"), sim.Device(),
                     QStringLiteral("2")},
                    &err),
             1);
    QCOMPARE(err.trimmed(), QByteArray("No ACK after SOH"));
    // The call differs from the earlier read only in the missing -o, so the 2 stands for that and
    // not for the silent terminal.
    QCOMPARE(RunCli({QStringLiteral("read"), QStringLiteral("--port"), sim.Device()}, &err), 2);
  }
};

TCX_TEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
