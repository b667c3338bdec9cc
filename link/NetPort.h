#pragma once

#include "link/ByteLine.h"
#include "link/Rfc2217.h"

#include <QTcpSocket>

#include <functional>
#include <memory>
#include <optional>

// Network ports: "tcp://HOST:PORT" carries the bytes raw over the device
// server's own line settings; "rfc2217://HOST:PORT" speaks Telnet with Com Port
// Control and sets the far line to the baud rate and 8N1.
struct SNetPort {
  bool rfc2217 = false;
  QString host;
  quint16 port = 0;
  // "HOST:PORT", as messages name it.
  QString Address() const;
};

// Whether the name is meant as a network port (by its scheme), well formed or not.
bool IsNetPort(const QString &name);
std::optional<SNetPort> ParseNetPort(const QString &name);
// The status panel's short form: the host's first label and the port.
QString NetPortShortName(const QString &name);

// The time a network port adds to each reply's limit, from the round trip
// measured at connect: a base for the device server's own buffering and the
// network stack's delayed acknowledgements, plus four round trips, bounded.
constexpr int kNetMarginBaseMs = 250;
constexpr int kNetMarginMaxMs = 2000;
int NetMarginMs(int roundTripMs);
// The quiet inside a frame that a network port tolerates beyond the byte
// times: this base plus two round trips, at most the margin.
constexpr int kNetQuietBaseMs = 100;
// After a whole version-1 answer, bytes right behind it come in the same piece
// or within the device server's gathering wait (ser2net: up to 20 ms).
constexpr int kNetAnswerQuietMs = 25;
// How long a connect and the line settings may take.
constexpr int kNetConnectLimitMs = 5000;

class CNetLine : public CByteLine {
  Q_OBJECT
public:
  explicit CNetLine(QObject *parent = nullptr);
  ~CNetLine() override;

  bool Open(const QString &name, qint32 baud) override;
  QString OpenError() const override { return m_openError; }
  void Close() override;
  bool IsOpen() const override;
  bool SetBaud(qint32 baud) override;
  void DropInput() override;
  QByteArray ReadAll() override;
  bool Write(const QByteArray &bytes) override;
  qint64 BytesToWrite() const override { return m_socket ? m_socket->bytesToWrite() : 0; }
  int MarginMs() const override { return m_marginMs; }
  qint64 QuietUs() const override { return m_quietUs; }
  qint64 AnswerQuietUs() const override { return qint64(kNetAnswerQuietMs) * 1000; }
  QString FailReason() const override { return m_failReason; }

  int RoundTripMs() const { return m_roundTripMs; }

private:
  // Waits in a local loop until done() holds, the socket fails or the limit
  // passes; true when done() held.
  bool WaitFor(const std::function<bool()> &done, int limitMs);
  void Receive();
  // Takes what the socket holds into m_in, answering Telnet commands.
  void Drain(bool notify);
  void Fail();

  std::unique_ptr<QTcpSocket> m_socket;
  std::optional<Rfc2217::CTelnet> m_telnet;
  SNetPort m_where;
  QByteArray m_in;
  QString m_openError;
  QString m_failReason;
  bool m_opening = false;
  int m_roundTripMs = 0;
  int m_marginMs = 0;
  qint64 m_quietUs = 0;
};
