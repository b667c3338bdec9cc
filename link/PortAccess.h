#pragma once

#include <QSerialPort>
#include <QString>

// Why a port did not open, for the line after "Unable to open COM port.": the
// port's name and the system's reason, and on Linux, when the user lacks the
// right to the device, how to get it.
QString PortOpenReason(const QString &port, const QSerialPort &serial);
