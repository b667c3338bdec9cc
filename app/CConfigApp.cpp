#include "app/CConfigApp.h"

#include "app/AppStringIds.h"
#include "app/CLangDialog.h"
#include "app/CSingleInstance.h"
#include "app/DocStrings.h"
#include "app/PasswordFlows.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "document/CPasswordFile.h"
#include "document/CSettings.h"
#include "document/CSiteFile.h"
#include "document/SiteStringIds.h"
#include "link/Ports.h"
#include "prompts/Prompts.h"
#include "resources/Strings.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CMainFrame.h"
#include "shell/CTitleView.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

CConfigApp *g_app = nullptr;

// The prompt names the port as the status panel does: "COM 3" on Windows, the
// device name elsewhere, in place of the text's "COM %d".
QString AutoLoadText(const QString &port) {
  QString text = Str(205);
  const QString shown = PortDisplayName(port);
  if (text.contains(QLatin1StringView("COM %d")))
    return text.replace(QLatin1StringView("COM %d"), shown);
  return text.replace(QLatin1StringView("%d"), shown);
}

} // namespace

CConfigApp::CConfigApp(QObject *parent) : QObject(parent) {
  if (!g_app)
    g_app = this;
}

CConfigApp::~CConfigApp() {
  ExitInstance();
  if (g_app == this)
    g_app = nullptr;
}

CConfigApp *CConfigApp::Instance() { return g_app; }

QString CConfigApp::HelpText() {
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  return Str(40180).arg(program.isEmpty() ? QStringLiteral("tcx4611") : program) +
         QStringLiteral("\n\n  --site SITE NAME   ") + Str(IDS_SITE_EDITOR_OPTION) + u'\n';
}

CMainFrame *CConfigApp::MainFrame() const { return m_frame.data(); }

bool CConfigApp::InitInstance(const QStringList &arguments) {
  // "--help" or a bad option is answered on the console before anything else,
  // never behind a login dialog; the file itself is opened in its own step.
  bool ok = false;
  FirstFileArgument(arguments, ok);
  if (!ok)
    return false;
  if (!TakeSingleInstance())
    return false;
  // The communication component is our own class and needs no hosting.
  SetIdentity();
  FindProgramFolder();
  {
    // The settings of each step are read from one store, not one store each;
    // none is held while the user answers the login.
    const CSettingsBatch settings;
    ReadLangWarning();
    LoadLanguages();
  }
  m_loggedIn = true;
  quint32 hash = 0;
  if (!CheckDataFile(hash))
    return false;
  LogIn(hash);
  const CSettingsBatch settings;
  if (!CreateDocument(arguments))
    return false;
  ShowMainWindow();
  return true;
}

bool CConfigApp::TakeSingleInstance() {
  m_instance = std::make_unique<CSingleInstance>(
      m_lockPath.isEmpty() ? CSingleInstance::DefaultLockPath() : m_lockPath);
  switch (m_instance->Acquire()) {
  case CSingleInstance::EResult::Taken: return true;
  case CSingleInstance::EResult::Running: m_exitCode = kExitAlreadyRunning; return false;
  case CSingleInstance::EResult::Blocked: break;
  }
  // Said on the console too: a start from a menu shows the box, one from a
  // script leaves the line in its log.
  const QString text =
      Str(IDS_LOCK_BLOCKED)
          .arg(QDir::toNativeSeparators(m_instance->Path()), m_instance->Problem());
  std::fprintf(stderr, "%s\n", qPrintable(text));
  Fail(text);
  return false;
}

void CConfigApp::SetIdentity() {
  QCoreApplication::setApplicationName(QLatin1StringView(kAppName));
  QCoreApplication::setOrganizationName(QStringLiteral("Valdrane"));
}

void CConfigApp::FindProgramFolder() {
  if (m_programFolder.isEmpty())
    SetProgramFolder(QCoreApplication::applicationDirPath());
}

void CConfigApp::SetProgramFolder(const QString &folder) {
  m_programFolder = QDir(folder).absolutePath();
  if (!m_programFolder.endsWith(u'/'))
    m_programFolder += u'/';
}

QString CConfigApp::DataFilePath() const {
  return m_programFolder + QLatin1StringView(CPasswordFile::kFileName);
}

QString CConfigApp::UserDataFile() const {
  return m_userDataFile.isEmpty() ? UserPasswordFile() : m_userDataFile;
}

QString CConfigApp::NewPasswordPath() const {
  // The data file may be a link (the package keeps it in /etc): the file to
  // replace and the folder to write are the link's target.
  const QString canonical = QFileInfo(DataFilePath()).canonicalFilePath();
  const QString installation = canonical.isEmpty() ? DataFilePath() : canonical;
  const SPasswordFiles files{.installation = installation,
                             .user = UserDataFile(),
                             .installationWritable =
                                 FolderIsWritable(QFileInfo(installation).absolutePath())};
  const QString path = NewPasswordFile(files, m_password);
  QDir().mkpath(QFileInfo(path).absolutePath());
  return path;
}

void CConfigApp::ReadLangWarning() { m_langWarning = CSettings::Int(ESetting::LangWarning) != 0; }

void CConfigApp::LoadLanguages() {
  const bool inUse = m_languages.ScanAndLoad(m_programFolder, CSettings::Text(ESetting::Language));
  // Qt's own texts follow, so that no question or file dialog is half English.
  m_qtTexts.Load(CQtTranslations::CodeInUse());
  if (!inUse && m_langWarning)
    ShowMessage(nullptr, QMessageBox::NoIcon, Str(40120));
}

bool CConfigApp::CheckDataFile(quint32 &hash) {
  m_password = ReadPasswordInEffect({.installation = DataFilePath(), .user = UserDataFile()});
  hash = m_password.hash;
  if (m_password.ok)
    return true;
  Fail(Str(40121));
  return false;
}

void CConfigApp::LogIn(quint32 hash) {
  // Without a password the user is asked to set one; declining keeps the run
  // logged in, so a fresh installation is usable.
  if (hash == 0)
    RunSetPassword(nullptr, NewPasswordPath(), NewPasswordPath() == UserDataFile());
  else
    m_loggedIn = RunLogIn(nullptr, hash);
}

QString CConfigApp::FirstFileArgument(const QStringList &arguments, bool &ok) {
  QCommandLineParser parser;
  parser.setApplicationDescription(Str(40001));
  parser.addPositionalArgument(QStringLiteral("file"), DocStrings::FileFilter(),
                               QStringLiteral("[file]"));
  const QCommandLineOption site(QStringLiteral("site"), Str(IDS_SITE_EDITOR_OPTION),
                                QStringLiteral("SITE"));
  parser.addOption(site);
  const QCommandLineOption help = parser.addHelpOption();
  ok = parser.parse(arguments);
  if (!ok) {
    m_exitCode = kExitFailed;
    std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
    return {};
  }
  if (parser.isSet(help)) {
    ok = false;
    m_exitCode = kExitOk;
    std::fputs(qPrintable(HelpText()), stdout);
    return {};
  }
  const QStringList files = parser.positionalArguments();
  if (parser.isSet(site)) {
    if (files.size() != 1) {
      ok = false;
      m_exitCode = kExitFailed;
      std::fprintf(stderr, "%s\n", qPrintable(Str(IDS_SITE_EDITOR_NO_NAME)));
      return {};
    }
    m_sitePath = parser.value(site);
    m_siteName = files.first();
    return {};
  }
  return files.isEmpty() ? QString() : files.first();
}

bool CConfigApp::OpenSiteEntry(QString &file) {
  CSiteFile site;
  QString detail;
  const ESiteResult result = site.Load(m_sitePath, &detail);
  if (result != ESiteResult::Ok) {
    Fail(CSiteFile::MessageText(result, m_sitePath, detail));
    return false;
  }
  const SSiteEntry *entry = site.Find(m_siteName);
  if (!entry) {
    Fail(Str(IDS_SITE_NO_SUCH_NAME).arg(m_siteName));
    return false;
  }
  m_sitePort = entry->port;
  m_siteBaud = entry->baud;
  file = CSiteFile::ResolvedFile(m_sitePath, *entry);
  return true;
}

bool CConfigApp::CreateDocument(const QStringList &arguments) {
  bool ok = false;
  QString file = FirstFileArgument(arguments, ok);
  if (!ok || (!m_sitePath.isEmpty() && !OpenSiteEntry(file)))
    return false;
  m_doc = std::make_unique<CCnfDoc>();
  if (!file.isEmpty()) {
    QString detail;
    const EFileResult result = CConfigFile::Open(file, *m_doc, &detail);
    if (result != EFileResult::Ok) {
      Fail(CConfigFile::MessageText(result, file, detail));
      m_doc.reset();
      return false;
    }
  }
  SetAppDoc(m_doc.get());

  m_frame = new CMainFrame(*m_doc);
  m_frame->SetLoggedIn(m_loggedIn);
  m_frame->TitleView()->SetCharSet(m_languages.CharSet());
  // Queued: the second stage runs from the event loop once the window is
  // on screen, not inside its show event.
  connect(m_frame, &CMainFrame::FirstShown, this, &CConfigApp::OnFirstShown, Qt::QueuedConnection);
  connect(m_frame, &CMainFrame::PasswordRequested, this, &CConfigApp::OnPassword);
  connect(m_frame, &CMainFrame::LanguageRequested, this, &CConfigApp::OnLanguage);
  return true;
}

void CConfigApp::ShowMainWindow() {
  if (!m_frame)
    return;
  m_frame->show();
  m_frame->update();
}

void CConfigApp::OnFirstShown() {
  if (m_secondStageDone || !m_doc || !m_frame)
    return;
  m_secondStageDone = true;
  CCnfDoc &doc = *m_doc;
  bool dontAsk = false;
  {
    // Read together from one store; the dialogs and a read that may follow run
    // without holding it.
    const CSettingsBatch settings;
    doc.SetPort(CSettings::ComPort());
    doc.SetBaudRate(CSettings::Int(ESetting::ComBaud));
    dontAsk = CSettings::Int(ESetting::AutoLoadDontAsk) != 0;
  }
  // A site entry names its terminal's link for this run; the settings stay.
  if (!m_sitePort.isEmpty()) {
    doc.SetPort(m_sitePort);
    doc.SetBaudRate(m_siteBaud);
  }
  if (doc.Port().isEmpty() || doc.BaudRate() < 0) {
    CCommDialog dialog(doc, m_frame);
    if (ExecDialog(dialog) != QDialog::Accepted) {
      m_exitCode = kExitOk;
      emit QuitRequested(kExitOk);
      return;
    }
    doc.SetPort(dialog.Port());
    doc.SetBaudRate(dialog.Baud());
    const CSettingsBatch batch;
    CSettings::SetComPort(dialog.Port());
    CSettings::SetInt(ESetting::ComBaud, dialog.Baud());
  }
  m_frame->ShowPortAndBaud();

  if (!dontAsk) {
    CAutoLoadDlg prompt(AutoLoadText(doc.Port()), false, m_frame);
    const bool yes = ExecDialog(prompt) == QDialog::Accepted;
    dontAsk = prompt.DontAsk();
    if (yes)
      m_frame->OnReadConfiguration();
  }
  CSettings::SetInt(ESetting::AutoLoadDontAsk, dontAsk ? 1 : 0);
  doc.SetAskAtStartup(!dontAsk);
}

void CConfigApp::OnPassword() {
  // The menu item is disabled while logged out; a stray request changes nothing.
  if (m_loggedIn)
    RunSetPassword(m_frame, NewPasswordPath(), NewPasswordPath() == UserDataFile());
}

void CConfigApp::OnLanguage() { RunLanguageDialog(m_frame, m_languages, m_langWarning); }

void CConfigApp::ExitInstance() {
  if (m_instance && m_instance->IsHeld())
    CSettings::SetInt(ESetting::LangWarning, m_langWarning ? 1 : 0);
  delete m_frame.data();
  if (m_doc && AppDoc() == m_doc.get())
    SetAppDoc(nullptr);
  m_doc.reset();
  m_qtTexts.Release();
  m_languages.Release();
  m_instance.reset();
}

void CConfigApp::Fail(const QString &text) {
  m_exitCode = kExitFailed;
  ShowMessage(nullptr, QMessageBox::Critical, text);
}
