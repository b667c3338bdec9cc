#pragma once

#include <QString>
#include <QtGlobal>

class QCoreApplication;

// The interface between tcx4611-cli and its report module, the library that
// brings Qt Gui and the report's layout on sheets. Only `report` loads it, so
// every other command starts as a Qt Core program. The tool checks the
// module's version before it calls anything else: a change of these types, of
// the names or of what the calls do takes a new version number.

inline constexpr int kReportModuleVersion = 1;

// "TcxReportModuleVersion": the kReportModuleVersion the module was built with.
using TcxReportVersionFn = int (*)();
inline constexpr char kReportVersionSymbol[] = "TcxReportModuleVersion";

// "TcxReportMakeApp": the application the layout needs (a Qt Gui one, on the
// offscreen platform unless QT_QPA_PLATFORM names another). The caller owns it
// and must delete it before the module goes.
using TcxReportMakeAppFn = QCoreApplication *(*)(int &argc, char **argv);
inline constexpr char kReportMakeAppSymbol[] = "TcxReportMakeApp";

// "TcxReportWritePdf": the report's HTML laid out on A4 sheets under `header`,
// written atomically as a PDF at `path`; false with `detail` set on failure.
using TcxReportWritePdfFn = bool (*)(const QString &path, const QString &html,
                                     const QString &header, QString *detail);
inline constexpr char kReportWritePdfSymbol[] = "TcxReportWritePdf";

// The module's fixed file name, in the tool's folder or the editor's program
// folder.
inline QString ReportModuleFileName() {
#if defined(Q_OS_WIN)
  return QStringLiteral("tcx_clireport.dll");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("tcx_clireport.dylib");
#else
  return QStringLiteral("tcx_clireport.so");
#endif
}
