// The report of a configuration as a PDF or HTML file, laid out as the
// editor's Export report lays it out.

#include "CliCommands.h"
#include "CliReportModule.h"
#include "CliStringIds.h"
#include "Source.h"

#include "document/AtomicWrite.h"
#include "document/CCnfDoc.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/TerminalStatus.h"
#include "report/ReportContent.h"
#include "report/ReportStringIds.h"
#include "resources/Strings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

int CliReport(const CCliArgs &args) {
  const QString output = args.Value("output");
  const QString suffix = QFileInfo(output).suffix().toLower();
  const bool pdf = suffix == u"pdf";
  if (!pdf && suffix != u"html" && suffix != u"htm")
    return args.UsageError(Str(IDS_REPORT_FORMAT_USAGE));

  // A file, or the terminal of port:P or --port P.
  const bool port = args.IsSet("port");
  if (port == !args.Positional().isEmpty())
    return args.UsageError(Str(IDS_REPORT_ONE_SOURCE));
  const QString source = port ? QLatin1StringView(kPortPrefix) + args.Value("port") : args.Arg(0);
  QString detail;
  // Learning that the file cannot be written only after a terminal's read
  // would waste it.
  const SCliReportModule &module = CliReportModule();
  if (pdf && !module.writePdf)
    detail = module.error;
  if (!detail.isEmpty() || !CheckSaveTarget(output, &detail)) {
    CliError(Str(IDS_REPORT_NOT_WRITTEN).arg(QDir::toNativeSeparators(output), detail));
    return kCliFailed;
  }
  CCnfDoc doc;
  if (!LoadSource(source, args, doc))
    return kCliFailed;
  // From a terminal the report also carries its status, as the editor's does
  // after a Status.
  std::optional<SReportStatus> status;
  QString fileName = SourceTitle(source);
  if (IsTerminalSource(source)) {
    CSerialComm comm;
    CTextLinkUi ui;
    const QDateTime fetched = QDateTime::currentDateTime();
    const SStatusReport got = FetchTerminalStatus(doc, comm, ui);
    if (got.linkOpened && got.ok)
      status = SReportStatus{.fetched = fetched, .texts = got.texts};
  } else {
    fileName = QFileInfo(source).absoluteFilePath();
  }
  const SReportInput report = MakeReport(doc, fileName, QDateTime::currentDateTime(), status);
  const QString html = ReportHtml(report);
  const bool written = pdf ? module.writePdf(output, html, ReportHeader(report), &detail)
                           : WriteFileAtomically(output, html.toUtf8(), &detail);
  if (!written) {
    CliError(Str(IDS_REPORT_NOT_WRITTEN).arg(QDir::toNativeSeparators(output), detail));
    return kCliFailed;
  }
  return kCliOk;
}
