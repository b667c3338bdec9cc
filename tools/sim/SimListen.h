#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QHostAddress>
#include <QList>

#include <memory>

class QCommandLineParser;
class QThread;

// The simulator behind a TCP port, as a device server would put it on the
// network: one client at a time gets the terminal's line, raw or as Telnet
// with Com Port Control. The terminal keeps its pseudo-terminal; the listener
// carries the bytes between it and the client in a thread of its own.
struct SSimListen {
  int port = -1; // -1: no listening; 0: a free port
  QHostAddress address = QHostAddress(QHostAddress::LocalHost);
  bool rfc2217 = false;
};

class CSimListener {
public:
  ~CSimListener();

  static QList<QCommandLineOption> Options();
  // Takes --listen, --listen-address and --listen-mode; false after saying
  // why on standard error.
  static bool Parse(const QCommandLineParser &parser, SSimListen *listen);
  // Starts listening when asked to; prints the port's name
  // ("tcp://127.0.0.1:PORT") on standard output. Null when not asked and on
  // failure, which is reported on standard error (*failed then true).
  static std::unique_ptr<CSimListener> Start(const SSimListen &listen, const QByteArray &device,
                                             qint32 baud, bool *failed);

private:
  CSimListener() = default;
  QThread *m_thread = nullptr;
};
