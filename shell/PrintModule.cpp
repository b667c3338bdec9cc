#include "shell/PrintModule.h"

#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

QString g_folder;

// A module that loads but lacks an entry point; QLibrary gives no reason for
// a symbol it does not find.
SPrintModule LacksEntryPoint(QLibrary &library, const QString &shown, const char *symbol) {
  library.unload();
  return {.error = Str(IDS_PRINT_MODULE_NOT_LOADED)
                       .arg(shown, Str(IDS_PRINT_MODULE_NO_ENTRY).arg(QLatin1StringView(symbol)))};
}

} // namespace

SPrintModule LoadPrintModule(const QString &folder) {
  const QString path = QDir(folder).absoluteFilePath(PrintModuleFileName());
  const QString shown = QDir::toNativeSeparators(path);
  // Looked for first: for a file that is not there QLibrary would go on to
  // try other names.
  if (!QFileInfo(path).isFile())
    return {.error = Str(IDS_PRINT_MODULE_MISSING).arg(shown)};
  QLibrary library(path);
  if (!library.load())
    return {.error = Str(IDS_PRINT_MODULE_NOT_LOADED).arg(shown, library.errorString())};
  // The version first: the other entry point may take other things in
  // another version.
  const auto version = reinterpret_cast<TcxPrintVersionFn>(library.resolve(kPrintVersionSymbol));
  if (!version)
    return LacksEntryPoint(library, shown, kPrintVersionSymbol);
  if (const int found = version(); found != kPrintModuleVersion) {
    library.unload();
    return {.error = Str(IDS_PRINT_MODULE_VERSION).arg(shown).arg(found).arg(kPrintModuleVersion)};
  }
  const auto make = reinterpret_cast<TcxMakePreviewFn>(library.resolve(kMakePreviewSymbol));
  if (!make)
    return LacksEntryPoint(library, shown, kMakePreviewSymbol);
  return {.makePreview = make};
}

QString PrintModuleFolder() {
  return g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder;
}

void SetPrintModuleFolder(const QString &folder) { g_folder = folder; }
