/*
 * Gives network tests a terminal to reach over TCP, either inside the test's own process with
 * faults added, or as a simulator process reached directly or through ser2net. The in-process
 * server feeds received bytes to a simulated terminal, timed in microseconds by one clock, and
 * hands the replies to a sender that counts, delays or cuts them. A route starts the simulator
 * first, because ser2net needs its device, and ends with a port name to connect to.
 */
#include "NetFixtures.h"

#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

CNetFaultServer::CNetFaultServer() {
  m_clock.start();
  m_sim.SetBaud(9600);
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket *next = m_server.nextPendingConnection()) {
      m_client = next;
      connect(next, &QTcpSocket::readyRead, this, &CNetFaultServer::Receive);
    }
  });
}

// Port 0 lets the system pick a free port, so Port() gives a usable name only after this has
// returned true.
bool CNetFaultServer::Listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QString CNetFaultServer::Port() const {
  return QStringLiteral("tcp://127.0.0.1:%1").arg(m_server.serverPort());
}

void CNetFaultServer::Receive() {
  if (!m_client)
    return;
  const QByteArray bytes = m_client->readAll();
  Send(m_sim.Receive(bytes, m_clock.nsecsElapsed() / 1000));
  // A version-1 request is taken once the line stayed quiet after it.
  if (m_sim.NextTickUs() >= 0) {
    // Rounded up so that the timer is not set short of the tick: 1500 us left give (1500 + 999) /
    // 1000 = 2 ms. A tick already past gives 0.
    const qint64 inMs = (m_sim.NextTickUs() - m_clock.nsecsElapsed() / 1000 + 999) / 1000;
    // More bytes may arrive before the timer fires and move or cancel the tick, so its time is
    // checked again then.
    QTimer::singleShot(int(qMax<qint64>(0, inMs)), this, [this] {
      if (m_sim.NextTickUs() >= 0 && m_clock.nsecsElapsed() / 1000 >= m_sim.NextTickUs())
        Send(m_sim.Tick(m_clock.nsecsElapsed() / 1000));
    });
  }
}

void CNetFaultServer::Send(const QList<CSimTerminal::SReply> &replies) {
  QPointer<QTcpSocket> client = m_client;
  for (const CSimTerminal::SReply &reply : replies) {
    if (!client)
      return;
    // An empty reply counts too, though nothing is sent for it. The count is 1 at the first reply,
    // so the default of -1 never matches.
    if (++m_requests == m_closeAt) {
      client->close();
      return;
    }
    if (reply.bytes.isEmpty())
      continue;
    if (m_delayMs == 0) {
      client->write(reply.bytes);
      continue;
    }
    // With the socket as context, a waiting reply is dropped when the socket is destroyed; the
    // state check covers one that is closed but still exists.
    QTimer::singleShot(m_delayMs, client, [client, out = reply.bytes] {
      if (client && client->state() == QAbstractSocket::ConnectedState)
        client->write(out);
    });
  }
}

quint16 FreeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0))
    return 0;
  // The probe stops listening on return, so the number is free but not reserved. A result of 0
  // means that no port was had.
  return probe.serverPort();
}

QString CSer2Net::Program() {
  // Only the listed folders are searched, not PATH, which often lacks the sbin folders for
  // ordinary users. Empty when not found.
  return QStandardPaths::findExecutable(QStringLiteral("ser2net"),
                                        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                         QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

CSer2Net::~CSer2Net() { Kill(); }

void CSer2Net::Kill() {
  if (m_process.state() == QProcess::NotRunning)
    return;
  // Waiting for the end lets the next attempt in Start() reuse the process object, and ends
  // ser2net before its folder is removed.
  m_process.kill();
  m_process.waitForFinished(5000);
}

bool CSer2Net::Start(const QString &device, bool rfc2217) {
  const QString program = Program();
  if (program.isEmpty() || !m_dir.isValid()) {
    m_error = QStringLiteral("ser2net is not installed (scripts/install-deps.sh installs it)");
    return false;
  }
  // A port found free may be taken before ser2net binds it: then another one.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const quint16 port = FreeLoopbackPort();
    const QString accepter = QStringLiteral("%1tcp,127.0.0.1,%2")
                                 .arg(rfc2217 ? QStringLiteral("telnet(rfc2217),") : QString())
                                 .arg(port);
    const QString config = QStringLiteral("connection: &terminal\n"
                                          "  accepter: %1\n"
                                          "  connector: serialdev,%2,9600n81,local\n"
                                          "  options:\n"
                                          "    kickolduser: true\n")
                               .arg(accepter, device);
    QFile file(m_dir.filePath(QStringLiteral("ser2net.yaml")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0) {
      m_error = QStringLiteral("the configuration file could not be written");
      return false;
    }
    // Closing flushes the text to disk before ser2net reads it.
    file.close();
#ifdef Q_OS_LINUX
    // Runs in the child before ser2net is executed: the kernel then kills it if the test dies
    // without reaching the destructor.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // In the foreground, no lock files, no pid file: nothing outside its folder.
    m_process.start(program, {QStringLiteral("-n"), QStringLiteral("-u"), QStringLiteral("-c"),
                              file.fileName(), QStringLiteral("-P"),
                              m_dir.filePath(QStringLiteral("ser2net.pid"))});
    if (!m_process.waitForStarted(5000)) {
      m_error = m_process.errorString();
      return false;
    }
    // It listens once it has read its configuration; a connection then tells.
    QElapsedTimer waited;
    waited.start();
    while (m_process.state() == QProcess::Running && waited.elapsed() < 10000) {
      QTcpSocket probe;
      probe.connectToHost(QHostAddress::LocalHost, port);
      if (probe.waitForConnected(1000)) {
        probe.abort();
        // A new client takes the line from an old one (kickolduser), so the
        // probe's session is no obstacle.
        m_port = QStringLiteral("%1://127.0.0.1:%2")
                     .arg(rfc2217 ? QStringLiteral("rfc2217") : QStringLiteral("tcp"))
                     .arg(port);
        return true;
      }
      // Serves as the pause between probes, and returns early if ser2net exits, which ends the
      // loop and leads to another port.
      m_process.waitForFinished(100);
    }
    m_error = QString::fromLocal8Bit(m_process.readAll());
    Kill();
  }
  if (m_error.isEmpty())
    m_error = QStringLiteral("ser2net did not listen");
  return false;
}

QStringList SNetRoute::Names() {
  return {QStringLiteral("ser2net raw"), QStringLiteral("ser2net rfc2217"),
          QStringLiteral("sim raw"), QStringLiteral("sim rfc2217")};
}

bool SNetRoute::Available(const QString &route) {
  return !route.startsWith(QLatin1StringView("ser2net")) || !CSer2Net::Program().isEmpty();
}

bool SNetRoute::Start(const QString &route, QStringList simArgs) {
  const bool rfc2217 = route.endsWith(QLatin1StringView("rfc2217"));
  const bool own = route.startsWith(QLatin1StringView("sim"));
  if (own)
    simArgs << QStringLiteral("--listen") << QStringLiteral("0") << QStringLiteral("--listen-mode")
            << (rfc2217 ? QStringLiteral("rfc2217") : QStringLiteral("raw"));
  if (!sim.Start(simArgs))
    return false;
  if (own) {
    port = sim.NextLine();
    return !port.isEmpty();
  }
  // The simulator must be running by now, since its device goes into ser2net's configuration.
  if (!server.Start(sim.Device(), rfc2217))
    return false;
  port = server.Port();
  return true;
}
