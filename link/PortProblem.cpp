/*
 * Tests a serial port by really opening it, and takes the reason from the same object whose open
 * failed.
 */
#include "link/PortProblem.h"

#include "link/PortAccess.h"

#include <QSerialPort>

QString PortOpenProblem(const QString &port) {
  if (port.isEmpty())
    return {};
  QSerialPort serial;
  serial.setPortName(port);
  if (serial.open(QIODevice::ReadWrite)) {
    serial.close();
    return {};
  }
  return PortOpenReason(port, serial);
}
