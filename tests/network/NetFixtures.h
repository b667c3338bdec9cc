#pragma once

#include "SimProcess.h"
#include "sim/CSimTerminal.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

// A terminal behind a TCP port in the test's own thread, with the faults of a
// network: replies held back, or the connection closed after some requests.
class CNetFaultServer : public QObject {
  Q_OBJECT
public:
  CNetFaultServer();
  bool Listen();
  QString Port() const;
  CSimTerminal &Terminal() { return m_sim; }
  // Each reply goes out this long after its request.
  void SetDelayMs(int ms) { m_delayMs = ms; }
  // The connection is closed instead of answering request `n` (from 1).
  void SetCloseAt(int n) { m_closeAt = n; }
  int Requests() const { return m_requests; }

private:
  void Receive();
  void Send(const QList<CSimTerminal::SReply> &replies);

  QTcpServer m_server;
  QPointer<QTcpSocket> m_client;
  CSimTerminal m_sim;
  QElapsedTimer m_clock;
  int m_delayMs = 0;
  int m_closeAt = -1;
  int m_requests = 0;
};

// Debian's ser2net in front of a device, on the loopback address, from a
// configuration file written here. Kills it when destroyed.
class CSer2Net {
public:
  ~CSer2Net();
  static QString Program();
  // raw or rfc2217; false with Error() when it did not come up.
  bool Start(const QString &device, bool rfc2217);
  QString Port() const { return m_port; }
  QString Error() const { return m_error; }
  void Kill();

private:
  QTemporaryDir m_dir;
  QProcess m_process;
  QString m_port;
  QString m_error;
};

// The simulator and the network port in front of it, by the route's name:
// "ser2net raw", "ser2net rfc2217" (Debian's ser2net in front of the
// simulator's pseudo-terminal), "sim raw", "sim rfc2217" (its own port).
struct SNetRoute {
  CSimProcess sim;
  CSer2Net server;
  QString port;

  static QStringList Names();
  // False when the route needs ser2net and it is not installed.
  static bool Available(const QString &route);
  bool Start(const QString &route, QStringList simArgs);
  QString Error() const { return sim.ErrorText() + server.Error(); }
};

// A port of the loopback address that nothing listens on right now.
quint16 FreeLoopbackPort();
