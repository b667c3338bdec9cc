#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QList>

#include <memory>

class QCommandLineParser;
class QThread;

// The simulator behind a TCP port, as a device server would put it on the
// network: one client at a time gets the terminal's line, raw or as Telnet
// with Com Port Control. The terminal keeps its pseudo-terminal; the listener
// carries the bytes between it and the client in a thread of its own.
class CSimListener {
public:
  ~CSimListener();

  static QList<QCommandLineOption> Options();
  // Starts listening when --listen was given; prints the port's name
  // ("tcp://127.0.0.1:PORT") on standard output. Null without --listen and on
  // failure, which is reported on standard error (*failed then true).
  static std::unique_ptr<CSimListener> Start(const QCommandLineParser &parser,
                                             const QByteArray &device, qint32 baud, bool *failed);

private:
  CSimListener() = default;
  QThread *m_thread = nullptr;
};
