/*
 * Runs complete start-ups of CConfigApp against temporary program folders, private lock files and
 * scripted prompts, and checks the windows, messages, exit codes and settings that result. A start
 * has two stages: InitInstance goes as far as the main window, then OnFirstShown settles the
 * serial link and may offer to read the terminal. Answers for the second stage are queued after
 * the first has returned. The stored settings are shared by the tests of the process, so they are
 * cleared before each one. Where a separate process matters, the real editor is started with its
 * own environment.
 */
#include "AppFixtures.h"
#include "ScriptedTerminal.h"
#include "TestMain.h"

#include "app/CConfigApp.h"
#include "app/CSingleInstance.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "document/CPasswordFile.h"
#include "document/CSettings.h"
#include "document/CSiteFile.h"
#include "print/PrintModuleApi.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>

namespace {

// No real device is needed: init makes this the only port the Communication dialog is offered.
const QString kPort = QStringLiteral("/dev/ttyTEST7");

// A start-up with its own program folder and lock, the settings of the test.
struct SStart {
  // Members are destroyed in reverse order, so app goes first, while its folder, its lock folder
  // and the prompts still exist. Keep app last.
  CProgramDir dir;
  QTemporaryDir lockDir;
  CScriptedPrompts ui;
  CConfigApp app;

  // With the default hash of 0 the start meets the dialog for a new password, so tests that give
  // no hash queue a Reject before Init.
  explicit SStart(quint32 hash = 0) : dir(hash) {
    dir.AddFile(CProgramDir::EnglishLibrary(), QStringLiteral("english.so"));
    app.SetProgramFolder(dir.Path());
    // A private lock path keeps the test apart from an editor running on the same machine and lets
    // two SStart objects live side by side.
    app.SetLockPath(lockDir.filePath(QStringLiteral("Tcx4610Mutex.lock")));
  }
  // Puts the program name in front, as in a real argument list, so callers pass only what follows
  // it.
  bool Init(const QStringList &args = {}) {
    return app.InitInstance(QStringList{QStringLiteral("Tcx4611")} + args);
  }
};

CScriptedPrompts::DialogAnswer ChoosePort(const QString &port, int baud) {
  // Captures by value, because the answer runs long after ChoosePort has returned.
  return [=](QDialog &dialog) {
    auto *ports = dialog.findChild<QComboBox *>(QStringLiteral("1068"));
    auto *bauds = dialog.findChild<QComboBox *>(QStringLiteral("1069"));
    // findData gives -1 for an entry that is not offered, which leaves the box without a
    // selection, so the checks on the stored link would then fail.
    ports->setCurrentIndex(ports->findData(port));
    bauds->setCurrentIndex(bauds->findData(baud));
    dialog.accept();
    return dialog.result();
  };
}

// Builds an answer for the read prompt. When text is given, it receives the wording of the prompt,
// so the string must live until the dialog has been answered.
CScriptedPrompts::DialogAnswer AnswerPrompt(bool yes, bool dontAsk, QString *text = nullptr) {
  return [=](QDialog &dialog) {
    if (text)
      *text = dialog.findChild<QLabel *>(QStringLiteral("1061"))->text();
    // Clicks once in any case and a second time unless dontAsk is set. Starting from an unticked
    // box, dontAsk leaves it ticked, and otherwise it goes on and off again, so the stored choice
    // must follow the final state.
    dialog.findChild<QCheckBox *>(QStringLiteral("1018"))->click();
    if (!dontAsk)
      dialog.findChild<QCheckBox *>(QStringLiteral("1018"))->click();
    yes ? dialog.accept() : dialog.reject();
    return dialog.result();
  };
}

} // namespace

class TestStartup : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this before each test and before each row of a table, so no row sees settings
  // written by the one before.
  void init() {
    for (const SSettingInfo &info : CSettings::Table())
      CSettings::Remove(info.key);
    CCommDialog::SetPortSource([] { return QStringList{kPort}; });
  }
  // Runs after failed tests as well, so the fake port list does not outlive a test.
  void cleanup() { CCommDialog::SetPortSource({}); }

  void damagedDataFileEndsWithBadInstallation_data() {
    QTest::addColumn<QByteArray>("data"); // "-" for a missing file
    // Starts from a valid file for "no password". The header and version rows change a single byte
    // of it and the short row keeps its first 22 bytes, so each of these fails for one reason
    // only.
    const QByteArray good = CPasswordFile::Encode(0);
    QByteArray header = good, version = good;
    header[5] = 'X';
    version[18] = 2;
    QTest::newRow("missing") << QByteArray("-");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("wrong header") << header;
    QTest::newRow("version 2") << version;
    QTest::newRow("short") << good.left(22);
  }
  void damagedDataFileEndsWithBadInstallation() {
    QFETCH(QByteArray, data);
    SStart start;
    // The fixture has already written a good file. It is removed first, and the "missing" row
    // leaves it at that.
    QFile::remove(start.dir.DataFile());
    if (data != "-") {
      // The file object ends with this block, which flushes and closes the file before Init reads
      // it.
      QFile file(start.dir.DataFile());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(data);
    }
    QVERIFY(!start.Init());
    QCOMPARE(start.app.ExitCode(), int(CConfigApp::kExitFailed));
    QCOMPARE(start.ui.messages.size(), 1);
    QCOMPARE(start.ui.messages[0].text, QStringLiteral("Bad installation"));
    QCOMPARE(start.ui.messages[0].icon, QMessageBox::Critical);
    // No dialog may have opened: the data file is checked before anyone is asked for a password.
    QVERIFY(start.ui.dialogs.isEmpty());
    QVERIFY(!start.app.MainFrame());
  }

  void defaultStartShowsNoWarningAndTheMainWindow() {
    SStart start(CPasswordFile::Hash(QStringLiteral("pw")));
    start.ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), QStringLiteral("pw")));
    QVERIFY(start.Init());
    QVERIFY(start.ui.messages.isEmpty());
    QVERIFY(start.app.MainFrame() && start.app.MainFrame()->isVisible());
    // AppDoc gives program-wide access to the open document. It must be null again after
    // ExitInstance, or it would point to a document that is gone.
    QCOMPARE(AppDoc(), start.app.Document());
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tcx4611"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Valdrane"));
    QVERIFY(start.app.ProgramFolder().endsWith(u'/'));
    start.app.ExitInstance();
    QCOMPARE(AppDoc(), nullptr);
  }

  void fileOnTheCommandLineIsOpened() {
    QTemporaryDir files;
    CCnfDoc source;
    // A value to recognise the file by: finding it at address 10 after the start shows that the
    // contents were loaded and not just the path noted.
    source.SetValue(10, 0x1234);
    const QString path = files.filePath(QStringLiteral("door.4x10"));
    QCOMPARE(CConfigFile::Save(path, source), EFileResult::Ok);

    SStart start;
    start.ui.Then(CScriptedPrompts::Reject()); // no password set: decline to set one
    QVERIFY(start.Init({path}));
    QCOMPARE(start.app.Document()->Value(10), quint16(0x1234));
    QCOMPARE(start.app.Document()->PathName(), path);
  }

  void unopenableFileOnTheCommandLineEndsTheProgram() {
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("bad.4x10"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a configuration");
    // Closed by hand so that the text is on disk before Init opens the file.
    file.close();

    SStart start;
    // Answers the dialog for a new password, as no hash is stored. The one message expected
    // afterwards is about the file.
    start.ui.Then(CScriptedPrompts::Reject());
    QVERIFY(!start.Init({path}));
    QCOMPARE(start.app.ExitCode(), int(CConfigApp::kExitFailed));
    QCOMPARE(start.ui.messages.size(), 1);
    QCOMPARE(start.ui.messages[0].icon, QMessageBox::Critical);
    QVERIFY(!start.app.MainFrame());
    QCOMPARE(AppDoc(), nullptr);
  }

  // The installer's way from a site summary to one terminal.
  void siteEntryOpensItsFileAndLink() {
    QTemporaryDir files;
    CCnfDoc source;
    source.SetValue(10, 0x4321);
    QCOMPARE(CConfigFile::Save(files.filePath(QStringLiteral("door.4x10")), source),
             EFileResult::Ok);
    CSiteFile site;
    // The entry names its file without a folder. It is resolved against the folder of site.json,
    // as the check on PathName shows.
    site.entries << SSiteEntry{.name = QStringLiteral("door"),
                               .port = kPort,
                               .baud = 4800,
                               .file = QStringLiteral("door.4x10"),
                               .notes = {}};
    const QString sitePath = files.filePath(QStringLiteral("site.json"));
    QCOMPARE(site.Save(sitePath), ESiteResult::Ok);
    // The user's own link differs from the entry in port and speed, so the checks can tell which
    // of the two the document took and that the settings were not overwritten.
    CSettings::SetComPort(QStringLiteral("/dev/ttyOTHER"));
    CSettings::SetInt(ESetting::ComBaud, 9600);
    // Switches off the read prompt, for which no answer is queued in the second stage.
    CSettings::SetInt(ESetting::AutoLoadDontAsk, 1);

    SStart start;
    start.ui.Then(CScriptedPrompts::Reject());
    // The entry is stored as "door" and asked for as "DOOR": names match whatever their case.
    QVERIFY(start.Init({QStringLiteral("--site"), sitePath, QStringLiteral("DOOR")}));
    QCOMPARE(start.app.Document()->Value(10), quint16(0x4321));
    QCOMPARE(start.app.Document()->PathName(), files.filePath(QStringLiteral("door.4x10")));
    start.app.OnFirstShown();
    QCOMPARE(start.app.Document()->Port(), kPort);
    QCOMPARE(start.app.Document()->BaudRate(), 4800);
    // For this run only: the settings keep the user's own link.
    QCOMPARE(CSettings::ComPort(), QStringLiteral("/dev/ttyOTHER"));
    QCOMPARE(CSettings::Int(ESetting::ComBaud), 9600);

    // The first start is still alive and holding its lock. This one gets as far as looking up the
    // name only because SStart gives it a lock folder of its own.
    SStart unknown;
    unknown.ui.Then(CScriptedPrompts::Reject());
    QVERIFY(!unknown.Init({QStringLiteral("--site"), sitePath, QStringLiteral("gate")}));
    QCOMPARE(unknown.app.ExitCode(), int(CConfigApp::kExitFailed));
    QCOMPARE(unknown.ui.messages.size(), 1);
    QVERIFY(!unknown.app.MainFrame());
  }

  // Answered on the console before the lock, the login or any window.
  void helpAndBadOptionsEndBeforeAnyDialog_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("help") << "--help" << int(CConfigApp::kExitOk);
    QTest::newRow("unknown option") << "--bogus" << int(CConfigApp::kExitFailed);
    QTest::newRow("site without a name") << "--site=s.json" << int(CConfigApp::kExitFailed);
  }
  void helpAndBadOptionsEndBeforeAnyDialog() {
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    // A password is set on purpose: a start that got as far as the login would open a dialog and
    // fail the check below.
    SStart start(CPasswordFile::Hash(QStringLiteral("pw")));
    QVERIFY(!start.Init({option}));
    QCOMPARE(start.app.ExitCode(), exitCode);
    QVERIFY(start.ui.dialogs.isEmpty());
    QVERIFY(start.ui.messages.isEmpty());
    QVERIFY(!start.app.MainFrame());
  }

  void cancelInFirstCommunicationDialogEndsTheProgram() {
    SStart start;
    start.ui.Then(CScriptedPrompts::Reject());
    QVERIFY(start.Init());
    // No event loop is running that could be ended, so the request to quit is caught as a signal.
    // The spy must be in place before OnFirstShown.
    QSignalSpy quit(&start.app, &CConfigApp::QuitRequested);
    start.ui.Then(CScriptedPrompts::Reject());
    start.app.OnFirstShown();
    QCOMPARE(start.ui.dialogs.last(), QStringLiteral("CCommDialog"));
    QCOMPARE(quit.size(), 1);
    // First argument of the first emission, the exit code: cancelling is an ordinary end, not a
    // failure.
    QCOMPARE(quit[0][0].toInt(), 0);
    QVERIFY(!CSettings::Has(ESetting::ComBaud));
    // Both queued answers were used, one by the password dialog and one by the Communication
    // dialog.
    QCOMPARE(start.ui.Pending(), 0);
    QCOMPARE(start.ui.unexpected, 0); // no prompt after the cancel
  }

  // Either link setting missing opens the Communication dialog; OK stores both.
  // A baud rate the dialog does not offer counts as missing.
  void missingLinkSettingOpensCommunicationDialog_data() {
    QTest::addColumn<bool>("port");
    QTest::addColumn<QString>("baud"); // empty: none stored
    QTest::newRow("none") << false << "";
    QTest::newRow("port only") << true << "";
    QTest::newRow("baud only") << false << "9600";
    QTest::newRow("baud 1") << true << "1";
    QTest::newRow("baud 19200") << true << "19200";
    QTest::newRow("baud not a number") << true << "fast";
  }
  void missingLinkSettingOpensCommunicationDialog() {
    QFETCH(bool, port);
    QFETCH(QString, baud);
    if (port)
      CSettings::SetComPort(kPort);
    // SetRaw stores the text as it stands, which the "fast" row needs because SetInt takes only
    // numbers. Empty text leaves the setting absent.
    if (!baud.isEmpty())
      CSettings::SetRaw(QStringLiteral("Settings/ComBaud"), baud);
    CSettings::SetInt(ESetting::AutoLoadDontAsk, 1);
    SStart start;
    start.ui.Then(CScriptedPrompts::Reject());
    QVERIFY(start.Init());
    // 4800 appears in none of the rows, so finding it in the document and the settings proves that
    // it came from the dialog.
    start.ui.Then(ChoosePort(kPort, 4800));
    start.app.OnFirstShown();
    QCOMPARE(start.ui.dialogs.last(), QStringLiteral("CCommDialog"));
    QCOMPARE(start.app.Document()->Port(), kPort);
    QCOMPARE(start.app.Document()->BaudRate(), 4800);
    QCOMPARE(CSettings::ComPort(), kPort);
    QCOMPARE(CSettings::Int(ESetting::ComBaud), 4800);
  }

  // The read prompt: what the answer and "Don't show this again" store.
  void readPromptStoresTheChoice_data() {
    QTest::addColumn<int>("stored"); // AutoLoadDontAsk before the start
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("dontAsk");
    QTest::addColumn<bool>("prompted");
    QTest::addColumn<int>("written");
    // Ticking the box stores 1 whether the answer is yes or no. Only "no, ask again" ends with 0,
    // and a stored 1 skips the prompt and stays 1.
    QTest::newRow("no, don't ask again") << 0 << false << true << true << 1;
    QTest::newRow("no, ask again") << 0 << false << false << true << 0;
    QTest::newRow("yes, don't ask again") << 0 << true << true << true << 1;
    QTest::newRow("not asked") << 1 << false << false << false << 1;
  }
  void readPromptStoresTheChoice() {
    QFETCH(int, stored);
    QFETCH(bool, yes);
    QFETCH(bool, dontAsk);
    QFETCH(bool, prompted);
    QFETCH(int, written);
    CSettings::SetComPort(kPort);
    CSettings::SetInt(ESetting::ComBaud, 9600);
    CSettings::SetInt(ESetting::AutoLoadDontAsk, stored);
    SStart start;
    start.ui.Then(CScriptedPrompts::Reject());
    QVERIFY(start.Init());
    CScriptedTerminal terminal;
    terminal.memory[10] = 0x1234;
    // Set before the second stage, so that a yes reads from the scripted terminal instead of
    // opening a serial port.
    start.app.MainFrame()->SetComm(&terminal);
    QString text;
    // Queued only where a prompt is expected. In the "not asked" row a prompt would find no answer
    // waiting and count as unexpected.
    if (prompted)
      start.ui.Then(AnswerPrompt(yes, dontAsk, &text));
    start.app.OnFirstShown();
    start.app.OnFirstShown(); // the second stage runs once
    // The count includes the password dialog of the first stage: 1 without the read prompt, 2 with
    // it.
    QCOMPARE(start.ui.dialogs.size(), prompted ? 2 : 1);
    QCOMPARE(start.ui.unexpected, 0);
    if (prompted) {
      QCOMPARE(start.ui.dialogs.last(), QStringLiteral("CAutoLoadDlg"));
      // The prompt shows the port without its folder, so /dev/ttyTEST7 appears as ttyTEST7.
      QCOMPARE(text, QStringLiteral("Read configuration from the last selected serial port "
                                    "(ttyTEST7) ?"));
    }
    // Yes reads the configuration at once.
    QCOMPARE(terminal.Calls(QStringLiteral("ReadAddress")).isEmpty(), !yes);
    QCOMPARE(start.app.Document()->Value(10) == 0x1234, yes);
    QCOMPARE(CSettings::Int(ESetting::AutoLoadDontAsk), written);
    // The document holds the opposite sense of the setting: a stored 0 means ask, a stored 1 means
    // do not.
    QCOMPARE(start.app.Document()->AskAtStartup(), written == 0);
    QCOMPARE(start.app.Document()->Port(), kPort);
    QCOMPARE(start.app.Document()->BaudRate(), 9600);
  }

  void firstShowRunsTheSecondStage() {
    CSettings::SetComPort(kPort);
    CSettings::SetInt(ESetting::ComBaud, 9600);
    CSettings::SetInt(ESetting::AutoLoadDontAsk, 1);
    SStart start;
    start.ui.Then(CScriptedPrompts::Reject());
    QVERIFY(start.Init());
    emit start.app.MainFrame()->FirstShown();
    // QTRY_COMPARE keeps the event loop running while it waits, so the second stage may be queued
    // by the signal instead of running inside emit.
    QTRY_COMPARE(start.app.Document()->Port(), kPort);
  }

  void lockIsHeldOnceAndStaleLocksAreTakenOver() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tcx4610Mutex.lock"));
    {
      CSingleInstance first(path);
      QCOMPARE(first.Acquire(), CSingleInstance::EResult::Taken);
      CSingleInstance second(path);
      QCOMPARE(second.Acquire(), CSingleInstance::EResult::Running);
      // A copy that has run for hours still holds its lock.
      QFile held(path);
      // ReadWrite keeps the contents, where WriteOnly would empty the lock file. The file has to
      // be open for setFileTime to work.
      QVERIFY(held.open(QIODevice::ReadWrite));
      // Sets the file back 7200 seconds, two hours. A rule that judged locks by age would take
      // this one for abandoned, although its owner is alive.
      QVERIFY(held.setFileTime(QDateTime::currentDateTime().addSecs(-7200),
                               QFileDevice::FileModificationTime));
      held.close();
      CSingleInstance later(path);
      QCOMPARE(later.Acquire(), CSingleInstance::EResult::Running);
    }
    // A copy that crashed leaves its lock file with its process id behind.
    QProcess gone;
    // A short-lived process supplies an id that was real and is now free. The id is read while the
    // process runs, because QProcess gives 0 once it has ended.
    gone.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The lock file holds the process id, the program name and the host name on separate lines.
    // The host is this machine, so the id can be looked up here and found dead.
    stale.write(QByteArray::number(pid) + "\nTcx4611\n" + QSysInfo::machineHostName().toUtf8() +
                "\n");
    stale.close();
    CSingleInstance next(path);
    QCOMPARE(next.Acquire(), CSingleInstance::EResult::Taken);
  }

  // Whatever holds no live copy at the lock's place is taken over by the
  // start; what cannot be is said, naming the file; a live copy still ends
  // the start silently.
  void startTakesOverALockOfNoLiveCopy_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode"); // -1: the start goes on
    for (const char *kind : {"empty", "garbage", "dead process", "FIFO", "dangling symlink",
                             "symlink to a file", "empty folder", "unreadable"})
      QTest::newRow(kind) << kind << -1;
    QTest::newRow("folder with a file") << "folder with a file" << int(CConfigApp::kExitFailed);
    QTest::newRow("live copy") << "live copy" << int(CConfigApp::kExitAlreadyRunning);
  }
  void startTakesOverALockOfNoLiveCopy() {
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    SStart start;
    const QString path = start.lockDir.filePath(QStringLiteral("Tcx4610Mutex.lock"));
    // mkfifo takes the path as bytes in the file system's encoding. The FIFO row matters because
    // opening a FIFO for reading normally waits for a writer, so a start that simply read the lock
    // would hang.
    const QByteArray name = QFile::encodeName(path);
    // Stands beside the lock and is the target in the "symlink to a file" row. Its contents are
    // compared at the end to show that nothing was written through the link.
    const QString outside = start.lockDir.filePath(QStringLiteral("precious.txt"));
    QFile precious(outside);
    QVERIFY(precious.open(QIODevice::WriteOnly) && precious.write("mine") == 4);
    precious.close();
    // Declared out here so that the "live copy" row still holds the lock while Init runs. Inside
    // its branch it would be released too early.
    std::unique_ptr<CSingleInstance> live;
    const auto put = [&](const QByteArray &data) {
      QFile file(path);
      return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    if (kind == u"empty")
      QVERIFY(put(""));
    else if (kind == u"garbage")
      QVERIFY(put("\x01\xFFnot a lock\n\n\n"));
    else if (kind == u"unreadable") {
      QVERIFY(put("garbage"));
      // The permissions go last, since the file could not be opened for writing without them.
      QVERIFY(QFile::setPermissions(path, {}));
    } else if (kind == u"dead process") {
      QProcess gone;
      gone.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
      QVERIFY(gone.waitForStarted());
      const qint64 pid = gone.processId();
      QVERIFY(gone.waitForFinished());
      QVERIFY(put(QByteArray::number(pid) + "\nTcx4611\n" + QSysInfo::machineHostName().toUtf8() +
                  "\n"));
    } else if (kind == u"FIFO")
      QCOMPARE(mkfifo(name.constData(), 0600), 0);
    else if (kind == u"dangling symlink")
      QVERIFY(QFile::link(start.lockDir.filePath(QStringLiteral("gone")), path));
    else if (kind == u"symlink to a file")
      QVERIFY(QFile::link(outside, path));
    else if (kind == u"empty folder")
      QVERIFY(QDir().mkpath(path));
    else if (kind == u"folder with a file") {
      QVERIFY(QDir().mkpath(path));
      // One file inside is enough to keep the folder from being removed, which separates this row
      // from "empty folder", where the start goes on.
      QVERIFY(QFile::copy(outside, path + QStringLiteral("/inside")));
    } else if (kind == u"live copy") {
      live = std::make_unique<CSingleInstance>(path);
      QCOMPARE(live->Acquire(), CSingleInstance::EResult::Taken);
    }
    start.ui.Then(CScriptedPrompts::Reject()); // the first password, if the start goes on
    const bool started = start.Init();
    if (exitCode < 0) {
      QVERIFY(started);
      QVERIFY(QFileInfo(path).isFile());
      // isFile follows links, so a symlink left in place could pass the check above. Only both
      // checks together prove that a plain file has replaced it.
      QVERIFY(!QFileInfo(path).isSymLink());
      QCOMPARE(start.ui.MessageTexts(), QStringList());
    } else {
      QVERIFY(!started);
      QCOMPARE(start.app.ExitCode(), exitCode);
      const QStringList messages = start.ui.MessageTexts();
      if (exitCode == CConfigApp::kExitAlreadyRunning) {
        QCOMPARE(messages, QStringList());
      } else {
        QCOMPARE(messages.size(), 1);
        // The message has to name the path and give the system's reason, so that the user can
        // clear the folder by hand.
        QVERIFY2(messages[0].contains(path) && messages[0].contains("Directory not empty"),
                 qPrintable(messages[0]));
      }
    }
    // A link is removed, never what it leads to.
    QVERIFY(precious.open(QIODevice::ReadOnly));
    QCOMPARE(precious.readAll(), QByteArray("mine"));
    start.app.ExitInstance();
  }

  // The real editor with a lock it cannot take over says so on standard error.
  void blockedLockIsSaidOnStandardError() {
    const QString exe = QDir(CProgramDir::BinDir()).filePath(QStringLiteral("Tcx4611"));
    QTemporaryDir tmp, config;
    const QString lock = tmp.filePath(QStringLiteral("Tcx4610Mutex.lock"));
    // Creates the lock's place as a folder with another folder in it, which cannot simply be
    // removed.
    QVERIFY(QDir().mkpath(lock + QStringLiteral("/inside")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TMPDIR moves the editor's lock into the test's folder, XDG_CONFIG_HOME gives it empty
    // settings, and the offscreen platform lets it run without a display.
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.start(exe, {});
    QVERIFY(editor.waitForStarted());
    // Collects the output across polls: readAllStandardError hands out only what is new, and the
    // line may arrive in pieces.
    QByteArray err;
    // The line comes before the message box, which waits for the user.
    QTRY_VERIFY_WITH_TIMEOUT(
        (err += editor.readAllStandardError()).contains(QFile::encodeName(lock)), 20000);
    QVERIFY2(err.contains("cannot start"), err.constData());
    // The message box would wait for a click for ever, so the editor is killed.
    editor.kill();
    editor.waitForFinished();
    // The folder must still be there: a lock that cannot be taken over is reported and left alone.
    QVERIFY(QFileInfo(lock).isDir());
  }

  // Qt Print Support is loaded by Print... alone: a start with the print module
  // beside the languages has none of it mapped, and the editor does not link
  // it. (That the language scan passes the module over is tested with the
  // languages: a library the scan opens and closes leaves no mapping behind.)
  void startLeavesPrintSupportOut() {
    SStart start(CPasswordFile::Hash(QStringLiteral("pw")));
    QVERIFY(start.dir.AddFile(QDir(CProgramDir::BinDir()).filePath(PrintModuleFileName()),
                              PrintModuleFileName()));
    start.ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), QStringLiteral("pw")));
    QVERIFY(start.Init());
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
      QSKIP("no /proc/self/maps");
    // Read while the app is still up, before ExitInstance could unload anything. The map lists the
    // libraries loaded into this test process.
    const QByteArray mapped = maps.readAll();
    // Shows that the map does list libraries the app loaded itself. Without this check the two
    // absences below would prove little.
    QVERIFY(mapped.contains("english.so"));
    QVERIFY(!mapped.contains("libQt6PrintSupport"));
    QVERIFY(!mapped.contains(PrintModuleFileName().toUtf8()));
    start.app.ExitInstance();

    QProcess readelf;
    // Lists the libraries the editor's binary asks for at load time. The map above belongs to the
    // test program and cannot tell what the editor links.
    readelf.start(
        QStringLiteral("readelf"),
        {QStringLiteral("-d"), QDir(CProgramDir::BinDir()).filePath(QStringLiteral("Tcx4611"))});
    // waitForFinished also returns false when readelf is not installed, so such a machine skips
    // the rest instead of failing.
    if (!readelf.waitForFinished(10000) || readelf.exitCode() != 0)
      QSKIP("readelf cannot read the editor");
    const QByteArray needed = readelf.readAllStandardOutput();
    // A control as with english.so: the output must name a library that is certainly linked before
    // a missing one counts.
    QVERIFY(needed.contains("libQt6Widgets"));
    QVERIFY(!needed.contains("libQt6PrintSupport"));
  }

  // The real editor twice: the second copy ends at once, silently.
  void secondCopyEndsAtOnce() {
    const QString exe = QDir(CProgramDir::BinDir()).filePath(QStringLiteral("Tcx4611"));
    QVERIFY(QFile::exists(exe));
    QTemporaryDir tmp, config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both copies get this same environment and therefore the same lock path, which is what makes
    // them collide.
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    QVERIFY(first.waitForStarted());
    // It waits in its first dialog, holding the lock.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tmp.filePath(QStringLiteral("Tcx4610Mutex.lock"))),
                             10000);
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    QVERIFY(second.waitForFinished(10000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), int(CConfigApp::kExitAlreadyRunning));
    // The second copy must leave the first one running.
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
  }
};

TCX_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
