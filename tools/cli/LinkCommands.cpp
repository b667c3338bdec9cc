// The terminal commands of the command-line tool, through the same transfer,
// status, clock and direct command code as the editor.

#include "CliCommands.h"

#include "document/AtomicWrite.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/Backups.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/DirectCommand.h"
#include "link/LinkStringIds.h"
#include "link/TerminalClock.h"
#include "link/TerminalStatus.h"
#include "link/TraceStringIds.h"
#include "link/Transfer.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QDir>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_cancel = 0;
void OnInterrupt(int) { g_cancel = 1; }

// Ctrl+C asks the transfer to stop before the next address, as Cancel does.
struct SInterruptAsCancel {
  using Handler = void (*)(int);
  Handler previous;
  SInterruptAsCancel() : previous(std::signal(SIGINT, OnInterrupt)) {}
  ~SInterruptAsCancel() { std::signal(SIGINT, previous); }
};

// The document's link settings from the options; the retry values default to
// the editor's, which the document read from the settings.
void ApplyLink(const CCliArgs &args, CCnfDoc &doc) {
  doc.SetPort(args.Value("port"));
  doc.SetBaudRate(args.Int("baud", 9600));
  doc.SetRetryCount(args.Int("retries", doc.RetryCount()));
  doc.SetRetryPause(args.Int("pause", doc.RetryPause()));
}

CTextLinkUi &Ui(const CCliArgs &args) {
  static CTextLinkUi ui;
  ui.SetCancelFlag(&g_cancel);
  ui.SetFailureHint(args.IsSet("trace") ? QString() : Str(IDS_TRACE_CLI_HINT));
  return ui;
}

} // namespace

bool SaveTraceIfAsked(const CCliArgs &args, const CTR46Comm2 &comm) {
  if (!args.IsSet("trace"))
    return true;
  const QString path = args.Value("trace");
  QString detail;
  if (CheckSaveTarget(path, &detail) &&
      WriteFileAtomically(path, comm.TransferTrace().toUtf8(), &detail))
    return true;
  CliError(Str(IDS_TRACE_SAVE_FAILED).arg(path, detail));
  return false;
}

int CliRead(const CCliArgs &args) {
  CCnfDoc doc;
  doc.NewImage();
  ApplyLink(args, doc);
  // A read takes minutes; learning only then that the file cannot be written
  // would throw the terminal's configuration away.
  const QString path = args.Value("output");
  QString detail;
  if (!CheckSaveTarget(path, &detail)) {
    CliError(Str(IDS_FILE_SAVE_FAILED).arg(path, detail));
    return kCliFailed;
  }
  CSerialComm comm;
  SInterruptAsCancel interrupt;
  const ETransferResult result = ReadTerminalConfiguration(doc, comm, Ui(args));
  if (!SaveTraceIfAsked(args, comm) || result != ETransferResult::Complete)
    return kCliFailed;
  // Only a complete read is saved: a partial image must not pass for the terminal's.
  const EFileResult saved = CConfigFile::Save(path, doc, &detail);
  if (saved != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(saved, path, detail));
    return kCliFailed;
  }
  return kCliOk;
}

int CliWrite(const CCliArgs &args) {
  CCnfDoc doc;
  ApplyLink(args, doc);
  const QString path = args.Arg(0);
  QString detail;
  const EFileResult opened = CConfigFile::Open(path, doc, &detail);
  if (opened != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(opened, path, detail));
    return kCliFailed;
  }
  // The same safety as the editor's defaults; each step is turned off by name.
  const SWriteOptions options{.backup = !args.IsSet("no-backup"),
                              .verify = !args.IsSet("no-verify"),
                              .backupFolder = BackupFolder()};
  CSerialComm comm;
  SInterruptAsCancel interrupt;
  SWriteReport report;
  const ETransferResult result = WriteTerminalConfiguration(doc, comm, Ui(args), options, &report);
  if (!report.backupPath.isEmpty())
    CliOut(Str(IDS_BACKUP_SAVED).arg(QDir::toNativeSeparators(report.backupPath)));
  if (result == ETransferResult::BackupFailed)
    CliError(Str(IDS_NOTHING_WRITTEN_WITHOUT_BACKUP));
  if (!SaveTraceIfAsked(args, comm))
    return kCliFailed;
  return result == ETransferResult::Complete ? kCliOk : kCliFailed;
}

int CliStatus(const CCliArgs &args) {
  CCnfDoc doc;
  ApplyLink(args, doc);
  CSerialComm comm;
  const SStatusReport report = FetchTerminalStatus(doc, comm, Ui(args));
  if (!SaveTraceIfAsked(args, comm) || !report.linkOpened)
    return kCliFailed;
  const SStatusTexts &t = report.texts;
  const std::pair<int, QString> rows[] = {
      {40051, t.firmware},  {40052, t.dateTime}, {40053, t.dayOfWeek},   {40055, t.buffered},
      {40054, t.dipSwitch}, {40056, t.resets},   {40057, t.fatalResets}, {40058, t.language},
  };
  for (const auto &[id, value] : rows)
    CliOut(QStringLiteral("%1: %2").arg(Str(id), value));
  CliOut(QStringLiteral("%1 > %2").arg(report.checkTime, Str(report.ok ? 200 : 201)));
  return report.ok ? kCliOk : kCliFailed;
}

int CliSetTime(const CCliArgs &args) {
  CCnfDoc doc;
  ApplyLink(args, doc);
  CSerialComm comm;
  // Naming the command is the confirmation; there is no window to ask in.
  const bool set = SetTerminalClock(doc, comm, Ui(args), false) == EClockResult::Set;
  return SaveTraceIfAsked(args, comm) && set ? kCliOk : kCliFailed;
}

int CliCommand(const CCliArgs &args) {
  bool ok = false;
  const int row = args.Arg(0).toInt(&ok);
  if (!ok || row < 1 || row > 8)
    return args.UsageError(Str(IDS_DIRECT_COMMAND_RANGE));
  CCnfDoc doc;
  ApplyLink(args, doc);
  CSerialComm comm;
  const bool done = TestDirectCommandRow(doc, comm, Ui(args), row) == 0;
  return SaveTraceIfAsked(args, comm) && done ? kCliOk : kCliFailed;
}
