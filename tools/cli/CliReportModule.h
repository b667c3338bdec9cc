#pragma once

#include "tools/clirender/ReportModuleApi.h"

#include <QString>

// The report module as the tool loads it: only for `report`, before the
// application exists, since the module makes that application.

struct SCliReportModule {
  TcxReportMakeAppFn makeApp = nullptr;
  TcxReportWritePdfFn writePdf = nullptr;
  QString error; // why the module is not there, when it is not
};

// Loads the module from the tool's folder, else from the editor's program
// folder beside it (an installed system); `argv0` is the program's path as
// started. The result is kept for CliReportModule().
const SCliReportModule &LoadCliReportModule(const char *argv0);
// What LoadCliReportModule() found; an error when it was not called.
const SCliReportModule &CliReportModule();
