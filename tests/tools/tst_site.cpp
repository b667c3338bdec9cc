/*
 * Runs the command-line tool against simulated terminals and checks exit codes, printed text and
 * the files left behind. initTestCase starts the simulators and builds one shared site file with
 * the tool's own "site add"; the status, backup, diff and progress tests then work on that file.
 * The slots depend on their order, which Qt Test takes from their declaration: backupOfSixteen
 * stores a configuration path in each entry, and diffThenWrite needs those paths. Tests that need
 * a special terminal or a damaged file use a site file of their own, so the shared one stays
 * usable.
 */
#include "CliSandbox.h"

#include "SimProcess.h"
#include "TestMain.h"
#include "document/CPasswordFile.h"

#include "document/CConfigFile.h"
#include "document/CSiteFile.h"
#include "document/SiteStringIds.h"
#include "resources/Strings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>

#include <array>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

// The site commands against sixteen simulated terminals, each on its own
// pseudo-terminal; the last three fail each in its own way.
class TestSite : public QObject, public CCliSandbox {
  Q_OBJECT

  static constexpr int kTerminals = 16;
  // Also the boundary index: terminals 0 to 12 work, 13 to 15 fail. The special cases in
  // initTestCase and the literal "13 of 16" in the summary checks must change together with it.
  static constexpr int kGood = 13;
  // Thirty minutes, six times the limit of a single run, since the simulators have to outlast all
  // the runs of the suite together.
  static constexpr int kSuiteMs = 1800000;
  // Owned by the test object, so that the devices named in the shared site file stay valid from
  // one test to the next. The index is the terminal's number and its position in the site file.
  std::array<std::unique_ptr<CSimProcess>, kTerminals> m_sims;

  // Pads the number to two digits with a zero, so 2 gives "t02". Tests that spell out "t02" or
  // "t14" rely on this form.
  static QString Name(int i) { return QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')); }
  QString Site() const { return Path(QStringLiteral("site.json")); }

  // One run of the tool, with room for sixteen terminals under a sanitizer.
  SProgramRun Run(const QStringList &args) const {
    // 300000 ms is five minutes for one run. The settings folder is the same one that
    // progressShowsOneLinePerTerminal passes by hand as XDG_CONFIG_HOME.
    SProgramRun run{.program = QStringLiteral("tcx4611-cli"),
                    .args = args,
                    .settingsHome = Path(QStringLiteral("config")),
                    .timeoutMs = 300000};
    run.Run();
    return run;
  }
  // Appended to a command to limit it to the working terminals; without the names the three
  // failing ones would decide the exit code.
  static QStringList GoodNames() {
    QStringList names;
    for (int i = 0; i < kGood; ++i)
      names << Name(i);
    return names;
  }
  // The site file with every entry's configuration file set, written directly.
  bool SetFiles(const QString &folder) const {
    // Changes entries that already exist, keeping everything but the file name. With folder "/b",
    // entry t03 gets "/b/t03.4x10". The failing terminals get a path too, so the caller must have
    // put a file there for each name. Returns false when loading or saving fails.
    CSiteFile site;
    if (site.Load(Site()) != ESiteResult::Ok)
      return false;
    for (SSiteEntry &e : site.entries)
      e.file = QDir(folder).filePath(e.name + QStringLiteral(".4x10"));
    return site.Save(Site()) == ESiteResult::Ok;
  }
  // Both output streams in one text, for the message of a failed check: standard output first,
  // then standard error after the separator.
  static QByteArray Show(const SProgramRun &run) { return run.out + "\n--\n" + run.err; }

private slots:
  void initTestCase() {
    QVERIFY(WriteSettings());
    // Entries are added in index order, and later tests rely on that: row i of a status is
    // terminal i. A failure here makes Qt Test skip the test functions, so none of them runs with
    // a half-built site.
    for (int i = 0; i < kTerminals; ++i) {
      QStringList args;
      // These three options cause the reasons that statusOfSixteen expects: 13 gives no answer, 14
      // is busy, and 15 counts as silent because of its speed.
      if (i == 13)
        args << QStringLiteral("--silent");
      if (i == 14)
        args << QStringLiteral("--busy");
      // The entry says 9600, the terminal listens at 4800.
      if (i == 15)
        args << QStringLiteral("--strict-baud") << QStringLiteral("--baud")
             << QStringLiteral("4800");
      m_sims[i] = std::make_unique<CSimProcess>();
      // Alive for the whole suite: a device given up between two tests could be
      // taken by another program's simulator.
      QVERIFY2(m_sims[i]->Start(args, kSuiteMs), qPrintable(m_sims[i]->ErrorText()));
      // The device name exists only once the simulator has started, hence start first and add
      // second. No --baud is given, so the entry gets the default of 9600, which is what makes
      // terminal 15 mismatch.
      const SProgramRun add = Run({"site", "add", Site(), Name(i), "--port", m_sims[i]->Device(),
                                   "--notes", QStringLiteral("door %1").arg(i)});
      QVERIFY2(add.exitCode == 0, Show(add).constData());
    }
  }

  void listShowsEveryEntry() {
    const SProgramRun list = Run({"site", "list", Site()});
    QCOMPARE(list.exitCode, 0);
    const QList<QByteArray> lines = list.out.trimmed().split('\n');
    QCOMPARE(lines.size(), kTerminals + 1);
    QVERIFY(lines[1].startsWith("t00"));
    QVERIFY(lines[16].contains(m_sims[15]->Device().toUtf8()));
    QVERIFY(lines[16].endsWith("door 15"));
  }

  // Each row is a command that must be refused. Exit code 2 marks a command line that is wrong in
  // itself; 1 marks one that is well formed but does not fit the content of the site, such as a
  // name that is taken or unknown.
  void editsAreCheckedAndKeepTheFile_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    // Must name the same file as the test function below, because the arguments are put together
    // here while the file is created there.
    const QString dir = Path(QStringLiteral("edit"));
    const QString site = dir + QStringLiteral("/s.json");
    // Clashes with the entry "north" that the test function adds before it runs the row.
    QTest::newRow("name taken, any case")
        << QStringList{"site", "add", site, "NORTH", "--port", "p"} << 1
        << QByteArray("already in the site");
    QTest::newRow("path in a name") << QStringList{"site", "add", site, "../x", "--port", "p"} << 2
                                    << QByteArray("cannot be used");
    QTest::newRow("hidden name") << QStringList{"site", "add", site, ".x", "--port", "p"} << 2
                                 << QByteArray("cannot be used");
    QTest::newRow("no port") << QStringList{"site", "add", site, "y"} << 2 << QByteArray("--port");
    QTest::newRow("notes of two lines")
        << QStringList{"site", "add", site, "y", "--port", "p", "--notes", "a\nb"} << 2
        << QByteArray("one line");
    QTest::newRow("remove unknown") << QStringList{"site", "remove", site, "nobody"} << 1
                                    << QByteArray("no terminal named nobody");
    QTest::newRow("option of another command")
        << QStringList{"site", "list", site, "--port", "p"} << 2
        << QByteArray("--port is not an option of site list");
    QTest::newRow("unknown command")
        << QStringList{"site", "wipe", site} << 2 << QByteArray("unknown site command wipe");
    // Zero is the value just below the allowed range.
    QTest::newRow("jobs out of range") << QStringList{"site", "status", site, "--jobs", "0"} << 2
                                       << QByteArray("--jobs must be from 1 to 32");
    QTest::newRow("unknown name") << QStringList{"site", "backup", site, "nobody"} << 1
                                  << QByteArray("no terminal named nobody");
  }
  void editsAreCheckedAndKeepTheFile() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    const QString site = Path(QStringLiteral("edit/s.json"));
    QVERIFY(QDir().mkpath(QFileInfo(site).path()));
    // The file is built anew for each row. Left over from the row before, it would already hold
    // "north", and the add that prepares this row would fail on the taken name.
    QFile::remove(site);
    QCOMPARE(Run({"site", "add", site, "north", "--port", "/dev/ttyS0", "--baud", "4800"}).exitCode,
             0);
    // The whole file is compared byte for byte afterwards, so a refused command may not even
    // rewrite it with different formatting.
    const QByteArray before = [&] {
      QFile f(site);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const SProgramRun run = Run(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), Show(run).constData());
    QFile f(site);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
  }

  void addRemoveRoundTrip() {
    const QString site = Path(QStringLiteral("edit/round.json"));
    QFile::remove(site);
    QCOMPARE(
        Run({"site", "add", site, "a", "--port", "p1", "--file", Path("edit/a.4x10")}).exitCode, 0);
    QCOMPARE(Run({"site", "add", site, "b", "--port", "p2"}).exitCode, 0);
    CSiteFile loaded;
    QCOMPARE(loaded.Load(site), ESiteResult::Ok);
    QCOMPARE(loaded.entries.size(), 2);
    // Stored beside the site file, so the folder can move as a whole.
    QCOMPARE(loaded.entries[0].file, QStringLiteral("a.4x10"));
    QCOMPARE(loaded.entries[1].baud, 9600);
    // Names are matched without regard to case here as well: "A" removes the entry "a".
    QCOMPARE(Run({"site", "remove", site, "A"}).exitCode, 0);
    // Loading into the same object has to replace its entries. If they were appended, three would
    // be counted here instead of one.
    QCOMPARE(loaded.Load(site), ESiteResult::Ok);
    QCOMPARE(loaded.entries.size(), 1);
    QCOMPARE(loaded.entries[0].name, QStringLiteral("b"));
  }

  void damagedFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("result");
    QTest::newRow("not json") << QByteArray("{") << int(ESiteResult::Invalid);
    QTest::newRow("other format") << QByteArray(R"({"format":"x","version":1,"terminals":[]})")
                                  << int(ESiteResult::Invalid);
    // The only row that expects Newer: the format name is right and just the version is higher.
    // The other rows expect Invalid, and each well-formed one has a single thing wrong, so it is
    // clear which check refused it.
    QTest::newRow("newer") << QByteArray(R"({"format":"tcx4611-site","version":2,"terminals":[]})")
                           << int(ESiteResult::Newer);
    QTest::newRow("path as a name")
        << QByteArray(
               R"({"format":"tcx4611-site","version":1,"terminals":[{"name":"../../x","port":"p"}]})")
        << int(ESiteResult::Invalid);
    QTest::newRow("twice the same name")
        << QByteArray(R"({"format":"tcx4611-site","version":1,"terminals":[)"
                      R"({"name":"a","port":"p"},{"name":"A","port":"q"}]})")
        << int(ESiteResult::Invalid);
    QTest::newRow("bad baud")
        << QByteArray(
               R"({"format":"tcx4611-site","version":1,"terminals":[{"name":"a","port":"p","baud":1200}]})")
        << int(ESiteResult::Invalid);
    QTest::newRow("port not text")
        << QByteArray(
               R"({"format":"tcx4611-site","version":1,"terminals":[{"name":"a","port":3}]})")
        << int(ESiteResult::Invalid);
  }
  // Tests the same bytes twice: first decoded directly, for the exact result and a filled-in
  // detail text, then as a file on disk that the tool is asked to add to.
  void damagedFilesAreRefused() {
    QFETCH(QByteArray, json);
    QFETCH(int, result);
    CSiteFile site;
    QString detail;
    QCOMPARE(int(site.Decode(json, &detail)), result);
    QVERIFY(!detail.isEmpty());
    // An add never replaces a file it cannot read.
    const QString path = Path(QStringLiteral("edit/damaged.json"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(json) == json.size());
    // Closing writes out what QFile still holds in its buffer, so the tool sees the complete file.
    // The same object is opened again below to read what the tool left.
    f.close();
    const SProgramRun add = Run({"site", "add", path, "z", "--port", "p"});
    QCOMPARE(add.exitCode, 1);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), json);
  }

  void statusOfSixteen() {
    const SProgramRun run = Run({"site", "status", Site(), "--format", "json"});
    // Three unreachable terminals make the whole command fail, yet the output still has a row for
    // each terminal, in the order of the site file.
    QCOMPARE(run.exitCode, 1);
    const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(rows.size(), kTerminals);
    for (int i = 0; i < kTerminals; ++i) {
      const QJsonObject row = rows[i].toObject();
      QCOMPARE(row.value("name").toString(), Name(i));
      QVERIFY2(row.value("reachable").toBool() == (i < kGood), run.out.constData());
      if (i < kGood) {
        QVERIFY(!row.value("firmware").toString().isEmpty());
        QVERIFY(!row.value("clock").toString().isEmpty());
      }
    }
    QCOMPARE(rows[13].toObject().value("reason").toString(), Str(IDS_SITE_SILENT));
    QCOMPARE(rows[14].toObject().value("reason").toString(), Str(IDS_SITE_BUSY));
    // At the wrong speed the answers are noise, which is no answer.
    QCOMPARE(rows[15].toObject().value("reason").toString(), Str(IDS_SITE_SILENT));

    // Naming terminals limits the command to them: a header and two rows. One of the two is busy,
    // so the exit code is 1 again.
    const SProgramRun csv = Run({"site", "status", Site(), "--format", "csv", "t00", "t14"});
    QCOMPARE(csv.exitCode, 1);
    const QList<QByteArray> lines = csv.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QByteArray("Name,Port,Firmware,Clock,Result"));
    QVERIFY(lines[1].endsWith(",reachable"));
    // The firmware and clock columns stay empty for a terminal that did not answer, which leaves
    // three commas in a row between the port and the result.
    QVERIFY(lines[2].endsWith(",,,busy"));
    QCOMPARE(Run({"site", "status", Site(), "t00", "t01"}).exitCode, 0);
  }

  // Besides testing the backup, this prepares diffThenWrite: it leaves a folder with one good file
  // per terminal and a site file that points to them.
  void backupOfSixteen() {
    const QString out = Path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(out));
    const SProgramRun run = Run({"site", "backup", Site(), "-o", out});
    QCOMPARE(run.exitCode, 1);
    const QStringList folders = QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    QVERIFY2(folders[0].startsWith(QStringLiteral("site_")), qPrintable(folders[0]));
    const QDir folder(QDir(out).filePath(folders[0]));
    for (int i = 0; i < kTerminals; ++i) {
      const QString file = folder.filePath(Name(i) + QStringLiteral(".4x10"));
      ConfigWords words{};
      // Compares two truth values, so it also fails when a broken terminal leaves a readable file.
      // The copies made below need those names to be free, since QFile::copy does not overwrite.
      QCOMPARE(CConfigFile::Read(file, words) == EFileResult::Ok, i < kGood);
    }
    QFile summary(folder.filePath(QStringLiteral("summary.txt")));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    const QByteArray text = summary.readAll();
    // The summary on the screen and the one saved in the folder must be the same text, byte for
    // byte.
    QVERIFY2(run.out.endsWith(text), Show(run).constData());
    QVERIFY(text.contains("13 of 16 terminals succeeded."));
    const QList<QByteArray> lines = text.split('\n');
    QVERIFY(lines[1].contains("done") && lines[1].contains("t00.4x10"));
    for (int i = kGood; i < kTerminals; ++i)
      QVERIFY2(lines[i + 1].contains("failed"), lines[i + 1].constData());
    // The failing three get a good file too, so that a site write may start.
    for (int i = kGood; i < kTerminals; ++i)
      QVERIFY(QFile::copy(folder.filePath(QStringLiteral("t00.4x10")),
                          folder.filePath(Name(i) + QStringLiteral(".4x10"))));
    QVERIFY(SetFiles(folder.path()));
  }

  // Goes through a whole cycle: files equal to the terminals, one file changed, one file broken so
  // that the write is refused, and then the write itself. The exit codes of diff are 0 for equal,
  // 1 for different and 2 for trouble with a terminal.
  void diffThenWrite() {
    CSiteFile site;
    QCOMPARE(site.Load(Site()), ESiteResult::Ok);
    // Stops with a clear message when this test is run without backupOfSixteen before it.
    QVERIFY2(!site.entries[0].file.isEmpty(), "backupOfSixteen sets the files");
    // Everyone equal to its backup; the failing ones are trouble.
    SProgramRun diff = Run({"site", "diff", Site()});
    QCOMPARE(diff.exitCode, 2);
    diff = Run(QStringList{"site", "diff", Site()} + GoodNames());
    QVERIFY2(diff.exitCode == 0, Show(diff).constData());

    // One file changed: that terminal differs, and only its group is printed.
    const QString changed = CSiteFile::ResolvedFile(Site(), site.entries[2]);
    ConfigWords words{};
    QCOMPARE(CConfigFile::Read(changed, words), EFileResult::Ok);
    // Flipping a bit changes the word whatever value it held, which storing a fixed value would
    // not ensure.
    words[20] ^= 0x0001;
    QCOMPARE(CConfigFile::Write(changed, words), EFileResult::Ok);
    diff = Run(QStringList{"site", "diff", Site()} + GoodNames());
    QCOMPARE(diff.exitCode, 1);
    QVERIFY(diff.out.contains("== t02 ("));
    // Each terminal that differs gets one heading starting with "== ", so a count of one shows
    // that the equal terminals print none.
    QCOMPARE(diff.out.count("== "), 1);
    QVERIFY(diff.out.contains("differs"));

    // One broken file anywhere: nothing is written anywhere.
    const QString broken = CSiteFile::ResolvedFile(Site(), site.entries[5]);
    // The good file is set aside under another name and put back further down, because the second
    // write needs all the files intact.
    QFile::rename(broken, broken + QStringLiteral(".kept"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("junk") == 4);
    f.close();
    SProgramRun write = Run(QStringList{"site", "write", Site()});
    QCOMPARE(write.exitCode, 1);
    QVERIFY(write.err.contains("t05: "));
    QVERIFY(write.err.contains(Str(IDS_SITE_NOTHING_WRITTEN).toUtf8()));
    // Shows that the refusal covered every terminal: t02 has a good file of its own, yet it still
    // differs by the flipped bit.
    QCOMPARE(Run(QStringList{"site", "diff", Site(), "t02"}).exitCode, 1);
    // The junk has to go first, since QFile::rename does not replace an existing file.
    QFile::remove(broken);
    QVERIFY(QFile::rename(broken + QStringLiteral(".kept"), broken));

    // The failing three do not stop the others, and the summary says so.
    write = Run(QStringList{"site", "write", Site()});
    QCOMPARE(write.exitCode, 1);
    QVERIFY2(write.out.contains("13 of 16 terminals succeeded."), Show(write).constData());
    const QList<QByteArray> lines = write.out.split('\n');
    QVERIFY(lines[3].startsWith("t02") && lines[3].contains("done"));
    QVERIFY(lines[3].contains("Backup"));
    QVERIFY(lines[15].startsWith("t14") && lines[15].contains("failed"));
    // The same command gave 1 before the write; 0 now shows that the changed word has reached t02.
    diff = Run(QStringList{"site", "diff", Site()} + GoodNames());
    QVERIFY2(diff.exitCode == 0, Show(diff).constData());
  }

  // Each write is the safe one: verified, and a failed verify still names the backup.
  void writeIsVerifiedAndBackedUp() {
    // A simulator and a site of its own, so that the altered word does not disturb the sixteen
    // shared terminals.
    CSimProcess altering;
    QVERIFY(altering.Start({QStringLiteral("--alter-after-write"), QStringLiteral("20")}));
    const QString site = Path(QStringLiteral("verify.json"));
    const QString file = Path(QStringLiteral("verify.4x10"));
    QCOMPARE(Run({"new", file}).exitCode, 0);
    QCOMPARE(Run({"site", "add", site, "v", "--port", altering.Device(), "--file", file}).exitCode,
             0);
    const SProgramRun write = Run({"site", "write", site});
    QCOMPARE(write.exitCode, 1);
    // value(1) gives an empty array when there is no second line, so the check below fails with
    // the full output instead of indexing past the end.
    const QByteArray row = write.out.split('\n').value(1);
    QVERIFY2(row.contains("failed") && row.contains("Backup saved: "), Show(write).constData());
  }

  // With a password set, the site's writes need it once: a wrong one sends
  // nothing to any terminal, the right one reaches every terminal's write.
  void writeNeedsThePassword() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time")}));
    const QString site = Path(QStringLiteral("guarded.json"));
    const QString file = Path(QStringLiteral("guarded.4x10"));
    QCOMPARE(Run({"new", file}).exitCode, 0);
    QCOMPARE(Run({"set", file, "Reader 1", "T1", "RELAY 1 Action", "On"}).exitCode, 0);
    QCOMPARE(Run({"site", "add", site, "g", "--port", sim.Device(), "--file", file}).exitCode, 0);
    // The user's password file, where the runs of this test look for it; the
    // other tests run without one.
    const QString folder =
        qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Valdrane/Tcx4611");
    const QString passwordPath = QDir(folder).filePath(CPasswordFile::kFileName);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(CPasswordFile::Write(passwordPath, CPasswordFile::Hash(QStringLiteral("door-42"))));
    // Runs on every way out, including a failed check in the middle. A password file left behind
    // would be found by the tool in later tests.
    const auto removePassword = qScopeGuard([&] { QFile::remove(passwordPath); });
    // Opening with WriteOnly empties the file, so the second call's password replaces the first
    // one.
    const auto write = [&](const QByteArray &password) {
      QFile secret(Path(QStringLiteral("secret.txt")));
      if (!secret.open(QIODevice::WriteOnly) || secret.write(password + '\n') < 0)
        return SProgramRun{};
      // Closed before the run starts, since the tool reads the file from disk and the password may
      // still be in the buffer.
      secret.close();
      SProgramRun run{.program = QStringLiteral("tcx4611-cli"),
                      .args = {"site", "write", site, "--password-file", secret.fileName()},
                      .settingsHome = Path(QStringLiteral("config")),
                      .timeoutMs = 300000};
      run.Run();
      return run;
    };
    const SProgramRun wrong = write("door-41");
    QCOMPARE(wrong.exitCode, 1);
    QVERIFY2(wrong.err.contains("Password is not correct."), Show(wrong).constData());
    const SProgramRun right = write("door-42");
    QVERIFY2(right.exitCode == 0, Show(right).constData());
    QVERIFY(sim.Stop());
  }

  // On a terminal, one line per terminal redrawn in place; the summary on standard output.
  void progressShowsOneLinePerTerminal() {
    // grantpt and unlockpt have to succeed before the other end can be opened. O_NOCTTY keeps the
    // new terminal from becoming the controlling terminal of the test.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
    // ptsname returns a pointer to a static buffer, so the name is copied at once.
    const QByteArray slave = ptsname(master);
    // Without this the read in drain would block when the screen has nothing new, and the loop
    // would never get back to waiting for the process.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    // Runs in the child after the fork, once QProcess has set up its channels. Only standard error
    // is moved to the pseudo-terminal; standard output stays a pipe, which is how the summary is
    // read separately below. The name is captured by value.
    p.setChildProcessModifier([slave] {
      const int fd = ::open(slave.constData(), O_RDWR | O_NOCTTY);
      dup2(fd, STDERR_FILENO);
      ::close(fd);
    });
    p.start(QDir(SProgramRun::BinDir()).filePath(QStringLiteral("tcx4611-cli")),
            {"site", "backup", Site(), "-o", Path("onscreen"), "t00", "t01", "t13"});
    QByteArray screen;
    // Read while it runs, so that a full terminal never holds it up.
    auto drain = [&] {
      char buffer[4096];
      ssize_t got;
      while ((got = ::read(master, buffer, sizeof buffer)) > 0)
        screen.append(buffer, got);
    };
    // Each wait of 50 ms that runs out gives drain a turn.
    while (!p.waitForFinished(50))
      drain();
    // Fetches what was written between the last turn and the end of the process; it has to happen
    // before the master side is closed.
    drain();
    ::close(master);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardOutput().contains("2 of 3 terminals succeeded."));
    // The escape sequence moves the cursor up three lines, one for each terminal named on the
    // command line.
    QVERIFY2(screen.contains("\x1b[3A"), screen.constData());
    QVERIFY(screen.contains("Reading configuration ["));
    // What follows the last jump upwards is the final state of the three lines. The first of them
    // still begins with the escape sequence, hence contains and not startsWith.
    const QList<QByteArray> last =
        screen.mid(screen.lastIndexOf("\x1b[3A")).replace('\r', "").split('\n');
    QVERIFY2(last.size() >= 3, screen.constData());
    QVERIFY2(last[0].contains("t00  done"), last[0].constData());
    QVERIFY(last[1].contains("t01  done"));
    QVERIFY2(last[2].contains("t13  failed: "), last[2].constData());
  }

  void entriesOnOnePortTakeTurns() {
    const QString site = Path(QStringLiteral("oneport.json"));
    // The same device under another name is the same port.
    const QString alias = Path(QStringLiteral("alias"));
    QVERIFY(QFile::link(m_sims[0]->Device(), alias));
    // Comparing the port names as text would see two different ports here and let the alias run
    // beside the others, so the tool has to find out that both lead to one device.
    const QStringList ports{m_sims[0]->Device(), alias, m_sims[0]->Device()};
    for (int i = 0; i < 3; ++i)
      QCOMPARE(Run({"site", "add", site, Name(i), "--port", ports[i]}).exitCode, 0);
    // Two at once would find the port taken; with any number of jobs they wait.
    const SProgramRun run = Run({"site", "backup", site, "--jobs", "3"});
    QVERIFY2(run.exitCode == 0, Show(run).constData());
    QVERIFY(run.out.contains("3 of 3 terminals succeeded."));
  }
};

TCX_TEST_MAIN_CORE(TestSite)
#include "tst_site.moc"
