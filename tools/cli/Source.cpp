/*
 * Fills a document from a source named on the command line: the port prefix selects a serial read,
 * and any other text is opened as a file. The serial read takes its link settings from the
 * arguments and shares one flag with the interrupt handler, which the link UI watches.
 */
#include "Source.h"

#include "CliCommands.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/TraceStringIds.h"
#include "link/Transfer.h"
#include "resources/Strings.h"

#include <QFileInfo>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_cancel = 0;
void OnInterrupt(int) { g_cancel = 1; }

const QLatin1StringView kPrefix(kPortPrefix);

} // namespace

bool IsTerminalSource(const QString &source) { return source.startsWith(kPrefix); }

QString SourcePort(const QString &source) { return source.mid(kPrefix.size()); }

bool LoadSource(const QString &source, const CCliArgs &args, CCnfDoc &doc) {
  if (!IsTerminalSource(source)) {
    QString detail;
    const EFileResult result = CConfigFile::Open(source, doc, &detail);
    if (result != EFileResult::Ok)
      CliError(CConfigFile::MessageText(result, source, detail));
    return result == EFileResult::Ok;
  }
  doc.NewImage();
  doc.SetPort(SourcePort(source));
  // Without an option the speed is 9600, while retries and pause keep the document's own values.
  doc.SetBaudRate(args.Int("baud", 9600));
  doc.SetRetryCount(args.Int("retries", doc.RetryCount()));
  doc.SetRetryPause(args.Int("pause", doc.RetryPause()));
  CSerialComm comm;
  CTextLinkUi ui;
  ui.SetCancelFlag(&g_cancel);
  ui.SetFailureHint(args.IsSet("trace") ? QString() : Str(IDS_TRACE_CLI_HINT));
  // Ctrl+C stops the read before the next address, as Cancel does.
  const auto previous = std::signal(SIGINT, OnInterrupt);
  const ETransferResult result = ReadTerminalConfiguration(doc, comm, ui);
  // The earlier handler returns before the trace is saved. The save stands first in the condition
  // below, so a failed read still leaves its trace.
  std::signal(SIGINT, previous);
  // The transfer has said why it did not complete.
  return SaveTraceIfAsked(args, comm) && result == ETransferResult::Complete;
}

QString SourceTitle(const QString &source) {
  return IsTerminalSource(source) ? Str(40138).arg(SourcePort(source))
                                  : QFileInfo(source).fileName();
}
