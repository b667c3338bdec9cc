#pragma once

#include <QString>

class CSimTerminal;
struct SSimOptions;

// Serves requests on `fd` until SIGINT, SIGTERM, "quit" on standard input, an
// idle time-out or a line error. Replies go out when the line would carry them.
// `speedFd` is where the line's speed is read for --strict-baud (the slave of a
// pseudo-terminal); -1: `fd` itself.
void ServeSimLine(CSimTerminal &sim, const SSimOptions &options, int fd, int speedFd = -1);

// A line of the -v report on standard error.
void SimSay(const SSimOptions &options, const QString &text);
