// The report of a configuration as a PDF or HTML file, laid out as the
// editor's Export report lays it out.

#include "CliCommands.h"

#include "document/AtomicWrite.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "report/ReportContent.h"
#include "report/ReportStringIds.h"
#include "report/render/ReportRender.h"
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

  const QString source = args.Arg(0);
  CCnfDoc doc;
  QString detail;
  const EFileResult opened = CConfigFile::Open(source, doc, &detail);
  if (opened != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(opened, source, detail));
    return kCliFailed;
  }
  if (!CheckSaveTarget(output, &detail)) {
    CliError(Str(IDS_REPORT_NOT_WRITTEN).arg(QDir::toNativeSeparators(output), detail));
    return kCliFailed;
  }
  const SReportInput report =
      MakeReport(doc, QFileInfo(source).absoluteFilePath(), QDateTime::currentDateTime());
  const QString html = ReportHtml(report);
  const bool written = pdf ? WriteReportPdf(output, html, ReportHeader(report), &detail)
                           : WriteReportHtml(output, html, &detail);
  if (!written) {
    CliError(Str(IDS_REPORT_NOT_WRITTEN).arg(QDir::toNativeSeparators(output), detail));
    return kCliFailed;
  }
  return kCliOk;
}
