#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The bytes under the serial component: a serial device or a network port. The
// protocol above it sees only bytes, a failure, and the extra time the line
// needs beyond the byte times.
class CByteLine : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // Opens the line at this speed; false with OpenError() set when it does not.
  virtual bool Open(const QString &name, qint32 baud) = 0;
  virtual QString OpenError() const = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool SetBaud(qint32 baud) = 0;
  // Drops the bytes received and not yet read.
  virtual void DropInput() = 0;
  virtual QByteArray ReadAll() = 0;
  virtual bool Write(const QByteArray &bytes) = 0;
  // Bytes written and not yet handed on to the device or the network.
  virtual qint64 BytesToWrite() const = 0;
  // Milliseconds added to each reply's time limit, and microseconds of quiet
  // inside a frame that the line may add, for a link with delay of its own.
  virtual int MarginMs() const { return 0; }
  virtual qint64 QuietUs() const { return 0; }
  // Microseconds added to the quiet after a version-1 answer before it is taken.
  virtual qint64 AnswerQuietUs() const { return 0; }
  // Why the line failed after it opened, in the user's words; empty while it works.
  virtual QString FailReason() const { return {}; }

signals:
  void ReadyRead();
  void BytesWritten(qint64 bytes);
  // The line can carry nothing more.
  void Failed();
};

// A serial device or a network port, by its name.
CByteLine *MakeByteLine(const QString &name, QObject *parent);
