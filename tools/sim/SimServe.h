#pragma once

#include <QString>

class CSimTerminal;
struct SSimOptions;

// Serves requests on `fd` until SIGINT, SIGTERM, "quit" on standard input, an
// idle time-out or a line error. Replies go out when the line would carry them.
void ServeSimLine(CSimTerminal &sim, const SSimOptions &options, int fd);

// A line of the -v report on standard error.
void SimSay(const SSimOptions &options, const QString &text);
