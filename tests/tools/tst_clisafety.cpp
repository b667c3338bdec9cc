/*
 * Runs the real tcx4611-cli as a child process and judges it by its exit status, its two output
 * streams and the files it leaves. Run() covers the plain case through a shell, OnTerminal() puts
 * the tool on a pseudo-terminal, and the SIGTERM test drives its own QProcess because it has to
 * act while the tool is still running. All three use Environment(), so password, backups and
 * settings live in the sandbox's folders, and the tests share those folders. A test that plants a
 * password or a blocking file there therefore depends on its removal before the next one, by
 * cleanup() or by the test itself. Where a terminal has to answer, CSimProcess plays it.
 */
#include "CliSandbox.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CPasswordFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

#include <csignal>
#include <sys/stat.h>

// The command-line tool where things go wrong around it: standard output that
// fails, inputs that are no text files, names that are no serial devices, the
// installation's password, and a write that stops part-way.
class TestCliSafety : public QObject, public CCliSandbox {
  Q_OBJECT

  // A run with this sandbox's settings and data folders; `shell` wraps the
  // command line, "$@" standing for the tool and its arguments.
  struct SRun {
    // Stays -1 when the tool timed out, crashed or did not start, which matches none of the
    // statuses 0, 1 and 2 the tests expect.
    int exitCode = -1;
    QByteArray out, err;
  };
  // The rest of the system's environment is kept, so that the shell, script and the tool find what
  // they need, PATH above all.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QStandardPaths and QSettings follow these two variables on Linux, which keeps the user's own
    // settings, password and backups out of the tests.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
    return env;
  }
  static QString Tool() { return QDir(SProgramRun::BinDir()).filePath("tcx4611-cli"); }
  // The word sh becomes $0 and the tool $1, so "$@" expands to the tool and its arguments, with
  // names such as Time events setup kept whole. A test adds a redirection through shell: "$@" >&-
  // becomes exec "$@" >&-. Because of exec the tool takes the shell's place, so the status and a
  // kill on timeout concern the tool itself.
  SRun Run(const QStringList &args, const QString &shell = QStringLiteral("\"$@\"")) const {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"), QStringLiteral("exec ") + shell, QStringLiteral("sh"),
                        Tool()} +
                args);
    // The tool finds end of file on standard input instead of waiting for typing. The input is a
    // pipe and no terminal, which the tests for a missing password and a failed backup rely on.
    p.closeWriteChannel();
    SRun run;
    // A tool that hangs is killed after 60 seconds and waited for, so no child outlives the test;
    // the result is then -1 with both outputs empty.
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      return run;
    }
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    // exitCode() has no meaning after a crash, so a crash is reported as -1 too.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
  }
  // Has the tool itself make a default configuration and gives its path, or an empty string if
  // that failed. With --force the same name can be made anew for each row of a test, as with
  // fw.4x10.
  QString NewFile(const char *name) const {
    const QString path = Path(name);
    return Run({"new", "--force", path}).exitCode == 0 ? path : QString();
  }
  // Puts a hash of the password where the tool looks for it, through the same CPasswordFile class.
  // The folder has to exist first; mkpath also succeeds when it is already there.
  bool SetPassword(const QString &password) const {
    const QString folder = Path("data/Valdrane/Tcx4611");
    return QDir().mkpath(folder) &&
           CPasswordFile::Write(QDir(folder).filePath(CPasswordFile::kFileName),
                                CPasswordFile::Hash(password));
  }
  // Replaces what the file held and returns its path, or an empty string when it could not be
  // opened or took fewer bytes than given. The data reaches the disk when f is closed on return.
  QString Written(const char *name, const QByteArray &data) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
      return {};
    return f.fileName();
  }

private slots:
  void initTestCase() { QVERIFY(WriteSettings()); }
  // Qt Test calls this after every test function and every data row, so a password set or a file
  // damaged in one row does not reach the next. The result of remove is ignored, since many rows
  // set no password.
  void cleanup() { QFile::remove(Path("data/Valdrane/Tcx4611/Tcx4611.dat")); }

  // Every printing command, with its output on a full device and on a closed
  // stream: a failure on standard error and status 1, never a quiet 0.
  void failedStandardOutputIsAFailure_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("shell");
    const QString a = NewFile("a.4x10");
    const QString b = Path("b.4x10");
    // The second file differs in one field, so that diff has a difference to print.
    QVERIFY(Run({"set", a, "reader1", "t1", "relay1action", "on", "-o", b}).exitCode == 0);
    const QList<QStringList> commands = {
        {"export", a}, {"show", a},        {"show", a, "--format", "json"},
        {"words", a},  {"diff", a, b},     {"diff", "--words", a, b},
        {"help"},      {"help", "import"}, {"--help"},
        {"show", "-h"}};
    // Two rows for each of the ten commands, twenty in all.
    for (const QStringList &args : commands) {
      // /dev/full can be opened like any file but fails each write with ENOSPC, so the error may
      // show up as late as the final flush.
      QTest::newRow(qPrintable(args.join(u' ') + " >/dev/full"))
          << args << QStringLiteral("\"$@\" >/dev/full");
      // Here the descriptor is closed before the tool starts, so writing to it gives EBADF.
      QTest::newRow(qPrintable(args.join(u' ') + " >&-")) << args << QStringLiteral("\"$@\" >&-");
    }
  }
  void failedStandardOutputIsAFailure() {
    QFETCH(QStringList, args);
    QFETCH(QString, shell);
    const SRun run = Run(args, shell);
    // diff also ends with 1 when the files merely differ, so for its rows the status proves little
    // and the message below decides.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("Standard output could not be written: "), run.err.constData());
    // The redirection in the row's shell text tells which of the two system errors to expect.
    QVERIFY2(run.err.contains(shell.contains("full") ? "No space left on device"
                                                     : "Bad file descriptor"),
             run.err.constData());
  }

  // Inputs that are no text files are refused before anything is read, with
  // their name and why; nothing is written.
  void importRefusesWhatIsNoTextFile_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("reason");
    // Opening a FIFO for reading blocks until a writer comes, and none does here: a tool that
    // opened it plainly would hang into the timeout. One left from before is removed, as mkfifo
    // fails on an existing name.
    const QString fifo = Path("fifo");
    QFile::remove(fifo);
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("FIFO") << fifo << QByteArray("It is not a regular file.");
    // /dev/zero has no end, so a tool that read first and judged later would not finish.
    QTest::newRow("device") << QStringLiteral("/dev/zero") << QByteArray("not a regular file");
    QTest::newRow("folder") << Folder() << QByteArray("not a regular file");
    // 1024 * 1024 + 1 is 1048577 bytes, one more than the message allows.
    QTest::newRow("over the bound")
        << Written("huge.txt", QByteArray(1024 * 1024 + 1, '\n'))
        << QByteArray("larger than any configuration text can be (1048576 bytes at most)");
  }
  void importRefusesWhatIsNoTextFile() {
    QFETCH(QString, input);
    QFETCH(QByteArray, reason);
    const QString out = Path("imported.4x10");
    // Removed first, so that a file found after the run can only come from this run.
    QFile::remove(out);
    const SRun run = Run({"import", input, "-o", out});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QFile::encodeName(input)), run.err.constData());
    QVERIFY2(run.err.contains(reason), run.err.constData());
    QVERIFY(!QFileInfo::exists(out));
    // The same bound holds for the password's file.
    QVERIFY(SetPassword("secret"));
    // The same input now serves as the password file. The port does not exist, so finding the
    // row's reason in the message shows that the password file was judged before the port could
    // fail the command.
    const SRun write = Run({"set-time", "--port", Path("no-port"), "--password-file", input});
    QCOMPARE(write.exitCode, 1);
    QVERIFY2(write.err.contains(reason), write.err.constData());
  }

  // Standard input is read to the same bound.
  void importFromStandardInputIsBounded() {
    const QString out = Path("stdin.4x10");
    // The redirection takes the place of the closed pipe. As /dev/zero has no end, reading up to
    // end of file would run into the timeout and give -1 instead of 1.
    const SRun run = Run({"import", "-", "-o", out}, "\"$@\" </dev/zero");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("1048576 bytes at most"), run.err.constData());
    QVERIFY(!QFileInfo::exists(out));
  }

  // Exports a configuration, spoils one byte of the text and expects import to name the line that
  // byte is on.
  void importNamesTheLineThatIsNotUtf8() {
    const QString a = NewFile("u.4x10");
    const QString text = Path("u.txt");
    QCOMPARE(Run({"export", a, "-o", text}).exitCode, 0);
    QFile f(text);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // The byte E9 opens a three-byte sequence in UTF-8, and the f after it cannot continue one.
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // letters ffec would become part of it.
    bytes.replace("\"No effect\"", "\"No \xe9"
                                   "ffect\"");
    const QString bad = Written("bad.txt", bytes);
    const int line = int(bytes.left(bytes.indexOf("\xe9")).count('\n')) + 1;
    const SRun run = Run({"import", bad, "-o", Path("bad.4x10")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QFile::encodeName(bad) + ", line " + QByteArray::number(line) +
                                ": the text is not valid UTF-8"),
             run.err.constData());
  }

  // A file or an empty name given as the port is said to be no serial device.
  void portThatIsNoSerialDevice_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("port");
    const QString file = NewFile("port.4x10");
    // The file exists and is readable, so opening it would succeed; it takes a check for a serial
    // device to refuse it. The empty name is passed on as an argument of its own.
    for (const QString &port : {file, QString()}) {
      const QString tag = port.isEmpty() ? QStringLiteral("empty") : QStringLiteral("file");
      QTest::newRow(qPrintable(tag + " status")) << QStringList{"status", "--port", port} << port;
      QTest::newRow(qPrintable(tag + " write"))
          << QStringList{"write", "--port", port, file} << port;
      QTest::newRow(qPrintable(tag + " read"))
          << QStringList{"read", "--port", port, "-o", Path("r.4x10")} << port;
      // show takes its port inside the source argument, so the empty name becomes a bare port:
      // here.
      QTest::newRow(qPrintable(tag + " show port:")) << QStringList{"show", "port:" + port} << port;
    }
  }
  void portThatIsNoSerialDevice() {
    QFETCH(QStringList, args);
    QFETCH(QString, port);
    const SRun run = Run(args);
    QCOMPARE(run.exitCode, 1);
    // The whole of standard error is compared, so no second message may come with this one. For
    // the empty name it begins with a pair of quotes with nothing between them.
    QCOMPARE(run.err.trimmed(), "\"" + QFile::encodeName(port) +
                                    "\" is not a serial device: give a port such as "
                                    "/dev/ttyUSB0 or COM3.");
  }

  void usageErrorsSayWhatIsWrong_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    const QString file = NewFile("usage.4x10");
    QTest::newRow("report with both sources")
        << QStringList{"report", file, "--port", "P", "-o", Path("r.html")}
        << QByteArray("SOURCE is either a file or --port P, one of the two");
    QTest::newRow("report with neither")
        << QStringList{"report", "-o", Path("r.html")}
        << QByteArray("SOURCE is either a file or --port P, one of the two");
    QTest::newRow("help with two commands")
        << QStringList{"help", "new", "extra"} << QByteArray("unexpected argument extra");
  }
  void usageErrorsSayWhatIsWrong() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const SRun run = Run(args);
    // Status 2 marks a command line that is wrong in itself, apart from the 1 of a command that
    // was understood and failed.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    // The complaint belongs on standard error alone, so that a script reading the output does not
    // take it for data.
    QVERIFY(run.out.isEmpty());
  }

  // show and diff separate their columns by two blanks, as docs/cli.md shows.
  void columnsAreTwoBlanksApart() {
    const QString fresh = NewFile("fresh.4x10");
    const QString site = Path("site.4x10");
    // One run sets two fields on two pages, which gives diff below rows of different widths to
    // line up.
    QCOMPARE(Run({"set", fresh, "reader1", "t1", "relay1action", "on", "Time events setup", "ts3",
                  "month", "March", "-o", site})
                 .exitCode,
             0);
    const SRun show = Run({"show", site, "reader1"});
    QCOMPARE(show.exitCode, 0);
    const QList<QByteArray> lines = show.out.split('\n');
    // value() gives an empty array for a line that is not there, so short output fails the
    // comparison instead of crashing the test.
    QCOMPARE(lines.value(1),
             QByteArray("Row  RELAY 1 Action  RELAY 1 If  RELAY 2 Action  "
                        "RELAY 2 If  RELAY 3 Action  RELAY 4 Action  Registration"));
    // Each column is as wide as its widest cell plus the two blanks: RELAY 1 Action has 14
    // characters, so On is followed by 12 blanks of padding and 2 of separation.
    QCOMPARE(lines.value(2), QByteArray("T1   On              Always      No effect       "
                                        "Always      No effect       No effect       FALSE"));
    const SRun diff = Run({"diff", fresh, site});
    // Status 1 is the answer that the files differ, not a failure.
    QCOMPARE(diff.exitCode, 1);
    QCOMPARE(diff.out, QByteArray("Page               Row  Field           fresh.4x10  site.4x10\n"
                                  "Reader 1           T1   RELAY 1 Action  No effect   On\n"
                                  "Time events setup  TS3  Month           January     March\n"
                                  "\n"
                                  "Word  fresh.4x10  site.4x10\n"
                                  "137   02FD        04FB\n"));
  }

  // With a password set, write and set-time need it before anything is sent:
  // a port that does not exist is only reached with the right one.
  void passwordGuardsTheCommandsThatChangeTheTerminal_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("passwordFile"); // empty: none given
    QTest::addColumn<QByteArray>("message");
    // The file ends with a line end that the password set does not have, so the tool has to drop
    // it before comparing.
    const QString right = Written("right.txt", "sécret\n");
    // Differs from the right one in the accent alone, which shows that the letter outside ASCII
    // counts in the comparison.
    const QString wrong = Written("wrong.txt", "secret\n");
    for (const QString command : {"write", "set-time"}) {
      QTest::newRow(qPrintable(command + " right"))
          << command << right << QByteArray("Unable to open COM port.");
      QTest::newRow(qPrintable(command + " wrong"))
          << command << wrong << QByteArray("Password is not correct.");
      // Run() leaves no terminal to ask on, so the tool has to name the option instead.
      QTest::newRow(qPrintable(command + " none, no terminal"))
          << command << QString() << QByteArray("give --password-file FILE");
    }
  }
  void passwordGuardsTheCommandsThatChangeTheTerminal() {
    QFETCH(QString, command);
    QFETCH(QString, passwordFile);
    QFETCH(QByteArray, message);
    // Set again for each row, because cleanup() removes it after the row before.
    QVERIFY(SetPassword(QStringLiteral("sécret")));
    // No such port exists, so the message about opening it is the sign that the password was
    // accepted.
    QStringList args{command, "--port", Path("no-port")};
    if (!passwordFile.isEmpty())
      args << "--password-file" << passwordFile;
    if (command == u"write")
      args << NewFile("pw.4x10");
    const SRun run = Run(args);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), run.err.constData());
    // After a refusal the port must not be mentioned at all, not even beside the password's
    // message.
    if (!message.startsWith("Unable"))
      QVERIFY2(!run.err.contains("COM port"), run.err.constData());
  }

  // On a terminal the tool asks: the password without echo, a failed backup
  // with No as the default. Run under script(1) for a terminal; each answer
  // is typed once its prompt is shown.
  SRun OnTerminal(const QStringList &args, const QByteArray &prompt,
                  const QByteArray &typed) const {
    // script hands its command to a shell as one string, so each argument is put in single quotes;
    // that holds as long as no argument contains one itself.
    QStringList quoted;
    for (const QString &arg : QStringList{Tool()} + args)
      quoted << u'\'' + arg + u'\'';
    QProcess p;
    p.setProcessEnvironment(Environment());
    // The options keep script quiet, make it return the tool's own exit status and name the
    // command to run; its record of the session goes to /dev/null.
    p.start(QStringLiteral("script"), {"-qec", quoted.join(u' '), "/dev/null"});
    SRun run;
    if (!p.waitForStarted())
      return run;
    // Output arrives in pieces, so it is gathered until the prompt is complete. An answer typed
    // before the tool turned echo off would be shown by the terminal and spoil the check for it.
    // The loop also ends when the tool does, or after 60 seconds.
    QByteArray seen;
    QDeadlineTimer limit(60000);
    while (!seen.contains(prompt) && !limit.hasExpired() && p.state() == QProcess::Running) {
      p.waitForReadyRead(500);
      seen += p.readAll();
    }
    p.write(typed);
    if (!p.waitForFinished(60000))
      p.kill();
    // A terminal carries both streams as one, so messages of standard error are found in out here
    // and err stays empty.
    run.out = seen + p.readAll();
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
  }
  void askedOnATerminal_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("said");
    // The answers end with a carriage return, as the Enter key sends it; the terminal turns it
    // into a line end.
    QTest::newRow("right password")
        << "set-time" << QByteArray("sécret\r") << QByteArray("Unable to open COM port.");
    QTest::newRow("wrong password")
        << "set-time" << QByteArray("secret\r") << QByteArray("Password is not correct.");
    // Enter alone takes the default, which has to be No.
    QTest::newRow("no backup, answered no")
        << "write" << QByteArray("\r") << QByteArray("Nothing was written. Give --no-backup");
  }
  void askedOnATerminal() {
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
      QSKIP("script(1) is not installed");
    QFETCH(QString, command);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, said);
    QByteArray prompt = "Password: ";
    QStringList args{command, "--port", Path("no-port")};
    CSimProcess sim;
    if (command == u"write") {
      QVERIFY(QDir().mkpath(Path("data/Valdrane/Tcx4611")));
      // A plain file with the folder's name keeps the tool from making its backups folder, so the
      // backup fails.
      Written("data/Valdrane/Tcx4611/backups", "a file where the folder goes");
      QVERIFY(sim.Start({"--no-line-time"}));
      // The simulator replaces the port that does not exist, so that the run gets as far as the
      // backup.
      args = QStringList{command, "--port", sim.Device(), NewFile("tty.4x10")};
      prompt = "without a backup? [y/N] ";
    } else {
      QVERIFY(SetPassword(QStringLiteral("sécret")));
    }
    const SRun run = OnTerminal(args, prompt, typed);
    // Removed before the checks, since a failing check returns at once and would leave the file in
    // the way of later tests.
    QFile::remove(Path("data/Valdrane/Tcx4611/backups"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(said), run.out.constData());
    // These letters are common to both passwords and plain ASCII, so an echo is found however the
    // accented letter was shown.
    QVERIFY2(!run.out.contains("ecret"), run.out.constData());
    // The simulator was started for the write row alone; a device name tells that there is one to
    // stop.
    if (sim.Device().size())
      QVERIFY(sim.Stop());
  }

  // Without a password set nothing is asked; a damaged data file of the user's
  // never passes for "none set".
  void passwordDataFile() {
    CSimProcess sim;
    QVERIFY(sim.Start({"--no-line-time"}));
    // No password file exists yet, so this run shows that the command works unasked and that the
    // later refusal comes from the damaged file.
    QCOMPARE(Run({"set-time", "--port", sim.Device()}).exitCode, 0);
    QVERIFY(QDir().mkpath(Path("data/Valdrane/Tcx4611")));
    Written("data/Valdrane/Tcx4611/Tcx4611.dat", "damaged");
    const SRun damaged = Run({"set-time", "--port", sim.Device()});
    QCOMPARE(damaged.exitCode, 1);
    QVERIFY2(damaged.err.contains("missing or damaged"), damaged.err.constData());
    QVERIFY(sim.Stop());
  }

  // A backup that cannot be saved, without a terminal to ask on: refused at
  // once, naming the option that writes anyway, and the question not printed.
  void failedBackupWithoutATerminal() {
    const QString file = NewFile("nb.4x10");
    QVERIFY(QDir().mkpath(Path("data/Valdrane/Tcx4611")));
    Written("data/Valdrane/Tcx4611/backups", "a file where the folder goes");
    CSimProcess sim;
    QVERIFY(sim.Start({"--no-line-time"}));
    const SRun run = Run({"write", "--port", sim.Device(), file});
    // Removed ahead of the checks, as a failed check would leave it behind for the next test.
    QFile::remove(Path("data/Valdrane/Tcx4611/backups"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("The backup could not be saved"), run.err.constData());
    QVERIFY2(run.err.contains("Standard input is not a terminal") &&
                 run.err.contains("--no-backup"),
             run.err.constData());
    QVERIFY2(!run.err.contains("Write the configuration anyway"), run.err.constData());
    // No sign of progress may appear: the refusal comes before writing begins.
    QVERIFY(!run.err.contains("Writing"));
    QVERIFY(sim.Stop());
  }

  // Failures once words were sent: what the terminal holds, and how to put
  // the old configuration back.
  void failedWriteSaysHowToPutTheOldBack_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QStringList>("writeArgs");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<bool>("backup");
    // Version 2 writes word by word: the write stops at the word itself.
    QTest::newRow("line lost at 100")
        << QStringList{"--protocol", "2", "--fail-address", "100", "--fail-count", "1000"}
        << QStringList{"--no-backup", "--retries", "0"}
        << QByteArray("The terminal now holds a mix of old and new words: the write stopped at "
                      "address 100.")
        << false;
    // The backup is taken here, and no text is given for what the terminal holds: an empty array
    // is contained in any output, so that check passes by itself and the backup's checks carry the
    // row.
    QTest::newRow("verify differs")
        << QStringList{"--alter-after-write", "50"} << QStringList{} << QByteArray() << true;
  }
  void failedWriteSaysHowToPutTheOldBack() {
    QFETCH(QStringList, simArgs);
    QFETCH(QStringList, writeArgs);
    QFETCH(QByteArray, held);
    QFETCH(bool, backup);
    const QString file = NewFile("fw.4x10");
    CSimProcess sim;
    QVERIFY(sim.Start(QStringList{"--no-line-time"} + simArgs));
    const SRun run =
        Run(QStringList{"write", "--port", sim.Device()} + writeArgs + QStringList{file});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(held), run.err.constData());
    // Without a backup there is no path to name, so the row ends once the tool has said so.
    if (!backup) {
      QVERIFY2(run.err.contains("No backup was taken (--no-backup)"), run.err.constData());
      QVERIFY(sim.Stop());
      return;
    }
    // The dot does not match a line end, so the capture is the rest of that line: the path exactly
    // as the tool printed it.
    const QRegularExpressionMatch saved = QRegularExpression(QStringLiteral("Backup saved: (.*)\n"))
                                              .match(QString::fromLocal8Bit(run.out));
    QVERIFY2(saved.hasMatch(), run.out.constData());
    QVERIFY(QFileInfo(saved.captured(1)).isFile());
    // The advice has to be a command that can be used as it stands, with this run's device and the
    // very path that was printed.
    QVERIFY2(run.err.contains(("To put the old configuration back: tcx4611-cli write --port " +
                               sim.Device() + u' ' + saved.captured(1))
                                  .toLocal8Bit()),
             run.err.constData());
    QVERIFY(sim.Stop());
  }

  // SIGTERM in the middle of a write: the backup's path came before the first
  // word, the write stops at the next address and says what is held.
  void terminatedWriteStopsAndSaysWhatIsHeld() {
    const QString file = NewFile("term.4x10");
    CSimProcess sim;
    // At the line's own pace the write takes seconds, time enough to stop it.
    QVERIFY(sim.Start());
    QProcess cli;
    cli.setProcessEnvironment(Environment());
    // Started without Run(), which returns only when the tool has ended, too late to send a
    // signal.
    cli.start(Tool(), {"write", "--port", sim.Device(), "--no-verify", file});
    QVERIFY(cli.waitForStarted());
    QByteArray out;
    // The condition is evaluated again and again, and each time adds what has arrived, so a line
    // that comes in two pieces is still found. The wait is long because the backup is read at the
    // line's pace as well.
    QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains("Backup saved: "),
                             120000);
    cli.terminate();
    QVERIFY(cli.waitForFinished(120000));
    // The path may arrive after the words waited for, so the rest is read before it is looked up.
    out += cli.readAllStandardOutput();
    const QByteArray err = cli.readAllStandardError();
    // A process that SIGTERM ends by default counts as crashed; a normal exit shows that the tool
    // caught the signal and finished by itself.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 1);
    const QString backup = QRegularExpression(QStringLiteral("Backup saved: (.*)\n"))
                               .match(QString::fromLocal8Bit(out))
                               .captured(1);
    QVERIFY(QFileInfo(backup).isFile());
    // Both answers are right, depending on whether the signal came before or after the first word
    // was sent.
    QVERIFY2(err.contains("Stopped: addresses 10 to ") ||
                 err.contains("Stopped before the first word"),
             err.constData());
    // If no word was sent, the terminal still holds its old configuration and there is nothing to
    // put back.
    if (!err.contains("before the first word"))
      QVERIFY2(err.contains(("To put the old configuration back: tcx4611-cli write --port " +
                             sim.Device() + u' ' + backup)
                                .toLocal8Bit()),
               err.constData());
    QVERIFY(sim.Stop());
  }
};

TCX_TEST_MAIN_CORE(TestCliSafety)
#include "tst_clisafety.moc"
