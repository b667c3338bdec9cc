/*
 * Carries a byte line over a serial device. The constructor passes the port's read and write
 * signals straight on and turns its errors into Failed, while Open configures the device before
 * any bytes move. MakeByteLine picks between this class and CNetLine from the port name alone.
 */
#include "link/SerialLine.h"

#include "link/NetPort.h"
#include "link/PortAccess.h"

CSerialLine::CSerialLine(QObject *parent) : CByteLine(parent) {
  connect(&m_port, &QSerialPort::readyRead, this, &CByteLine::ReadyRead);
  connect(&m_port, &QSerialPort::bytesWritten, this, &CByteLine::BytesWritten);
  // Opening can raise an error too, so Failed may arrive before Open has returned false.
  connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError)
      emit Failed();
  });
}

bool CSerialLine::Open(const QString &name, qint32 baud) {
  m_openError.clear();
  m_port.setPortName(name);
  // Qt takes the port exclusively (lock file and TIOCEXCL on Unix, no sharing
  // on Windows), so a port held by another program fails here.
  if (!m_port.open(QIODevice::ReadWrite)) {
    m_openError = PortOpenReason(name, m_port);
    return false;
  }
  const bool configured = m_port.setBaudRate(baud) && m_port.setDataBits(QSerialPort::Data8) &&
                          m_port.setParity(QSerialPort::NoParity) &&
                          m_port.setStopBits(QSerialPort::OneStop) &&
                          m_port.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured) {
    // The reason is taken from the port before it is closed, while the failed setting is still its
    // last error.
    m_openError = PortOpenReason(name, m_port);
    m_port.close();
    return false;
  }
  m_port.clear();
  return true;
}

void CSerialLine::Close() {
  if (m_port.isOpen())
    m_port.close();
}

void CSerialLine::DropInput() {
  if (m_port.isOpen())
    m_port.clear(QSerialPort::Input);
}

bool CSerialLine::Write(const QByteArray &bytes) {
  // True means that all bytes were queued, not that they have left the port. An empty array gives
  // false.
  return !bytes.isEmpty() && m_port.write(bytes) == bytes.size();
}

CByteLine *MakeByteLine(const QString &name, QObject *parent) {
  if (IsNetPort(name))
    return new CNetLine(parent);
  return new CSerialLine(parent);
}
