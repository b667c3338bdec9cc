/*
 * Runs a byte line over a TCP connection to a device server, either raw or through Telnet with Com
 * Port Control. Open connects, times the round trip and derives the reply margins from it. After
 * that, socket signals drive Receive and Fail, and incoming bytes gather in m_in until ReadAll or
 * DropInput takes them. The first failure is kept in m_failReason, and the line counts as closed
 * from then until a new Open. Open blocks in a local event loop, so other events are handled
 * meanwhile.
 */
#include "link/NetPort.h"

#include "link/LinkStringIds.h"
#include "resources/Strings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>
#include <QUrl>

namespace {

const QLatin1StringView kTcp("tcp");
const QLatin1StringView kRfc2217("rfc2217");

} // namespace

QString SNetPort::Address() const {
  // An IPv6 host holds colons itself; the brackets keep them apart from the one before the port.
  return (host.contains(u':') ? u'[' + host + u']' : host) + u':' + QString::number(port);
}

bool IsNetPort(const QString &name) {
  return name.startsWith(kTcp + QLatin1StringView("://"), Qt::CaseInsensitive) ||
         name.startsWith(kRfc2217 + QLatin1StringView("://"), Qt::CaseInsensitive);
}

std::optional<SNetPort> ParseNetPort(const QString &name) {
  if (!IsNetPort(name))
    return std::nullopt;
  const QUrl url(name.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The port must be written out, as url.port() is -1 without one. User info, a query, a fragment
  // or a path beyond a single slash refuse the name.
  if (!url.isValid() || url.host().isEmpty() || url.port() < 1 || !url.userInfo().isEmpty() ||
      !(url.path().isEmpty() || url.path() == u"/") || url.hasQuery() || url.hasFragment())
    return std::nullopt;
  return SNetPort{.rfc2217 = scheme == kRfc2217, .host = url.host(), .port = quint16(url.port())};
}

// Host a.b.c with port 4000 gives a:4000; a name that does not parse comes back unchanged.
QString NetPortShortName(const QString &name) {
  const std::optional<SNetPort> where = ParseNetPort(name);
  if (!where)
    return name;
  QString host = where->host;
  // A name's first label says which device server; an address is kept whole.
  if (QHostAddress(host).isNull() && host.contains(u'.'))
    host = host.section(u'.', 0, 0);
  return SNetPort{.rfc2217 = where->rfc2217, .host = host, .port = where->port}.Address();
}

int NetMarginMs(int roundTripMs) {
  // A round trip of 50 ms gives 250 + 4 * 50 = 450 ms; from 438 ms on the upper bound of 2000
  // holds. A negative time counts as 0.
  return qBound(kNetMarginBaseMs, kNetMarginBaseMs + 4 * qMax(0, roundTripMs), kNetMarginMaxMs);
}

CNetLine::CNetLine(QObject *parent) : CByteLine(parent) {}

CNetLine::~CNetLine() { Close(); }

bool CNetLine::WaitFor(const std::function<bool()> &done, int limitMs) {
  if (done())
    return true;
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  auto check = [&] {
    if (done() || !m_socket || m_socket->state() == QAbstractSocket::UnconnectedState)
      loop.quit();
  };
  // The loop is the context of these connections, so they end with it when this returns. The
  // socket must exist by now.
  connect(m_socket.get(), &QTcpSocket::connected, &loop, check);
  // Queued, so that done() is asked after directly connected slots such as Receive have taken the
  // bytes in.
  connect(m_socket.get(), &QTcpSocket::readyRead, &loop, check, Qt::QueuedConnection);
  connect(m_socket.get(), &QTcpSocket::errorOccurred, &loop, [&] { loop.quit(); });
  connect(m_socket.get(), &QTcpSocket::disconnected, &loop, [&] { loop.quit(); });
  connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(limitMs);
  // Clicks and keys are held back, so they cannot start another command in the middle of this
  // wait.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // Asked once more, so a condition met just as the limit passed still counts.
  return done();
}

bool CNetLine::Open(const QString &name, qint32 baud) {
  Close();
  m_openError.clear();
  m_failReason.clear();
  const std::optional<SNetPort> where = ParseNetPort(name);
  if (!where) {
    m_openError = Str(IDS_NET_BAD_NAME).arg(name);
    return false;
  }
  m_where = *where;
  m_socket = std::make_unique<QTcpSocket>();
  // While this is set, Drain emits no ReadyRead, and listeners see nothing of the handshake.
  m_opening = true;
  QElapsedTimer clock;
  clock.start();
  qint64 lookedUpMs = 0;
  // The lambda writes to locals of this call, so the connection has to be cut on both ways out
  // below.
  const QMetaObject::Connection lookup =
      connect(m_socket.get(), &QTcpSocket::hostFound, this, [&] { lookedUpMs = clock.elapsed(); });
  m_socket->connectToHost(m_where.host, m_where.port);
  const bool connected = WaitFor(
      [&] { return m_socket->state() == QAbstractSocket::ConnectedState; }, kNetConnectLimitMs);
  // Close leaves m_openError alone, so the caller can still read the reason after the socket is
  // gone.
  auto failOpen = [&](const QString &reason) {
    m_openError = Str(IDS_NET_REASON).arg(m_where.Address(), reason);
    m_opening = false;
    Close();
    return false;
  };
  if (!connected) {
    disconnect(lookup);
    // An unconnected socket gave up by itself and knows why; otherwise the limit of 5000 ms ran
    // out, shown as 5.
    return failOpen(m_socket->state() == QAbstractSocket::UnconnectedState
                        ? m_socket->errorString()
                        : Str(IDS_NET_NO_ANSWER).arg(kNetConnectLimitMs / 1000));
  }
  disconnect(lookup);
  // The handshake after the name lookup is one round trip.
  m_roundTripMs = int(clock.elapsed() - lookedUpMs);
  m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  // Connected only now, so a failed connect is reported through m_openError and not through Fail.
  connect(m_socket.get(), &QTcpSocket::readyRead, this, &CNetLine::Receive);
  connect(m_socket.get(), &QTcpSocket::bytesWritten, this, &CByteLine::BytesWritten);
  connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &CNetLine::Fail);
  connect(m_socket.get(), &QTcpSocket::disconnected, this, &CNetLine::Fail);

  if (m_where.rfc2217) {
    m_telnet.emplace(false);
    QElapsedTimer settings;
    settings.start();
    m_socket->write(Rfc2217::CTelnet::ClientGreeting() + Rfc2217::CTelnet::LineSettings(baud));
    // The far side's answer to the baud rate says the line is set.
    const bool answered =
        WaitFor([&] { return m_telnet->ServerBaud() >= 0 || m_telnet->ComPortRefused(); },
                kNetConnectLimitMs);
    if (m_socket->state() != QAbstractSocket::ConnectedState || !m_failReason.isEmpty())
      return failOpen(m_socket->errorString());
    if (!answered || m_telnet->ComPortRefused())
      return failOpen(Str(IDS_NET_NO_COM_PORT));
    // The longer time counts, since this one also covers the far side's own handling of the
    // settings.
    m_roundTripMs = qMax(m_roundTripMs, int(settings.elapsed()));
  }
  // A round trip of 50 ms gives a margin of 450 ms and a quiet of 100 + 2 * 50 = 200 ms, stored as
  // 200000 microseconds.
  m_marginMs = NetMarginMs(m_roundTripMs);
  // A frame may arrive in pieces with gaps between them: a device server sends
  // what it gathered after a wait of its own, and its next piece may wait for
  // the acknowledgement of the last one, which a receiver may hold back.
  m_quietUs = qint64(qMin(m_marginMs, kNetQuietBaseMs + 2 * m_roundTripMs)) * 1000;
  m_in.clear();
  m_opening = false;
  return true;
}

void CNetLine::Close() {
  if (!m_socket)
    return;
  // Cut off first, because abort emits disconnected, and Fail would report a loss for a close that
  // was asked for.
  m_socket->disconnect(this);
  m_socket->abort();
  m_socket.reset();
  m_telnet.reset();
  m_in.clear();
}

bool CNetLine::IsOpen() const {
  return m_socket && m_failReason.isEmpty() && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool CNetLine::SetBaud(qint32 baud) {
  if (!IsOpen())
    return false;
  // A raw port runs at the device server's own settings.
  if (!m_telnet)
    return true;
  const QByteArray settings = Rfc2217::CTelnet::LineSettings(baud);
  // True means the socket took the whole request; unlike Open, this does not wait for the far
  // side's answer.
  return m_socket->write(settings) == settings.size();
}

void CNetLine::Receive() { Drain(true); }

// ReadAll and DropInput pass false, so that fetching bytes does not signal the listener that is
// just taking them.
void CNetLine::Drain(bool notify) {
  if (!m_socket)
    return;
  const QByteArray bytes = m_socket->readAll();
  if (bytes.isEmpty())
    return;
  if (!m_telnet) {
    m_in.append(bytes);
  } else {
    QByteArray answer;
    m_in.append(m_telnet->Decode(bytes, &answer));
    // Telnet answers go straight to the socket, as Write would escape their command bytes like
    // data.
    if (!answer.isEmpty())
      m_socket->write(answer);
  }
  if (notify && !m_in.isEmpty() && !m_opening)
    emit ReadyRead();
}

void CNetLine::Fail() {
  // One loss can raise both errorOccurred and disconnected; the reason set by the first keeps
  // Failed from being emitted twice.
  if (!m_socket || !m_failReason.isEmpty())
    return;
  // Whatever came with the close belongs to an exchange that can no longer be
  // trusted to be whole.
  m_in.clear();
  m_failReason = Str(IDS_NET_LOST).arg(m_where.Address(), m_socket->errorString());
  emit Failed();
}

void CNetLine::DropInput() {
  // Bytes still waiting in the socket are fetched too, or they would turn up as the start of the
  // next answer.
  Drain(false);
  m_in.clear();
}

QByteArray CNetLine::ReadAll() {
  Drain(false);
  return std::exchange(m_in, {});
}

bool CNetLine::Write(const QByteArray &bytes) {
  if (!IsOpen() || bytes.isEmpty())
    return false;
  // The byte 0xFF starts a command in Telnet, so data must be escaped. That can lengthen it, hence
  // the comparison with the size of wire.
  const QByteArray wire = m_telnet ? Rfc2217::Escape(bytes) : bytes;
  return m_socket->write(wire) == wire.size();
}
