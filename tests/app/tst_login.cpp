/*
 * Drives the password dialogs and the code around them with scripted answers in place of a user.
 * Tests queue replies on a CScriptedPrompts, call RunLogIn, RunSetPassword or the start-up steps
 * of a CConfigApp, and then check the recorded dialogs and messages and the hash left in a
 * temporary data file. Replies have to be queued before the call that opens the dialog, because
 * that call comes back only once the dialog is answered. A stored hash of 0 stands for "no
 * password set", which decides the dialog that start-up shows.
 */
#include "AppFixtures.h"
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "app/CConfigApp.h"
#include "app/CD_LogIn.h"
#include "app/CD_Password.h"
#include "app/PasswordFlows.h"
#include "document/CPasswordFile.h"
#include "shell/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <sys/stat.h>

namespace {

// Has an upper-case letter on purpose: tests make a near miss by changing only its case, as in
// "door#42".
const QString kPassword = QStringLiteral("Door#42");
const QString kWithout =
    QStringLiteral("Without the password, you won't be able to change terminal's configuration.");

// The result of Read is dropped. If a read leaves hash untouched, the start value 0xFFFFFFFF comes
// back, so a failed read is not mistaken for 0, the hash of a file without a password.
quint32 StoredHash(const QString &path) {
  quint32 hash = 0xFFFFFFFF;
  CPasswordFile::Read(path, hash);
  return hash;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without the ending, which then runs once per row.
class TestLogin : public QObject {
  Q_OBJECT

private slots:
  void dialogsHaveTheirItems() {
    CD_LogIn login;
    QCOMPARE(login.windowTitle(), QStringLiteral("LogIn"));
    auto *edit = login.findChild<QLineEdit *>(QStringLiteral("1019"));
    // The pointer is tested first, so a missing field fails the test instead of crashing it.
    QVERIFY(edit && edit->text().isEmpty());
    QCOMPARE(edit->echoMode(), QLineEdit::Password);

    CD_Password password;
    QCOMPARE(password.windowTitle(), QStringLiteral("New password"));
    for (const char *id : {"1019", "1020"}) {
      auto *entry = password.findChild<QLineEdit *>(QLatin1StringView(id));
      QVERIFY(entry && entry->text().isEmpty());
      QCOMPARE(entry->echoMode(), QLineEdit::Password);
    }
  }

  void rightPasswordLogsIn() {
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), kPassword));
    QVERIFY(RunLogIn(nullptr, CPasswordFile::Hash(kPassword)));
    QVERIFY(ui.messages.isEmpty());
  }

  void wrongThenRightAsksAgainWithAFreshDialog() {
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), QStringLiteral("door#42")));
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), QString())); // empty never matches
    bool freshEmpty = false;
    // Type only builds an answer. The field is read first, then the built answer is run at once on
    // the same dialog by the trailing (dialog).
    ui.Then([&](QDialog &dialog) {
      auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("1019"));
      freshEmpty = edit->text().isEmpty();
      return CScriptedPrompts::Type(QStringLiteral("1019"), kPassword)(dialog);
    });
    QVERIFY(RunLogIn(nullptr, CPasswordFile::Hash(kPassword)));
    QVERIFY(freshEmpty);
    // Two refused entries and one accepted make three dialogs, and only the refusals bring a
    // message, which makes two.
    QCOMPARE(ui.dialogs.size(), 3);
    QCOMPARE(ui.messages.size(), 2);
    for (const auto &message : ui.messages) {
      QCOMPARE(message.text, QStringLiteral("Bad password"));
      QCOMPARE(message.icon, QMessageBox::Critical);
    }
  }

  // The wrong guess gives message 0, "Bad password". Cancelling the dialog that follows gives
  // message 1, the plain notice without an icon, and RunLogIn returns false.
  void cancelledLoginLogsOut() {
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), QStringLiteral("guess")));
    ui.Then(CScriptedPrompts::Reject());
    QVERIFY(!RunLogIn(nullptr, CPasswordFile::Hash(kPassword)));
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, kWithout);
    QCOMPARE(ui.messages[1].icon, QMessageBox::NoIcon);
  }

  // Start-up: the stored hash decides between login and set password, and the
  // main window follows the result.
  void startUpLogsInOrAsksForPassword_data() {
    QTest::addColumn<bool>("hasPassword");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("login") << true << false << "CD_LogIn" << true;
    QTest::newRow("login cancelled") << true << true << "CD_LogIn" << false;
    QTest::newRow("no password") << false << false << "CD_Password" << true;
    // Cancelling here still counts as logged in: with no password stored there is nothing to log
    // in against. Compare "login cancelled", where a password exists and the result is false.
    QTest::newRow("no password, cancelled") << false << true << "CD_Password" << true;
  }
  void startUpLogsInOrAsksForPassword() {
    QFETCH(bool, hasPassword);
    QFETCH(bool, cancel);
    QFETCH(QString, dialog);
    QFETCH(bool, loggedIn);
    CProgramDir dir(hasPassword ? CPasswordFile::Hash(kPassword) : 0);
    CScriptedPrompts ui;
    // One typed answer serves both dialogs. It fills 1020 too, because CD_Password wants the same
    // entry twice.
    ui.Then(cancel ? CScriptedPrompts::Reject()
                   : CScriptedPrompts::Type(QStringLiteral("1019"), kPassword,
                                            QStringLiteral("1020"), kPassword));
    CConfigApp app;
    app.SetProgramFolder(dir.Path());
    // Starts at 1 so that CheckDataFile has to overwrite it. In the "no password" rows a leftover
    // 1 would look like a stored password and bring up CD_LogIn instead of CD_Password.
    quint32 hash = 1;
    QVERIFY(app.CheckDataFile(hash));
    app.LogIn(hash);
    QCOMPARE(ui.dialogs, QStringList{dialog});
    QCOMPARE(app.LoggedIn(), loggedIn);
    // A password set at start-up counts from the next start; a cancelled one
    // leaves "no password", so the dialog comes back.
    QCOMPARE(StoredHash(dir.DataFile()),
             hasPassword || !cancel ? CPasswordFile::Hash(kPassword) : 0u);

    // Comes after LogIn because the main window takes its login state from the result. The list
    // imitates a command line holding just the program name.
    QVERIFY(app.CreateDocument({QStringLiteral("Tcx4611")}));
    CMainFrame *frame = app.MainFrame();
    QCOMPARE(frame->IsLoggedIn(), loggedIn);
    // Write configuration, Set time and Password follow the login; Read and
    // Status never depend on it.
    for (int command : {32774, 32780, 32830})
      QCOMPARE(frame->Action(command)->isEnabled(), loggedIn);
    for (int command : {32772, 32771})
      QVERIFY(frame->Action(command)->isEnabled());
    app.ExitInstance();
  }

  // The start-up's login against a stored hash: texts Latin-1 cannot hold
  // differ from each other and from question marks, Latin-1 texts keep the
  // hash of their single bytes, and a password hashing to 0xFFFF logs in.
  void startUpLogInTellsPasswordsApart_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("Cyrillic") << "пароль"
                              << "пароль" << true;
    QTest::newRow("Cyrillic, question marks") << "пароль"
                                              << "??????" << false;
    QTest::newRow("question marks, Cyrillic") << "??????"
                                              << "пароль" << false;
    QTest::newRow("Chinese, Cyrillic") << "密码安全错误"
                                       << "пароль" << false;
    QTest::newRow("Chinese") << "密码安全错误"
                             << "密码安全错误" << true;
    QTest::newRow("Latin-1") << "Tür"
                             << "Tür" << true;
    QTest::newRow("hash 0xFFFF") << "lW8"
                                 << "lW8" << true;
  }
  void startUpLogInTellsPasswordsApart() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, loggedIn);
    CProgramDir dir(CPasswordFile::Hash(stored));
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), typed));
    ui.Then(CScriptedPrompts::Reject()); // a second try, when the first was refused
    CConfigApp app;
    app.SetProgramFolder(dir.Path());
    quint32 hash = 0;
    QVERIFY(app.CheckDataFile(hash));
    app.LogIn(hash);
    QCOMPARE(app.LoggedIn(), loggedIn);
    // A match ends after one dialog. A refusal opens a second one, which the queued Reject closes,
    // so the count is 2.
    QCOMPARE(ui.dialogs.size(), loggedIn ? 1 : 2);
  }

  // Hash takes text or raw bytes, and comparing the two shows which bytes a text is turned into.
  // "Tür" must hash as three bytes with FC for the ü, where UTF-8 would give four. Text outside
  // Latin-1 hashes as its UTF-8 bytes.
  void latin1TextsKeepTheirStoredHash() {
    // As stored by every earlier version: the CRC of the single bytes.
    QCOMPARE(CPasswordFile::Hash(QStringLiteral("Tür")), CPasswordFile::Hash(QByteArray("T\xFCr")));
    QCOMPARE(CPasswordFile::Hash(QStringLiteral("пароль")),
             CPasswordFile::Hash(QStringLiteral("пароль").toUtf8()));
    QCOMPARE(CPasswordFile::Hash(QStringLiteral("lW8")), 0xFFFFu);
  }

  // The user's own file is the user's alone; the installation's stays
  // readable by everyone who logs in with it.
  void usersOwnFileIsPrivate_data() {
    QTest::addColumn<bool>("ownerOnly");
    QTest::addColumn<int>("mode");
    QTest::newRow("user's file") << true << 0600;
    QTest::newRow("installation's file") << false << 0644;
  }
  void usersOwnFileIsPrivate() {
    QFETCH(bool, ownerOnly);
    QFETCH(int, mode);
    // The mode of a new file depends on the umask, so it is pinned: 0666 without 022 gives the
    // expected 0644. Under a umask of 077 the installation's row would see 0600 and fail.
    const mode_t oldMask = umask(022);
    CProgramDir dir;
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), kPassword, QStringLiteral("1020"),
                                   kPassword));
    const bool written = RunSetPassword(nullptr, dir.DataFile(), ownerOnly);
    // The umask belongs to the whole process, so it is put back before the first check, which
    // could leave the function early.
    umask(oldMask);
    QVERIFY(written);
    struct stat st {};
    QCOMPARE(stat(QFile::encodeName(dir.DataFile()).constData(), &st), 0);
    // The mask 0777 drops the file type bits that st_mode also carries.
    QCOMPARE(int(st.st_mode & 0777), mode);
    QCOMPARE(StoredHash(dir.DataFile()), CPasswordFile::Hash(kPassword));
  }

  void passwordCommandOnlyWhileLoggedIn() {
    CProgramDir dir(CPasswordFile::Hash(kPassword));
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Reject());
    CConfigApp app;
    app.SetProgramFolder(dir.Path());
    app.LogIn(CPasswordFile::Hash(kPassword));
    QVERIFY(!app.LoggedIn());
    QVERIFY(app.CreateDocument({QStringLiteral("Tcx4611")}));
    // Emitting the signal by hand goes past the disabled menu command, so this shows that the
    // refusal does not rest on the command being greyed out.
    emit app.MainFrame()->PasswordRequested();
    QCOMPARE(ui.dialogs.size(), 1); // only the login
    app.ExitInstance();
  }

  void emptyNewPasswordIsRefused() {
    CProgramDir dir;
    CScriptedPrompts ui;
    bool stayed = false, focusFirst = false;
    ui.Then([&](QDialog &dialog) {
      // Shown explicitly, because isVisible would be false for a dialog that was never shown,
      // whatever accept did.
      dialog.show();
      auto *first = dialog.findChild<QLineEdit *>(QStringLiteral("1019"));
      dialog.findChild<QLineEdit *>(QStringLiteral("1020"))->setText(QStringLiteral("x"));
      // Focus starts on the second field, so finding it on the first afterwards proves that the
      // refused accept moved it.
      dialog.findChild<QLineEdit *>(QStringLiteral("1020"))->setFocus();
      dialog.accept();
      stayed = dialog.result() != QDialog::Accepted && dialog.isVisible();
      focusFirst = dialog.focusWidget() == first;
      // The refused accept leaves the dialog open, so the answer must close it itself.
      // RunSetPassword then returns false and the stored hash stays 0.
      dialog.reject();
      return dialog.result();
    });
    QVERIFY(!RunSetPassword(nullptr, dir.DataFile(), false));
    QVERIFY(stayed);
    QVERIFY(focusFirst);
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("Password must not be empty."));
    QCOMPARE(ui.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(StoredHash(dir.DataFile()), 0u);
  }

  void differentEntriesAreRefusedThenAccepted() {
    CProgramDir dir;
    CScriptedPrompts ui;
    bool selected = false, focusSecond = false;
    // Both attempts happen within one answer: the first accept is refused and leaves the dialog
    // open with the second entry selected and focused, the second accept succeeds. That is why one
    // queued answer is enough and one message is expected.
    ui.Then([&](QDialog &dialog) {
      dialog.show();
      auto *first = dialog.findChild<QLineEdit *>(QStringLiteral("1019"));
      auto *second = dialog.findChild<QLineEdit *>(QStringLiteral("1020"));
      first->setText(kPassword);
      second->setText(kPassword.toLower()); // case counts
      first->setFocus();
      dialog.accept();
      selected = second->selectedText() == kPassword.toLower();
      focusSecond = dialog.focusWidget() == second;
      second->setText(kPassword);
      dialog.accept();
      return dialog.result();
    });
    QVERIFY(RunSetPassword(nullptr, dir.DataFile(), false));
    QVERIFY(selected);
    QVERIFY(focusSecond);
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("You entered different values"));
    QCOMPARE(ui.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(StoredHash(dir.DataFile()), CPasswordFile::Hash(kPassword));
    QCOMPARE(QFile(dir.DataFile()).size(), 26);
  }

  void cancelKeepsTheFile() {
    // 1234 is just a recognisable old hash, different from 0 and from the fallback of StoredHash,
    // so reading it back shows the file is unchanged.
    CProgramDir dir(1234);
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Reject());
    QVERIFY(!RunSetPassword(nullptr, dir.DataFile(), false));
    QCOMPARE(StoredHash(dir.DataFile()), 1234u);
    QVERIFY(ui.messages.isEmpty());
  }

  void failedWriteKeepsTheOldFileAndSaysSo() {
    CProgramDir dir(1234);
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), kPassword, QStringLiteral("1020"),
                                   kPassword));
    bool written = true;
    {
      // Ten bytes is less than the 26 of a complete data file, so the write breaks off partway.
      // The inner block lifts the limit before the checks run.
      CFileSizeLimit full(10); // as on a full device
      written = RunSetPassword(nullptr, dir.DataFile(), false);
    }
    QVERIFY(!written);
    // The old hash must survive the broken write, so the new contents may not be written straight
    // over the old file.
    QCOMPARE(StoredHash(dir.DataFile()), 1234u);
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].icon, QMessageBox::Critical);
    QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("The new password could not be saved")));
    QVERIFY(!ui.messages[0].text.contains(kPassword));
  }
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// generated code compiled in with it.
TCX_TEST_MAIN(TestLogin)
#include "tst_login.moc"
