/*
 * Declares the byte line for a serial device, mostly thin forwards to one QSerialPort, so the
 * port's own state answers whether it is open and what is waiting.
 */
#pragma once

#include "link/ByteLine.h"

#include <QSerialPort>

// A serial device, opened exclusively at 8N1 without flow control.
class CSerialLine : public CByteLine {
  Q_OBJECT
public:
  explicit CSerialLine(QObject *parent = nullptr);

  bool Open(const QString &name, qint32 baud) override;
  QString OpenError() const override { return m_openError; }
  void Close() override;
  bool IsOpen() const override { return m_port.isOpen(); }
  bool SetBaud(qint32 baud) override { return m_port.setBaudRate(baud); }
  void DropInput() override;
  QByteArray ReadAll() override { return m_port.readAll(); }
  bool Write(const QByteArray &bytes) override;
  qint64 BytesToWrite() const override { return m_port.bytesToWrite(); }

private:
  QSerialPort m_port;
  // Emptied at the start of each Open, so it describes the latest attempt only.
  QString m_openError;
};
