// The terminal commands of the command-line tool, through the same transfer,
// status, clock and direct command code as the editor.

#include "CliCommands.h"
#include "Interrupt.h"
#include "Password.h"
#include "Source.h"

#include "document/AtomicWrite.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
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

namespace {

CTextLinkUi &Ui(const CCliArgs &args) {
  static CTextLinkUi ui;
  ui.SetCancelFlag(CancelFlag());
  ui.SetFailureHint(args.IsSet("trace") ? QString() : Str(IDS_TRACE_CLI_HINT));
  return ui;
}

} // namespace

bool ApplyLink(const CCliArgs &args, CCnfDoc &doc) {
  if (!CheckPortName(args.Value("port")))
    return false;
  doc.SetPort(args.Value("port"));
  doc.SetBaudRate(args.Int("baud", 9600));
  doc.SetRetryCount(args.Int("retries", doc.RetryCount()));
  doc.SetRetryPause(args.Int("pause", doc.RetryPause()));
  return true;
}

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
  if (!ApplyLink(args, doc))
    return kCliFailed;
  // A read takes minutes; learning only then that the file cannot be written
  // would throw the terminal's configuration away.
  const QString path = args.Value("output");
  QString detail;
  if (!CheckSaveTarget(path, &detail)) {
    CliError(Str(IDS_FILE_SAVE_FAILED).arg(path, detail));
    return kCliFailed;
  }
  CSerialComm comm;
  CInterruptAsCancel interrupt;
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

int CliStatus(const CCliArgs &args) {
  CCnfDoc doc;
  if (!ApplyLink(args, doc))
    return kCliFailed;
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
  CliOut(Str(report.ok ? 41604 : 41605).arg(report.checkTime));
  return report.ok ? kCliOk : kCliFailed;
}

int CliSetTime(const CCliArgs &args) {
  CCnfDoc doc;
  if (!ApplyLink(args, doc) || !CheckPassword(args))
    return kCliFailed;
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
  if (!ApplyLink(args, doc))
    return kCliFailed;
  CSerialComm comm;
  const bool done = TestDirectCommandRow(doc, comm, Ui(args), row) == 0;
  return SaveTraceIfAsked(args, comm) && done ? kCliOk : kCliFailed;
}
