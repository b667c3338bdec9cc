/*
 * Runs the tool as a separate process and judges it by its exit status, its two output streams and
 * the files it leaves. Throughout, status 0 means success, 1 a failed operation and 2 a usage
 * error. Cases that need a terminal start a simulator and pass its device as the port; the others
 * get by with files or a port that does not exist. File names such as new.4x10 recur between
 * cases, so a later case that needs such a file makes it again with --force.
 */
#include "CliSandbox.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CConfigFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

// The command-line tool as a user runs it: exit statuses, help, usage errors,
// files that are not files, a file size limit, and the terminal commands
// against the simulator.
class TestCli : public QObject, public CCliSandbox {
  Q_OBJECT

  QString Fifo(const char *name) const {
    const QString path = Path(name);
    // mkfifo fails on a path that exists, so a leftover is removed first.
    QFile::remove(path);
    // An empty result tells the caller that no pipe was made.
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
  }
  QString Written(const char *name, const QByteArray &data) const {
    QFile f(Path(name));
    // A short write counts as a failure like a failed open; both give an empty path. The file is
    // closed on return, so the tool sees the complete data.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
      return {};
    return f.fileName();
  }

private slots:
  // Qt Test runs this before the other cases and skips them if it fails.
  void initTestCase() { QVERIFY(WriteSettings()); }

  void newThenWords() {
    // Plain new refuses an existing file, so this case has to stay ahead of those that create
    // new.4x10 with --force.
    const QString file = Path("new.4x10");
    QCOMPARE(Cli({"new", file}).exitCode, 0);
    QCOMPARE(QFileInfo(file).size(), 527);
    const SProgramRun words = Cli({"words", file});
    QCOMPARE(words.exitCode, 0);
    // Trimming drops the final newline, which would otherwise add an empty 257th entry.
    const QList<QByteArray> lines = words.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 256);
    // Addresses count from 0, so the list index equals the address printed: entry 99 reads "99
    // 2222" once the padding is collapsed.
    QCOMPARE(lines[99].simplified(), QByteArray("99 2222"));
    QCOMPARE(lines[162].simplified(), QByteArray("162 8100"));
  }

  void badFileRefused() {
    const SProgramRun run = Cli({"words", Written("bad.4x10", "\x07TCX4X10")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.trimmed(), QByteArray("Invalid configuration data!"));
    // A missing file is a failed operation (1), not a usage error (2), since the command itself
    // was well formed.
    QCOMPARE(Cli({"words", Path("missing.4x10")}).exitCode, 1);
  }

  void newKeepsAnExistingFileUnlessForced() {
    // The text is 8 bytes long, so a size of 8 after the refusal shows that the file was not
    // replaced, and 527 after --force that it was.
    const QString file = Written("kept.4x10", "precious");
    const SProgramRun refused = Cli({"new", file});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.contains("--force"));
    QCOMPARE(QFileInfo(file).size(), 8);
    QCOMPARE(Cli({"new", "--force", file}).exitCode, 0);
    QCOMPARE(QFileInfo(file).size(), 527);
  }

  void helpGoesToStandardOutput_data() {
    // The expected text tells the pages apart: "Commands:" stands for the general help, an option
    // with its value for the help of a single command.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray("Commands:");
    QTest::newRow("-h") << QStringList{"-h"} << QByteArray("set-time");
    QTest::newRow("help") << QStringList{"help"} << QByteArray("Commands:");
    QTest::newRow("help read") << QStringList{"help", "read"} << QByteArray("--retries N");
    QTest::newRow("read --help") << QStringList{"read", "--help"} << QByteArray("--output FILE");
    QTest::newRow("--help write") << QStringList{"--help", "write"} << QByteArray("--pause MS");
    QTest::newRow("new -h") << QStringList{"new", "-h"} << QByteArray("--force");
  }
  void helpGoesToStandardOutput() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    const SProgramRun run = Cli(args);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(expected), run.out.constData());
    // Help that was asked for is a result, so nothing may go to the error stream.
    QVERIFY(run.err.isEmpty());
  }

  // Every usage error says what was wrong and exits 2, before any file or
  // port is touched.
  void usageErrorsSayWhatWasWrong_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    const QString f = Path("u.4x10");
    QTest::newRow("nothing") << QStringList{} << QByteArray("missing COMMAND");
    QTest::newRow("unknown command") << QStringList{"bogus"} << QByteArray("unknown command bogus");
    QTest::newRow("help of unknown")
        << QStringList{"help", "bogus"} << QByteArray("unknown command bogus");
    QTest::newRow("missing port") << QStringList{"status"} << QByteArray("missing --port");
    QTest::newRow("missing output")
        << QStringList{"read", "--port", "p"} << QByteArray("missing --output");
    // The port is given here and in the rows below so that its absence is not what gets reported.
    QTest::newRow("bad baud") << QStringList{"status", "--port", "p", "--baud", "115200"}
                              << QByteArray("unknown baud rate 115200: use 4800 or 9600");
    // The -1 has to be taken as the value of --retries, not as another option.
    QTest::newRow("bad retries") << QStringList{"write", "--port", "p", "--retries", "-1", f}
                                 << QByteArray("--retries takes a whole number");
    QTest::newRow("bad pause") << QStringList{"read", "--port", "p", "-o", f, "--pause", "x"}
                               << QByteArray("--pause takes a whole number");
    // 9 is a number outside 1 to 8 and x is no number; both get the same message.
    QTest::newRow("command 9") << QStringList{"command", "--port", "p", "9"}
                               << QByteArray("direct command numbers are 1 to 8");
    QTest::newRow("command x") << QStringList{"command", "--port", "p", "x"}
                               << QByteArray("direct command numbers are 1 to 8");
    QTest::newRow("missing file") << QStringList{"words"} << QByteArray("missing FILE");
    QTest::newRow("extra argument")
        << QStringList{"new", f, "more"} << QByteArray("unexpected argument more");
    QTest::newRow("unknown option") << QStringList{"new", "--bogus", f} << QByteArray("bogus");
    // --force is known to new, but words has to refuse it: options are checked against the command
    // they are given to.
    QTest::newRow("option of another command")
        << QStringList{"words", "--force", f} << QByteArray("force");
  }
  void usageErrorsSayWhatWasWrong() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const SProgramRun run = Cli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QVERIFY(run.out.isEmpty());
  }

  void optionsStandBeforeOrAfterTheCommand() {
    const QString file = Path("order.4x10");
    QCOMPARE(Cli({"--force", "new", file}).exitCode, 0);
    // The first call has created the file, so this one succeeds only if the option after the file
    // name is honoured.
    QCOMPARE(Cli({"new", file, "--force"}).exitCode, 0);
    // A value that looks like a command name is the option's value.
    const SProgramRun run = Cli({"--port", "new", "status", "--baud", "300"});
    // The complaint about 300 shows that status was run as the command and new was taken as the
    // port.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("unknown baud rate 300"));
  }

  // Saving onto a FIFO would replace it by a regular file; reading one would
  // wait for a writer for ever.
  void filesThatAreNotFilesAreRefused() {
    const QString fifo = Fifo("pipe.4x10");
    QVERIFY(!fifo.isEmpty());
    const SProgramRun words = Cli({"words", fifo});
    QCOMPARE(words.exitCode, 1);
    QVERIFY(words.err.contains(QFile::encodeName(fifo)));
    QVERIFY(words.err.contains("not a regular file"));
    // --force gets past the check for an existing file, so the refusal has to come from the kind
    // of file.
    const SProgramRun saved = Cli({"new", "--force", fifo});
    QCOMPARE(saved.exitCode, 1);
    QVERIFY(saved.err.contains("not a regular file"));
    // The pipe must still be there and still be a pipe; a save that replaced it would make
    // isFile() true.
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    QCOMPARE(Cli({"write", "--port", "/dev/null", fifo}).exitCode, 1);
  }

  void aLinkToAFileIsFollowed() {
    const QString target = Path("target.4x10");
    const QString link = Path("link.4x10");
    QCOMPARE(Cli({"new", target}).exitCode, 0);
    QVERIFY(QFile::link(target, link));
    // The target exists, so saving through the link needs --force.
    QCOMPARE(Cli({"new", "--force", link}).exitCode, 0);
    // A save that renamed a new file over the link would turn it into a regular file; the link
    // must survive, with the data going to its target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Cli({"words", link}).exitCode, 0);
  }

  // The kernel's signal would end the tool with status 153 and no message.
  void aFileSizeLimitIsAFailedSave() {
    // The run is built by hand here to set the limit. 100 bytes is less than the 527 of a new
    // file, so the save cannot complete.
    SProgramRun run{.program = QStringLiteral("tcx4611-cli"),
                    .args = {"new", Path("limited.4x10")},
                    .fileSizeLimit = 100};
    QCOMPARE(run.Run(), 1);
    QVERIFY2(run.err.contains("Cannot save the file"), run.err.constData());
    // The part that did fit under the limit must not stay behind as a file.
    QVERIFY(!QFileInfo::exists(Path("limited.4x10")));
  }

  // The output is checked before a transfer that takes minutes, not after it.
  void readChecksItsOutputFirst_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no such folder") << Path("nowhere/x.4x10") << QByteArray("does not exist");
    QTest::newRow("a folder") << Folder() << QByteArray("is a folder");
    // Qt Test calls this function once before the rows run, so the pipe exists by the time its row
    // needs it.
    QTest::newRow("a FIFO") << Fifo("out.4x10") << QByteArray("not a regular file");
  }
  void readChecksItsOutputFirst() {
    QFETCH(QString, output);
    QFETCH(QByteArray, message);
    CSimProcess sim;
    QVERIFY(sim.Start({"--no-line-time"}));
    const SProgramRun run = Cli({"read", "--port", sim.Device(), "-o", output});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), run.err.constData());
    // The simulator would answer, so the missing progress text shows that the refusal came before
    // the transfer.
    QVERIFY(!run.err.contains("Reading"));
    QVERIFY(sim.Stop());
  }

  // Each terminal command ends with status 1 when the port does not open,
  // and names the port and the system's reason after the editor's message.
  void everyTerminalCommandFailsOnAMissingPort_data() {
    QTest::addColumn<QStringList>("args");
    const QString port = Path("no-such-port");
    const QString file = Path("new.4x10");
    QTest::newRow("read") << QStringList{"read", "--port", port, "-o", Path("r.4x10")};
    QTest::newRow("write") << QStringList{"write", "--port", port, file};
    QTest::newRow("status") << QStringList{"status", "--port", port};
    QTest::newRow("set-time") << QStringList{"set-time", "--port", port};
    QTest::newRow("command") << QStringList{"command", "--port", port, "1"};
  }
  void everyTerminalCommandFailsOnAMissingPort() {
    QFETCH(QStringList, args);
    // The write row needs a valid file, or it could fail on the file instead of the port.
    QCOMPARE(Cli({"new", "--force", Path("new.4x10")}).exitCode, 0);
    const SProgramRun run = Cli(args);
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    // value() gives an empty array for a missing line, so short output fails the comparison
    // instead of stopping the test on an index out of range.
    QCOMPARE(lines.value(0), QByteArray("Unable to open COM port."));
    QVERIFY2(lines.value(1).startsWith(QFile::encodeName(Path("no-such-port")) + ": "),
             run.err.constData());
  }

  // The port opens but the terminal never answers: still a failure, each time.
  void everyTerminalCommandFailsOnASilentTerminal_data() {
    QTest::addColumn<QStringList>("args");
    // No retries, so that the wait for a terminal that stays silent is short.
    QTest::newRow("read") << QStringList{"read", "--retries", "0", "-o", Path("s.4x10")};
    QTest::newRow("write") << QStringList{"write", "--retries", "0", Path("new.4x10")};
    QTest::newRow("status") << QStringList{"status"};
    QTest::newRow("set-time") << QStringList{"set-time"};
    QTest::newRow("command") << QStringList{"command", "3"};
  }
  void everyTerminalCommandFailsOnASilentTerminal() {
    QFETCH(QStringList, args);
    QCOMPARE(Cli({"new", "--force", Path("new.4x10")}).exitCode, 0);
    CSimProcess sim;
    QVERIFY(sim.Start({"--no-line-time", "--silent"}));
    // The device name is known only once the simulator runs, so the port is added here and not in
    // the rows.
    const SProgramRun run = Cli(args + QStringList{"--port", sim.Device()});
    QCOMPARE(run.exitCode, 1);
    // This matters for the read row: a failed read must not leave an output file.
    QVERIFY(!QFileInfo::exists(Path("s.4x10")));
  }

  // Status ends with a sentence that says whether the terminal answered.
  void statusEndsWithASentence_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("last");
    QTest::newRow("answered") << QStringList{"--no-line-time"} << 0
                              << QStringLiteral("The terminal answered the status at %1.");
    QTest::newRow("silent") << QStringList{"--no-line-time", "--silent"} << 1
                            << QStringLiteral("The status read at %1 failed.");
  }
  void statusEndsWithASentence() {
    QFETCH(QStringList, simArgs);
    QFETCH(int, exitCode);
    QFETCH(QString, last);
    CSimProcess sim;
    QVERIFY(sim.Start(simArgs));
    const SProgramRun run = Cli({"status", "--port", sim.Device()});
    QCOMPARE(run.exitCode, exitCode);
    // The sentence is looked for on standard output in the failing case too, although the status
    // is then 1.
    const QString line = QString::fromUtf8(run.out.trimmed().split('\n').last());
    // The time varies, so %1 becomes a digit pattern, and the anchors make it cover the whole
    // line: "The status read at 14:05:09 failed." matches, but the same words with more text
    // behind them do not.
    const QRegularExpression sentence(
        QRegularExpression::anchoredPattern(last.arg(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"))));
    QVERIFY2(sentence.match(line).hasMatch(), qPrintable(line));
  }

  // A transfer that still fails after the retries is a failure, and says where.
  void failedTransfersExitWithOneAndNameTheAddress_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("read") << QStringLiteral("read");
    QTest::newRow("write") << QStringLiteral("write");
  }
  void failedTransfersExitWithOneAndNameTheAddress() {
    QFETCH(QString, command);
    const QString file = Path("transfer.4x10");
    QCOMPARE(Cli({"new", "--force", file}).exitCode, 0);
    CSimProcess sim;
    // The first address: a block read that covers a failing address fails as a whole.
    QVERIFY(sim.Start({"--no-line-time", "--fail-address", "10", "--fail-count", "5"}));
    // A write otherwise keeps a backup as well; --no-backup limits this row to the write itself.
    const QStringList rest = command == u"read" ? QStringList{"-o", Path("partial.4x10")}
                                                : QStringList{"--no-backup", file};
    // The fault is set for five failures against two retries, so it outlasts them; the 1 ms pause
    // keeps the attempts close together.
    const SProgramRun run =
        Cli(QStringList{command, "--port", sim.Device(), "--retries", "2", "--pause", "1"} + rest);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("Some errors occured during the transmission"), run.err.constData());
    QVERIFY2(run.err.contains("address 10"), run.err.constData());
    // For the read row, what was read before the failure must not be saved as if it were complete.
    QVERIFY(!QFileInfo::exists(Path("partial.4x10")));
  }

  // --retries overrides the settings' count: with enough of them the same
  // fault is ridden out.
  void retriesOptionRidesOutAFault() {
    CSimProcess sim;
    // Three failures against three retries: the first try and two retries may fail, and the third
    // retry gets through.
    QVERIFY(sim.Start({"--no-line-time", "--fail-address", "30", "--fail-count", "3"}));
    const SProgramRun run = Cli({"read", "--port", sim.Device(), "--retries", "3", "--pause", "0",
                                 "-o", Path("complete.4x10")});
    QCOMPARE(run.exitCode, 0);
    // A full-size file shows that the read went on to the end after the fault.
    QCOMPARE(QFileInfo(Path("complete.4x10")).size(), 527);
  }
};

// The core variant creates no GUI application, which is enough for a test that just starts other
// programs.
TCX_TEST_MAIN_CORE(TestCli)
#include "tst_cli.moc"
