#pragma once

#include "CliFramework.h"

// The commands of the command-line tool; CliTable.cpp lists them with their
// options and help.
int CliNew(const CCliArgs &args);
int CliWords(const CCliArgs &args);
int CliRead(const CCliArgs &args);
int CliWrite(const CCliArgs &args);
int CliStatus(const CCliArgs &args);
int CliSetTime(const CCliArgs &args);
int CliCommand(const CCliArgs &args);
int CliShow(const CCliArgs &args);
int CliSet(const CCliArgs &args);
int CliDiff(const CCliArgs &args);
int CliExport(const CCliArgs &args);
int CliImport(const CCliArgs &args);
int CliReport(const CCliArgs &args);

class CTR46Comm2;
// --trace FILE: saves what went over the line during the command's last
// terminal operation. False, after saying why, when it could not be saved.
bool SaveTraceIfAsked(const CCliArgs &args, const CTR46Comm2 &comm);
