#include "Password.h"

#include "CliFramework.h"
#include "CliStringIds.h"
#include "InputFile.h"

#include "app/PasswordLocation.h"
#include "document/CConfigFile.h"
#include "document/CPasswordFile.h"
#include "resources/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// The editor's data file: beside the tool in a build or a copied program
// folder, else in the installed program folder.
QString InstallationDataFile() {
  const QDir here(QCoreApplication::applicationDirPath());
  const QString beside = here.filePath(QLatin1StringView(CPasswordFile::kFileName));
  const QString installed =
      here.filePath(QStringLiteral("../" TCX_PROGRAM_DIR "/") + CPasswordFile::kFileName);
  return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside
                                                                    : QDir::cleanPath(installed);
}

// The first line of the text, without its line end.
QString FirstLine(const QByteArray &bytes) {
  QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
  if (line.endsWith('\r'))
    line.chop(1);
  return QString::fromUtf8(line);
}

#ifdef Q_OS_UNIX
termios g_saved{};
volatile std::sig_atomic_t g_quiet = 0;

// Ctrl+C at the prompt ends the program as usual, but not with the
// terminal's echo left off.
void RestoreEchoAndEnd(int signal) {
  if (g_quiet)
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

// Asks on the terminal of standard input with echo off; false without one.
bool AskOnTerminal(QString &password) {
#ifdef Q_OS_UNIX
  if (!::isatty(STDIN_FILENO))
    return false;
  // Echo goes off before the prompt shows, so nothing typed after it is echoed.
  const bool quiet = ::tcgetattr(STDIN_FILENO, &g_saved) == 0;
  g_quiet = quiet;
  const auto previousInt = std::signal(SIGINT, RestoreEchoAndEnd);
  const auto previousTerm = std::signal(SIGTERM, RestoreEchoAndEnd);
  if (quiet) {
    termios silent = g_saved;
    silent.c_lflag &= tcflag_t(~ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  }
  std::fputs(qPrintable(Str(IDS_PASSWORD_PROMPT)), stderr);
  std::fflush(stderr);
  std::string typed;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
    typed += char(c);
  if (quiet)
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
  g_quiet = 0;
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  std::fputc('\n', stderr);
  password = FirstLine(QByteArray::fromStdString(typed));
  std::fill(typed.begin(), typed.end(), '\0');
  return true;
#else
  Q_UNUSED(password);
  return false;
#endif
}

} // namespace

bool CheckPassword(const CCliArgs &args, QString *given) {
  const SPasswordFiles files{.installation = InstallationDataFile(), .user = UserPasswordFile()};
  const SPasswordInEffect inEffect = ReadPasswordInEffect(files);
  if (!inEffect.ok) {
    quint32 unused = 0;
    const bool installationBad = !CPasswordFile::Read(files.installation, unused);
    CliError(Str(IDS_PASSWORD_DATA_UNREADABLE)
                 .arg(QDir::toNativeSeparators(installationBad ? files.installation : files.user)));
    return false;
  }
  if (inEffect.hash == 0)
    return true;
  QString password;
  if (args.IsSet("password-file")) {
    const QString path = args.Value("password-file");
    QByteArray bytes;
    QString reason;
    if (!ReadInputFile(path, bytes, &reason)) {
      CliError(CConfigFile::MessageText(EFileResult::OpenFailed, path, reason));
      return false;
    }
    password = FirstLine(bytes);
  } else if (!AskOnTerminal(password)) {
    CliError(Str(IDS_PASSWORD_NEEDED));
    return false;
  }
  if (CPasswordFile::Hash(password) != inEffect.hash) {
    CliError(Str(IDS_PASSWORD_NOT_CORRECT));
    return false;
  }
  if (given)
    *given = password;
  return true;
}
