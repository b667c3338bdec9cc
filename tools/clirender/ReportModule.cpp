// The report module of tcx4611-cli (ReportModuleApi.h says why it is one).

#include "tools/clirender/ReportModuleApi.h"

#include "reportrender/ReportRender.h"

#include <QGuiApplication>

#define TCX_REPORT_EXPORT extern "C" Q_DECL_EXPORT

TCX_REPORT_EXPORT int TcxReportModuleVersion() { return kReportModuleVersion; }

TCX_REPORT_EXPORT QCoreApplication *TcxReportMakeApp(int &argc, char **argv) {
  // The report lays its text out with Qt's fonts, which need a GUI
  // application; it never shows a window, so it needs no display either.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  return new QGuiApplication(argc, argv);
}

TCX_REPORT_EXPORT bool TcxReportWritePdf(const QString &path, const QString &html,
                                         const QString &header, QString *detail) {
  return WriteReportPdf(path, html, header, detail);
}
