/*
 * Carries bytes between the terminal's device and one TCP client, raw or through a Telnet decoder.
 * Parse fills the settings; Start opens the device, binds the port and prints its name in the
 * caller's thread, then hands the bridge to a thread of its own. From there the bridge runs on
 * that thread's events: a new connection, client data, device data. Destroying the listener stops
 * the thread, and the bridge goes with it.
 */
#include "SimListen.h"

#include "link/Rfc2217.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <optional>

namespace {

const QString kListen = QStringLiteral("listen");
const QString kAddress = QStringLiteral("listen-address");
const QString kMode = QStringLiteral("listen-mode");

// Lives in the listener's thread: the server, the client and the device.
class CBridge : public QObject {
public:
  // Takes ownership of the descriptor, which the destructor closes; a copy would close it a second
  // time.
  CBridge(int fd, bool rfc2217, qint32 baud) : m_fd(fd), m_rfc2217(rfc2217), m_baud(baud) {}
  CBridge(const CBridge &) = delete;
  CBridge &operator=(const CBridge &) = delete;
  ~CBridge() override { ::close(m_fd); }

  bool Listen(const QHostAddress &address, quint16 port) {
    connect(&m_server, &QTcpServer::newConnection, this, &CBridge::Accept);
    // Created as a child of the bridge, so that moveToThread later moves the notifier along with
    // it.
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CBridge::FromDevice);
    return m_server.listen(address, port);
  }
  QTcpServer &Server() { return m_server; }

private:
  void Accept() {
    while (QTcpSocket *next = m_server.nextPendingConnection()) {
      // The line has one user: a new client takes it from the last one, which
      // may not have noticed yet that its session ended (a program that
      // closed and opens again at once, a laptop that slept).
      if (m_client) {
        // abort() can emit disconnected at once. Were the handler below still connected, it would
        // set m_client to null before the deleteLater that follows.
        m_client->disconnect(this);
        m_client->abort();
        m_client->deleteLater();
      }
      m_client = next;
      // Each client starts with a fresh decoder, so a speed the last one requested does not carry
      // over. In raw mode it stays empty, which the other methods take as no Telnet.
      m_telnet.reset();
      if (m_rfc2217)
        m_telnet.emplace(true);
      next->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      connect(next, &QTcpSocket::readyRead, this, &CBridge::FromClient);
      connect(next, &QTcpSocket::disconnected, this, [this, next] {
        if (m_client == next)
          m_client = nullptr;
        next->deleteLater();
      });
    }
  }

  // A client that set another speed than the terminal's hears nothing of it,
  // and the terminal nothing of the client.
  bool SpeedsMatch() const {
    // With the terminal at 9600, a client that requested 19200 is cut off in both directions; a
    // negative value counts as no request.
    return !m_telnet || m_telnet->RequestedBaud() < 0 || m_telnet->RequestedBaud() == m_baud;
  }

  void FromClient() {
    if (!m_client)
      return;
    QByteArray bytes = m_client->readAll();
    if (m_telnet) {
      QByteArray answer;
      bytes = m_telnet->Decode(bytes, &answer);
      // Telnet answers go out even while the speeds differ, so the client can still negotiate its
      // way back to the right one.
      if (!answer.isEmpty())
        m_client->write(answer);
    }
    if (!bytes.isEmpty() && SpeedsMatch() &&
        ::write(m_fd, bytes.constData(), size_t(bytes.size())) < 0)
      std::fprintf(stderr, "sim: listener: %s\n", std::strerror(errno));
  }

  void FromDevice() {
    char buffer[512];
    // Read before looking for a client: unread bytes would keep the notifier firing. What does not
    // fit the buffer raises it again.
    const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
    if (got <= 0 || !m_client || !SpeedsMatch())
      return; // nobody listening: the bytes are lost as on an unplugged line
    const QByteArrayView bytes(buffer, got);
    m_client->write(m_telnet ? Rfc2217::Escape(bytes) : bytes.toByteArray());
  }

  int m_fd;
  bool m_rfc2217;
  qint32 m_baud;
  // Parented so that it changes threads with the bridge; as a member it is destroyed, and leaves
  // the child list, before QObject deletes its children.
  QTcpServer m_server{this};
  QSocketNotifier *m_notifier = nullptr;
  QPointer<QTcpSocket> m_client;
  std::optional<Rfc2217::CTelnet> m_telnet;
};

} // namespace

QList<QCommandLineOption> CSimListener::Options() {
  return {
      {kListen,
       QStringLiteral("Serve the terminal on this TCP port as well (0 picks a free one); its "
                      "name is printed on the second line."),
       QStringLiteral("port")},
      {kAddress, QStringLiteral("Address to listen on (default 127.0.0.1, this computer only)."),
       QStringLiteral("address"), QStringLiteral("127.0.0.1")},
      {kMode, QStringLiteral("raw or rfc2217 (Telnet with Com Port Control; default raw)."),
       QStringLiteral("mode"), QStringLiteral("raw")},
  };
}

bool CSimListener::Parse(const QCommandLineParser &parser, SSimListen *listen) {
  auto fail = [](const char *what) {
    std::fprintf(stderr, "tcx4611-sim: %s\n", what);
    return false;
  };
  // Without --listen the port stays at -1, which makes Start do nothing, and the other two options
  // are not looked at.
  if (!parser.isSet(kListen))
    return true;
  if (parser.isSet(QStringLiteral("device")))
    return fail("--listen serves the pseudo-terminal, not a --device");
  bool good = false;
  const uint port = parser.value(kListen).toUInt(&good);
  if (!good || port > 65535)
    return fail("bad value for --listen");
  // Takes numeric addresses; a host name is not resolved and gives a null address.
  listen->address = QHostAddress(parser.value(kAddress));
  if (listen->address.isNull())
    return fail("bad value for --listen-address");
  const QString mode = parser.value(kMode);
  if (mode != u"raw" && mode != u"rfc2217")
    return fail("bad value for --listen-mode");
  listen->port = int(port);
  listen->rfc2217 = mode == u"rfc2217";
  return true;
}

std::unique_ptr<CSimListener>
CSimListener::Start(const SSimListen &listen, const QByteArray &device, qint32 baud, bool *failed) {
  *failed = false;
  if (listen.port < 0)
    return nullptr;
  // Returns a plain nullptr, which converts to the unique_ptr at each return.
  auto fail = [&](const char *what) {
    std::fprintf(stderr, "tcx4611-sim: %s\n", what);
    *failed = true;
    return nullptr;
  };
  const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return fail("the listener cannot open the terminal's device");
  termios t{};
  if (tcgetattr(fd, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
  }
  std::unique_ptr<CSimListener> listener(new CSimListener);
  listener->m_thread = new QThread;
  auto *bridge = new CBridge(fd, listen.rfc2217, baud);
  // Bound before the thread starts, so that a failure can be returned from here and the port is
  // known for printing.
  if (!bridge->Listen(listen.address, quint16(listen.port))) {
    std::fprintf(stderr, "tcx4611-sim: listen: %s\n", qPrintable(bridge->Server().errorString()));
    delete bridge;
    delete listener->m_thread;
    // The destructor skips a null thread; otherwise it would touch the one just deleted.
    listener->m_thread = nullptr;
    *failed = true;
    return nullptr;
  }
  const QHostAddress &address = listen.address;
  // An IPv6 address needs brackets to keep its colons apart from the port's: [::1]:4000.
  const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                           ? u'[' + address.toString() + u']'
                           : address.toString();
  // serverPort() gives the port really bound, which matters when 0 was asked for.
  std::printf("%s://%s:%u\n", listen.rfc2217 ? "rfc2217" : "tcp", qPrintable(host),
              bridge->Server().serverPort());
  // Standard output to a pipe is buffered, and a program waiting for the name would not see it
  // yet.
  std::fflush(stdout);
  bridge->moveToThread(listener->m_thread);
  // The deferred delete is carried out as the thread finishes, so the sockets and the notifier die
  // in the thread they live in.
  QObject::connect(listener->m_thread, &QThread::finished, bridge, &QObject::deleteLater);
  listener->m_thread->start();
  return listener;
}

CSimListener::~CSimListener() {
  if (!m_thread)
    return;
  // Ends the event loop, then waits until the bridge is gone; a QThread must not be deleted while
  // it runs.
  m_thread->quit();
  m_thread->wait();
  delete m_thread;
}
