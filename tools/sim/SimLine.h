#pragma once

#include <QByteArray>
#include <QString>

// The line the simulator serves: a serial device, or a new pseudo-terminal
// whose slave side is held open.
struct SSimLine {
  int fd = -1;
  int heldSlave = -1;
  QByteArray devicePath; // what the editor connects to
};

// Opens `device`, or a new pseudo-terminal when it is empty, raw and
// non-blocking. False after saying why on standard error.
bool OpenSimLine(const QString &device, SSimLine *line);
void CloseSimLine(SSimLine *line);
