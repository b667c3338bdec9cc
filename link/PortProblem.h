#pragma once

#include <QString>

// Why `port` does not open exclusively for reading and writing right now, in
// the words of PortOpenReason (the system's reason and, for a missing right,
// the group to join); empty when it opens (it is closed again at once).
QString PortOpenProblem(const QString &port);
