// The write command: a file to the terminal, with the editor's backup and
// verify, and, when it stops part-way, what the terminal then holds and how
// to put its old configuration back.

#include "CliCommands.h"
#include "CliStringIds.h"
#include "Interrupt.h"
#include "Password.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/Backups.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/LinkStringIds.h"
#include "link/TraceStringIds.h"
#include "link/Transfer.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QDir>
#include <QRegularExpression>

#include <cstdio>
#include <string>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool StdinIsTerminal() {
#ifdef Q_OS_UNIX
  return ::isatty(STDIN_FILENO) != 0;
#else
  return false;
#endif
}

// The link UI of a write: it says where the backup is before the first word
// goes out (a killed write leaves nothing else behind), counts the words
// written, and asks about a failed backup only where someone can answer.
class CWriteUi : public CTextLinkUi {
public:
  explicit CWriteUi(const SWriteReport &report) : m_report(report) { SetCancelFlag(CancelFlag()); }

  bool WriteBegun() const { return m_writeBegun; }
  int Written() const { return m_written; }
  int FailedAddress() const { return m_failedAddress; }
  bool Asked() const { return m_asked; }

  void ProgressBegin(int captionId, bool writeIcon) override {
    m_writing = captionId == IDS_CAPTION_WRITING;
    if (m_writing) {
      m_writeBegun = true;
      // The backup's bar ends its line first, where both share a terminal.
      ProgressClose();
      if (!m_report.backupPath.isEmpty())
        CliOut(Str(IDS_BACKUP_SAVED).arg(QDir::toNativeSeparators(m_report.backupPath)));
    }
    CTextLinkUi::ProgressBegin(captionId, writeIcon);
  }
  void ProgressStep() override {
    if (m_writing)
      ++m_written;
    CTextLinkUi::ProgressStep();
  }
  void ShowTransferError(const QString &text, int address, const QString &hint = {}) override {
    if (m_writing)
      m_failedAddress = address;
    CTextLinkUi::ShowTransferError(text, address, hint);
  }
  // The questions after a failed backup read "why\n\nwrite anyway?".
  bool AskDefaultNo(const QString &question) override {
    const QString why = question.left(question.lastIndexOf(QStringLiteral("\n\n")));
    ShowError(why);
    if (!StdinIsTerminal()) {
      CliError(Str(IDS_NO_TERMINAL_TO_ASK));
      return false;
    }
    m_asked = true;
    std::fputs(qPrintable(Str(IDS_WRITE_WITHOUT_BACKUP_PROMPT)), stderr);
    std::fflush(stderr);
    std::string answer;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
      answer += char(c);
    // The first letter of the language's "Yes", as the prompt's [y/N] shows it.
    const QString yes = Str(40952).left(1);
    return QString::fromLocal8Bit(answer).trimmed().startsWith(yes, Qt::CaseInsensitive);
  }

private:
  const SWriteReport &m_report;
  bool m_writing = false, m_writeBegun = false, m_asked = false;
  int m_written = 0;
  int m_failedAddress = 0;
};

// An argument as a POSIX shell reads it back unchanged.
QString ShellQuoted(const QString &arg) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+-]+$"));
  if (plain.match(arg).hasMatch())
    return arg;
  return u'\'' + QString(arg).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// The command that writes the backup back, with the link options of this run.
QString PutBackCommand(const CCliArgs &args, const QString &backup) {
  QStringList parts{QStringLiteral("tcx4611-cli write --port"), ShellQuoted(args.Value("port"))};
  for (const char *option : {"baud", "retries", "pause"})
    if (args.IsSet(option))
      parts << QStringLiteral("--") + QLatin1StringView(option) << args.Value(option);
  parts << ShellQuoted(QDir::toNativeSeparators(backup));
  return parts.join(u' ');
}

// What the terminal holds after a write that did not complete, and how to
// put the old configuration back.
void TellWhatIsHeld(const CCliArgs &args, ETransferResult result, const CWriteUi &ui,
                    const SWriteReport &report) {
  if (!ui.WriteBegun())
    return;
  if (result == ETransferResult::Stopped && ui.Written() == 0) {
    CliError(Str(IDS_WRITE_STOPPED_BEFORE));
    return;
  }
  if (result == ETransferResult::Stopped && ui.Written() < kTransferCount)
    CliError(Str(IDS_WRITE_STOPPED_AT)
                 .arg(kTransferFirst + ui.Written() - 1)
                 .arg(kTransferFirst + ui.Written()));
  else if (result == ETransferResult::Failed)
    CliError(Str(IDS_WRITE_LEFT_MIX).arg(ui.FailedAddress()));
  CliError(report.backupPath.isEmpty()
               ? Str(IDS_NO_BACKUP_TO_PUT_BACK)
               : Str(IDS_PUT_BACKUP_BACK).arg(PutBackCommand(args, report.backupPath)));
}

} // namespace

int CliWrite(const CCliArgs &args) {
  CCnfDoc doc;
  if (!ApplyLink(args, doc))
    return kCliFailed;
  const QString path = args.Arg(0);
  QString detail;
  const EFileResult opened = CConfigFile::Open(path, doc, &detail);
  if (opened != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(opened, path, detail));
    return kCliFailed;
  }
  if (!CheckPassword(args))
    return kCliFailed;
  // The same safety as the editor's defaults; each step is turned off by name.
  const SWriteOptions options{.backup = !args.IsSet("no-backup"),
                              .verify = !args.IsSet("no-verify"),
                              .backupFolder = BackupFolder()};
  CSerialComm comm;
  CInterruptAsCancel interrupt;
  SWriteReport report;
  CWriteUi ui(report);
  ui.SetFailureHint(args.IsSet("trace") ? QString() : Str(IDS_TRACE_CLI_HINT));
  const ETransferResult result = WriteTerminalConfiguration(doc, comm, ui, options, &report);
  const bool traced = SaveTraceIfAsked(args, comm);
  if (result == ETransferResult::Complete)
    return traced ? kCliOk : kCliFailed;
  if (result == ETransferResult::BackupFailed && ui.Asked())
    CliError(Str(IDS_NOTHING_WRITTEN_WITHOUT_BACKUP));
  TellWhatIsHeld(args, result, ui, report);
  return kCliFailed;
}
