#include "CliReportModule.h"

#include "CliReportStringIds.h"
#include "resources/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

SCliReportModule &Module() {
  static SCliReportModule module{.error = Str(IDS_CLI_REPORT_MODULE_MISSING).arg(QString())};
  return module;
}

// The tool's own folder. There is no application yet to ask, so on Linux the
// kernel's link to the running program, else the path it was started by.
QString ToolFolder(const char *argv0) {
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  if (self.isSymLink())
    return QFileInfo(self.symLinkTarget()).absolutePath();
  return QFileInfo(QFile::decodeName(argv0)).absolutePath();
}

SCliReportModule Load(const QString &folder) {
  // Beside the tool in the build; in the editor's program folder, which the
  // package puts at ../lib/tcx4611 from the tool.
  QString path = QDir(folder).absoluteFilePath(ReportModuleFileName());
  if (!QFileInfo(path).isFile())
    path = QDir(folder).absoluteFilePath(QStringLiteral(TCX_CLI_PROGRAM_DIR "/") +
                                         ReportModuleFileName());
  const QString shown = QDir::toNativeSeparators(QDir::cleanPath(path));
  if (!QFileInfo(path).isFile())
    return {.error = Str(IDS_CLI_REPORT_MODULE_MISSING).arg(shown)};
  QLibrary library(path);
  if (!library.load())
    return {.error = Str(IDS_CLI_REPORT_MODULE_NOT_LOADED).arg(shown, library.errorString())};
  const auto version = reinterpret_cast<TcxReportVersionFn>(library.resolve(kReportVersionSymbol));
  // The version first: the other entry points may take other things in
  // another version.
  const int found = version ? version() : 0;
  SCliReportModule module;
  if (found == kReportModuleVersion) {
    module.makeApp = reinterpret_cast<TcxReportMakeAppFn>(library.resolve(kReportMakeAppSymbol));
    module.writePdf = reinterpret_cast<TcxReportWritePdfFn>(library.resolve(kReportWritePdfSymbol));
  }
  if (!module.makeApp || !module.writePdf) {
    library.unload();
    return {.error =
                Str(IDS_CLI_REPORT_MODULE_NOT_LOADED)
                    .arg(shown,
                         Str(IDS_CLI_REPORT_MODULE_VERSION).arg(found).arg(kReportModuleVersion))};
  }
  // Never unloaded: the application it made lives until the program ends.
  return module;
}

} // namespace

const SCliReportModule &LoadCliReportModule(const char *argv0) {
  Module() = Load(ToolFolder(argv0));
  return Module();
}

const SCliReportModule &CliReportModule() { return Module(); }
