// Full configuration read and write through network ports against the same
// through the simulator's pseudo-terminal, with line-time emulation at 9600
// baud: Debian's ser2net in front of the pseudo-terminal (raw and RFC 2217)
// and the simulator's own TCP port. Prints wall times and their ratios.

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/NetPort.h"
#include "link/Transfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

void DieWithParent(QProcess &process) {
#ifdef Q_OS_LINUX
  // Runs in the child between fork and exec, so it must be set before start(). The setting
  // survives exec: the kernel sends the child SIGTERM even when the benchmark dies without running
  // its destructors.
  process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#else
  Q_UNUSED(process);
#endif
}

QString ReadLine(QProcess &process) {
  // Each pass waits up to 5 s for more output, so a line that arrives in pieces renews the wait.
  // When the wait fails, whatever has come so far is returned; SSim::Start takes an empty result
  // as failure.
  while (!process.canReadLine() && process.waitForReadyRead(5000)) {
  }
  return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// The simulator; with `listen` also on its own TCP port (second line).
struct SSim {
  QProcess process;
  QString device, port;
  bool Start(const QStringList &args, bool listen) {
    const QString dir = qEnvironmentVariableIsSet("TCX_BIN_DIR")
                            ? qEnvironmentVariable("TCX_BIN_DIR")
                            : QCoreApplication::applicationDirPath();
    DieWithParent(process);
    QStringList all = QStringList(args)
                      << QStringLiteral("--exit-after-idle") << QStringLiteral("60000");
    // The caller doesn't choose the TCP port: 0 is passed and the port is read from the
    // simulator's output below. The device line comes first, so the two reads must stay in this
    // order.
    if (listen)
      all << QStringLiteral("--listen") << QStringLiteral("0");
    process.start(QDir(dir).filePath(QStringLiteral("tcx4611-sim")), all);
    if (!process.waitForStarted(5000))
      return false;
    device = ReadLine(process);
    if (listen)
      port = ReadLine(process);
    return !device.isEmpty() && (!listen || !port.isEmpty());
  }
  ~SSim() {
    // Asks for an orderly end through standard input. If the simulator is still running after 5 s,
    // the destructor of QProcess kills it.
    process.write("quit\n");
    process.waitForFinished(5000);
  }
};

// ser2net in front of the device, on a free loopback port.
struct SSer2Net {
  QProcess process;
  QString port;
  bool Start(const QString &device, bool rfc2217, const QString &folder) {
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("ser2net"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (program.isEmpty())
      return false;
    // Listening on port 0 makes the system pick a free one. The probe must be closed again before
    // ser2net can listen on that number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 tcp = probe.serverPort();
    probe.close();
    QFile config(QDir(folder).filePath(QStringLiteral("ser2net.yaml")));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return false;
    config.write(QStringLiteral("connection: &terminal\n  accepter: %1tcp,127.0.0.1,%2\n"
                                "  connector: serialdev,%3,9600n81,local\n")
                     .arg(rfc2217 ? QStringLiteral("telnet(rfc2217),") : QString())
                     .arg(tcp)
                     .arg(device)
                     .toUtf8());
    config.close();
    DieWithParent(process);
    process.start(program, {QStringLiteral("-n"), QStringLiteral("-u"), QStringLiteral("-c"),
                            config.fileName(), QStringLiteral("-P"),
                            QDir(folder).filePath(QStringLiteral("ser2net.pid"))});
    // Started does not mean listening, so a connection is tried until one succeeds. A refused one
    // fails at once on the loopback; the 100 ms wait below then spaces the tries, about 5 s for 50
    // of them. The loop ends early if ser2net has exited.
    for (int n = 0; n < 50 && process.state() != QProcess::NotRunning; ++n) {
      QTcpSocket socket;
      socket.connectToHost(QHostAddress::LocalHost, tcp);
      if (socket.waitForConnected(200)) {
        port = QStringLiteral("%1://127.0.0.1:%2")
                   .arg(rfc2217 ? QStringLiteral("rfc2217") : QStringLiteral("tcp"))
                   .arg(tcp);
        return true;
      }
      process.waitForFinished(100);
    }
    return false;
  }
  ~SSer2Net() {
    process.kill();
    process.waitForFinished(5000);
  }
};

struct SFigures {
  // A negative time marks a transfer that did not complete; report in main prints FAILED for it.
  double readMs = -1, writeMs = -1;
  int roundTripMs = -1;
};

// Reads the whole configuration from `port`, then writes a changed one back, each timed
// separately. The terminal no longer holds `image` afterwards, so each measurement needs a freshly
// started simulator.
SFigures Measure(const QString &port, const ConfigWords &image) {
  SFigures f;
  CSerialComm comm;
  CCnfDoc doc;
  doc.NewImage();
  doc.SetPort(port);
  doc.SetBaudRate(9600);
  doc.SetRetryCount(10);
  doc.SetRetryPause(1);
  // Each transfer gets its own CTextLinkUi, so the settling wait subtracted is that of this
  // transfer alone: 5200 ms elapsed with 200 ms settling counts as 5000 ms.
  auto timed = [&](auto transfer) {
    CTextLinkUi ui;
    ui.SetProgressShown(false);
    QElapsedTimer t;
    t.start();
    const bool done = transfer(ui) == ETransferResult::Complete;
    // OpenLink's fixed settling wait is no part of the figure.
    return done ? double(t.nsecsElapsed()) / 1e6 - double(ui.SettleWaitedMs()) : -1.0;
  };
  f.readMs = timed([&](CLinkUi &ui) { return ReadTerminalConfiguration(doc, comm, ui); });
  // The complement differs from the simulator's starting image in every word of the range, so no
  // word to be written is already there: 0x1234 becomes 0xEDCB. The cast drops the upper bits that
  // ~ sets after promotion to int.
  for (int a = kTransferFirst; a <= kTransferLast; ++a)
    doc.SetValue(a, quint16(~image[size_t(a)]));
  f.writeMs = timed([&](CLinkUi &ui) { return WriteTerminalConfiguration(doc, comm, ui); });
  return f;
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  // Line buffering shows each row as soon as it is measured, even when the output goes to a pipe
  // or a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QTemporaryDir dir;
  ConfigWords image{};
  // The fixed seed gives the same image on every run, so figures from different runs compare the
  // same data.
  QRandomGenerator random(4611);
  for (quint16 &w : image)
    w = quint16(random.generate());
  const QString imagePath = dir.filePath(QStringLiteral("image.4x10"));
  CConfigFile::Write(imagePath, image);

  std::printf(
      "9600 baud with line times, turnaround 2 ms; each wall time without OpenLink's "
      "settling wait.\nNetwork margin on the loopback: %d ms, silence inside a frame %d ms, "
      "quiet after a version-1 answer %d ms (each plus the byte times).\n",
      NetMarginMs(0), qMin(NetMarginMs(0), kNetQuietBaseMs), kNetAnswerQuietMs);
  int status = 0;
  for (const int protocol : {3, 1}) {
    std::printf("\nprotocol version %d:\n", protocol);
    const QStringList args = {QStringLiteral("--config"), imagePath, QStringLiteral("--protocol"),
                              QString::number(protocol)};
    // The yardstick for this protocol version: report divides every later time by these. The inner
    // block ends this simulator before the next one starts.
    SFigures direct;
    {
      SSim sim;
      if (!sim.Start(args, false)) {
        std::fprintf(stderr, "cannot start the simulator\n");
        return 1;
      }
      direct = Measure(sim.device, image);
    }
    auto report = [&](const char *what, const SFigures &f) {
      const bool failed = f.readMs < 0 || f.writeMs < 0;
      // One failed transfer makes the exit status 1 for good; later rows that succeed do not clear
      // it.
      status |= failed ? 1 : 0;
      std::printf("  %-26s read %8.1f ms (%5.2f x)   write %8.1f ms (%5.2f x)%s\n", what, f.readMs,
                  f.readMs / direct.readMs, f.writeMs, f.writeMs / direct.writeMs,
                  failed ? "  FAILED" : "");
    };
    report("pseudo-terminal", direct);
    for (const bool rfc2217 : {false, true}) {
      SSim sim;
      // Declared after sim and so destroyed first: ser2net lets go of the pseudo-terminal before
      // the simulator is told to quit.
      SSer2Net server;
      if (!sim.Start(args, false) || !server.Start(sim.device, rfc2217, dir.path())) {
        // A missing ser2net only skips the row and leaves the exit status alone, so the benchmark
        // also runs where it is not installed.
        std::printf("  ser2net %-18s not available\n", rfc2217 ? "rfc2217" : "raw");
        continue;
      }
      report(rfc2217 ? "ser2net rfc2217" : "ser2net raw", Measure(server.port, image));
    }
    SSim own;
    if (own.Start(args, true))
      report("simulator's own port, raw", Measure(own.port, image));
  }
  return status;
}
