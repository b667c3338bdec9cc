#pragma once

#include <QString>
#include <QStringList>

// Serial ports by their system names: "COM3" on Windows, a device path such as
// "/dev/ttyUSB0" elsewhere.

// The ports the system reports that can be opened exclusively right now,
// sorted as the Communication dialog lists them.
QStringList AvailablePorts();

// True when the serial port `port` opens exclusively for reading and writing
// (and is closed again at once); false for a network port, which is not tried.
bool CanOpenPort(const QString &port);

// What the status panel and the prompts show for a port: "COM 3" on Windows
// (the port number), the device name elsewhere, a network port's host (its
// first label) and port; empty for none.
QString PortDisplayName(const QString &port);
