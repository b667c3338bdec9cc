#pragma once

#include "app/CRLang.h"
#include "app/PasswordLocation.h"
#include "app/QtTranslations.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class CCnfDoc;
class CMainFrame;
class CSingleInstance;

// The application object: starts the editor in two stages and ends it. It owns
// the language libraries, the logged-in flag and the one document with its
// main window. Every step is a function of its own so tests can run them one
// by one; message boxes and dialogs go through the prompt service.
class CConfigApp : public QObject {
  Q_OBJECT
public:
  enum EExitCode {
    kExitOk = 0,
    kExitFailed = 1,         // bad installation, a file that cannot be opened
    kExitAlreadyRunning = 2, // another copy runs; this one ends silently
  };

  explicit CConfigApp(QObject *parent = nullptr);
  ~CConfigApp() override;

  static CConfigApp *Instance();
  // What --help prints.
  static QString HelpText();

  // First stage, steps 1 to 13. False when the program is to end now, with
  // ExitCode(); true when the main window is shown.
  bool InitInstance(const QStringList &arguments);
  // Exit: stores the language warning, closes the window and the document and
  // releases the language library.
  void ExitInstance();
  int ExitCode() const { return m_exitCode; }

  // The steps of the first stage, in their order.
  bool TakeSingleInstance();
  static void SetIdentity();
  void FindProgramFolder();
  void ReadLangWarning();
  void LoadLanguages();
  // Opens the password data file (and the user's own where it takes
  // precedence); false ("Bad installation" shown) when one is missing,
  // unreadable or damaged.
  bool CheckDataFile(quint32 &hash);
  void LogIn(quint32 hash);
  // Makes the document (opening the file named in `arguments`) and the main
  // window; false when the file cannot be opened.
  bool CreateDocument(const QStringList &arguments);
  // The file of the site entry named by --site; false (shown) when the site
  // file or the entry cannot be used.
  bool OpenSiteEntry(QString &file);
  void ShowMainWindow();

  // Second stage, steps 14 to 18: runs once, on the main window's first show.
  void OnFirstShown();

  // Commands of the main window.
  void OnPassword();
  void OnLanguage();

  // For tests and tools: another program folder or lock file than the real ones.
  void SetProgramFolder(const QString &folder);
  void SetLockPath(const QString &path) { m_lockPath = path; }
  void SetUserDataFile(const QString &path) { m_userDataFile = path; }

  QString ProgramFolder() const { return m_programFolder; }
  QString DataFilePath() const;
  // The user's own password file, which takes precedence over an installation
  // without a password.
  QString UserDataFile() const;
  // The file a new password goes to; its folder exists.
  QString NewPasswordPath() const;
  bool LangWarning() const { return m_langWarning; }
  void SetLangWarning(bool on) { m_langWarning = on; }
  CRLang &Languages() { return m_languages; }
  bool LoggedIn() const { return m_loggedIn; }
  CCnfDoc *Document() const { return m_doc.get(); }
  CMainFrame *MainFrame() const;

signals:
  // The running program is to end with `exitCode` (Cancel in the first
  // Communication dialog); main() ends the event loop with it.
  void QuitRequested(int exitCode);

private:
  QString FirstFileArgument(const QStringList &arguments, bool &ok);
  void Fail(const QString &text);

  bool m_langWarning = true;
  QString m_programFolder;
  CRLang m_languages;
  CQtTranslations m_qtTexts;
  bool m_loggedIn = true;

  QString m_lockPath;
  // --site SITE NAME: the site file and the terminal's name; its port and
  // baud, once the entry is read, take the settings' place for this run.
  QString m_sitePath, m_siteName, m_sitePort;
  int m_siteBaud = -1;
  QString m_userDataFile;
  SPasswordInEffect m_password;
  std::unique_ptr<CSingleInstance> m_instance;
  std::unique_ptr<CCnfDoc> m_doc;
  QPointer<CMainFrame> m_frame;
  bool m_secondStageDone = false;
  int m_exitCode = kExitOk;
};
