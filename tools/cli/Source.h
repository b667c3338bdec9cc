#pragma once

#include <QString>
#include <QStringList>

class CCnfDoc;

// A configuration named on the command line: a file, or "port:P" for the
// terminal on port P, read through the same transfer as the editor's.
inline constexpr const char *kPortPrefix = "port:";

bool IsTerminalSource(const QString &source);
QString SourcePort(const QString &source);

class CCliArgs;

// Whether `port` may name a serial device: not empty, and not a file that is
// something else (a configuration file given by mistake). Prints why not.
bool CheckPortName(const QString &port);

// Loads `source` into `doc`: a terminal is read into a new configuration with
// the progress bar on a terminal, with the link options of `args`. Prints why
// and returns false on failure.
bool LoadSource(const QString &source, const CCliArgs &args, CCnfDoc &doc);

// A short name of the source for headings: the file's name or "port P".
QString SourceTitle(const QString &source);
