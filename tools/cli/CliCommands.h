#pragma once

#include <QStringList>

// One command of the command-line tool: its arguments after the command name;
// returns the exit status.
struct SCliCommand {
  const char *name;
  const char *usage;
  int (*run)(const QStringList &args);
};

int CliNew(const QStringList &args);
int CliWords(const QStringList &args);
int CliRead(const QStringList &args);
int CliWrite(const QStringList &args);
int CliStatus(const QStringList &args);
int CliSetTime(const QStringList &args);
int CliCommand(const QStringList &args);
int CliShow(const QStringList &args);
int CliSet(const QStringList &args);
int CliDiff(const QStringList &args);
int CliExport(const QStringList &args);
int CliImport(const QStringList &args);

// Prints the editor's message for a failure to standard error.
void CliError(const QString &message);
void CliOut(const QString &line);
