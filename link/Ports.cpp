#include "link/Ports.h"

#include "link/NetPort.h"
#include "resources/Strings.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <utility>

bool CanOpenPort(const QString &port) {
  if (port.isEmpty() || IsNetPort(port))
    return false;
  QSerialPort serial;
  serial.setPortName(port);
  // Qt opens serial devices exclusively, so a port held by another program fails here.
  if (!serial.open(QIODevice::ReadWrite))
    return false;
  serial.close();
  return true;
}

QStringList AvailablePorts() {
  QStringList ports;
  for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
    // "COM3", not the device path "\\.\COM3", so the COM number can be shown.
    const QString port = info.portName();
#else
    const QString port = info.systemLocation();
#endif
    if (CanOpenPort(port))
      ports << port;
  }
  // Numbers sort by value, so COM10 follows COM9 and ttyUSB10 follows ttyUSB9.
  auto key = [](const QString &port) {
    qsizetype digits = port.size();
    while (digits > 0 && port[digits - 1].isDigit())
      --digits;
    return std::pair(port.left(digits), port.mid(digits).toLongLong());
  };
  std::sort(ports.begin(), ports.end(),
            [&](const QString &a, const QString &b) { return key(a) < key(b); });
  ports.removeDuplicates();
  return ports;
}

QString PortDisplayName(const QString &port) {
  if (IsNetPort(port))
    return NetPortShortName(port);
#ifdef Q_OS_WIN
  if (port.startsWith(QLatin1StringView("COM"), Qt::CaseInsensitive))
    return Str(40050).replace(QLatin1StringView("%d"), QString::number(port.mid(3).toInt()));
#endif
  // The device's name below /dev ("ttyUSB0", "pts/3"): a pseudo-terminal's bare
  // number would say nothing.
  const QLatin1StringView dev("/dev/");
  if (port.startsWith(dev) && port.size() > dev.size())
    return port.mid(dev.size());
  return port;
}
