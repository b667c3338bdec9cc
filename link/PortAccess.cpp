#include "link/PortAccess.h"

#include "link/LinkStringIds.h"
#include "resources/Strings.h"

#include <QSerialPortInfo>

#ifdef Q_OS_LINUX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

QString DevicePath(const QString &port) {
  const QString location = QSerialPortInfo(port).systemLocation();
  if (!location.isEmpty())
    return location;
  return port.startsWith(u'/') ? port : QStringLiteral("/dev/") + port;
}

// The hint when the device exists but this user may not open it; empty when
// access is not what failed (a lock held by another program, no such device).
QString AccessHint(const QString &device) {
#ifdef Q_OS_LINUX
  const QByteArray path = device.toLocal8Bit();
  struct stat st {};
  if (::stat(path.constData(), &st) != 0)
    return {};
  if (::access(path.constData(), R_OK | W_OK) == 0 || errno != EACCES)
    return {};
  const group *owner = ::getgrgid(st.st_gid);
  const QString name = owner ? QString::fromLocal8Bit(owner->gr_name) : QString::number(st.st_gid);
  return Str(IDS_PORT_ACCESS_HINT).arg(device, name);
#else
  Q_UNUSED(device);
  return {};
#endif
}

} // namespace

QString PortOpenReason(const QString &port, const QSerialPort &serial) {
  if (port.isEmpty())
    return {};
  const QString device = DevicePath(port);
  QString reason = Str(IDS_PORT_REASON).arg(port, serial.errorString());
  if (serial.error() == QSerialPort::PermissionError) {
    const QString hint = AccessHint(device);
    if (!hint.isEmpty())
      reason += u'\n' + hint;
  }
  return reason;
}
