/*
 * Checks which of two password files ReadPasswordInEffect picks, which file NewPasswordFile then
 * names for a new password, and that a start-up can log in with the hash it found. A data row
 * gives the content of both files as a hash or a sentinel, and Put lays them out in two temporary
 * folders. Whether the installation can be written is passed in as a flag, so the table does not
 * depend on file permissions. The result of the read is an input of NewPasswordFile, so the read
 * has to come first.
 */
#include "AppFixtures.h"
#include "TestMain.h"

#include "app/CConfigApp.h"
#include "app/PasswordLocation.h"
#include "document/CPasswordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Which data file holds the password in effect, and where a new one goes: the
// installation's where it holds a password or can be written, else the
// user's own, which then takes precedence over an installation without one.
class TestPasswordLocation : public QObject {
  Q_OBJECT

  static constexpr quint32 kDamaged = 0xFFFFFFFF;
  // The two sentinels take the top of the quint32 range, so a row cannot use 0xFFFFFFFE or
  // 0xFFFFFFFF as an ordinary hash.
  static constexpr quint32 kAbsent = 0xFFFFFFFE;

  // For kAbsent nothing is written and the file stays missing, whereas a hash of 0 still writes a
  // complete file that holds no password.
  static void Put(const QString &path, quint32 hash) {
    if (hash == kDamaged) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("Tcx4x10 Data");
    } else if (hash != kAbsent) {
      QVERIFY(CPasswordFile::Write(path, hash));
    }
  }

private slots:
  void choosesTheFile_data() {
    QTest::addColumn<quint32>("installation");
    QTest::addColumn<quint32>("user");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("hash");
    QTest::addColumn<bool>("fromUser");
    QTest::addColumn<bool>("newToUser");
    // clang-format off
    QTest::newRow("fresh build")                  << 0u    << kAbsent  << true  << true  << 0u    << false << false;
    QTest::newRow("fresh package")                << 0u    << kAbsent  << false << true  << 0u    << false << true;
    QTest::newRow("package, user's password")     << 0u    << 5678u    << false << true  << 5678u << true  << true;
    // A user's file that holds 0 is still the file in effect: fromUser is true here and false in
    // "fresh package", although both rows give the hash 0.
    QTest::newRow("package, user's file cleared") << 0u    << 0u       << false << true  << 0u    << true  << true;
    QTest::newRow("installation's password wins") << 1234u << 5678u    << false << true  << 1234u << false << false;
    // The file read and the file for a new password can differ: 5678 comes from the user's file,
    // yet a new password goes to the writable installation.
    QTest::newRow("writable, user's file left")   << 0u    << 5678u    << true  << true  << 5678u << true  << false;
    // A file that cannot be read fails the whole read instead of passing on to the other one. The
    // test returns early for such rows, so their last three values are not compared.
    QTest::newRow("user's file damaged")          << 0u    << kDamaged << false << false << 0u    << false << true;
    QTest::newRow("installation damaged")         << kDamaged << 5678u << false << false << 0u    << false << true;
    QTest::newRow("installation missing")         << kAbsent  << 5678u << false << false << 0u    << false << true;
    // clang-format on
  }
  void choosesTheFile() {
    QFETCH(quint32, installation);
    QFETCH(quint32, user);
    QFETCH(bool, writable);
    QFETCH(bool, ok);
    QFETCH(quint32, hash);
    QFETCH(bool, fromUser);
    QFETCH(bool, newToUser);
    QTemporaryDir program;
    QTemporaryDir home;
    // Both files have the same name, so they need a folder each.
    const SPasswordFiles files{.installation = program.filePath(QStringLiteral("Tcx4611.dat")),
                               .user = home.filePath(QStringLiteral("Tcx4611.dat")),
                               .installationWritable = writable};
    Put(files.installation, installation);
    Put(files.user, user);
    const SPasswordInEffect inEffect = ReadPasswordInEffect(files);
    QCOMPARE(inEffect.ok, ok);
    if (!ok)
      return;
    QCOMPARE(inEffect.hash, hash);
    QCOMPARE(inEffect.file, fromUser ? files.user : files.installation);
    // A password of the installation is replaced only where its owner may
    // write it; trying elsewhere fails and says so.
    QCOMPARE(NewPasswordFile(files, inEffect), newToUser ? files.user : files.installation);
  }

  void programFolderIsProbedByWriting() {
    QTemporaryDir dir;
    QVERIFY(FolderIsWritable(dir.path()));
    QVERIFY(!FolderIsWritable(dir.filePath(QStringLiteral("missing"))));
    // The probe has to leave nothing behind. Hidden is in the filter so that a leftover dot file
    // would be noticed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
  }

  void userDataFileLivesInTheUsersDataFolder() {
    QVERIFY(UserPasswordFile().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    QVERIFY(UserPasswordFile().endsWith(QStringLiteral("/Tcx4611.dat")));
  }

  // Start-up asks for the user's own password when the installation has none.
  void startUpLogsInWithTheUsersPassword() {
    CProgramDir dir(0);
    QTemporaryDir home;
    const QString userFile = home.filePath(QStringLiteral("Valdrane/Tcx4611/Tcx4611.dat"));
    // The folders Valdrane/Tcx4611 do not exist in a new temporary folder and are made before the
    // file is written into them.
    QVERIFY(QDir().mkpath(QFileInfo(userFile).absolutePath()));
    QVERIFY(CPasswordFile::Write(userFile, CPasswordFile::Hash(QStringLiteral("Door#42"))));
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Type(QStringLiteral("1019"), QStringLiteral("Door#42")));
    CConfigApp app;
    app.SetProgramFolder(dir.Path());
    app.SetUserDataFile(userFile);
    quint32 hash = 0;
    // CheckDataFile hands the hash out through its argument, and LogIn below compares the typed
    // password against that value.
    QVERIFY(app.CheckDataFile(hash));
    QCOMPARE(hash, CPasswordFile::Hash(QStringLiteral("Door#42")));
    app.LogIn(hash);
    QCOMPARE(ui.dialogs, QStringList{QStringLiteral("CD_LogIn")});
    QVERIFY(app.LoggedIn());
  }
};

TCX_TEST_MAIN(TestPasswordLocation)
#include "tst_passwordlocation.moc"
