// tcx4611-sim: a TR-4x10 terminal on a pseudo-terminal (or a serial device),
// speaking the editor's frame protocol, for work and tests without hardware.

#include "CSimTerminal.h"
#include "SimListen.h"

#include "document/CConfigFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_stop = 0;
constexpr qint64 kSpinUs = 1000;
void OnSignal(int) { g_stop = 1; }

bool g_verbose = false;
void Say(const QString &text) {
  if (g_verbose)
    std::fprintf(stderr, "sim: %s\n", qPrintable(text));
}

void MakeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
  }
}

struct SPending {
  qint64 dueUs;
  QByteArray bytes;
};

} // namespace

int main(int argc, char *argv[]) {
  // A file size limit fails a write (--save, the output), which is reported,
  // instead of ending the simulator.
  std::signal(SIGXFSZ, SIG_IGN);
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tcx4611-sim"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Simulates a TR-4x10 terminal. Prints the device to connect to on the first line."));
  parser.addHelpOption();
  const QList<QCommandLineOption> options = {
      {QStringLiteral("device"),
       QStringLiteral("Serve this serial device instead of a new pseudo-terminal."),
       QStringLiteral("path")},
      {QStringLiteral("config"), QStringLiteral("Load the 256 words from this configuration file."),
       QStringLiteral("file")},
      {QStringLiteral("save"),
       QStringLiteral("Save the 256 words to this configuration file on exit."),
       QStringLiteral("file")},
      {QStringLiteral("baud"),
       QStringLiteral("Line speed whose byte times are emulated (default 9600)."),
       QStringLiteral("rate"), QStringLiteral("9600")},
      {QStringLiteral("no-line-time"),
       QStringLiteral("Answer at once, without emulating byte times.")},
      {QStringLiteral("turnaround"),
       QStringLiteral("Milliseconds between a request and its reply (default 2)."),
       QStringLiteral("ms"), QStringLiteral("2")},
      {QStringLiteral("firmware"), QStringLiteral("Firmware text of the status."),
       QStringLiteral("text")},
      {QStringLiteral("dip"), QStringLiteral("DIP switch word, hexadecimal (default 80)."),
       QStringLiteral("hex")},
      {QStringLiteral("buffered"), QStringLiteral("Buffered event count."), QStringLiteral("n")},
      {QStringLiteral("resets"), QStringLiteral("Reset counter."), QStringLiteral("n")},
      {QStringLiteral("fatal-resets"), QStringLiteral("Fatal reset counter."), QStringLiteral("n")},
      {QStringLiteral("clock"),
       QStringLiteral("Start the terminal's clock at this local time (yyyy-MM-dd HH:mm:ss)."),
       QStringLiteral("time")},
      {QStringLiteral("seed"), QStringLiteral("Seed of the fault choices (default 1)."),
       QStringLiteral("n"), QStringLiteral("1")},
      {QStringLiteral("drop"), QStringLiteral("Fraction of replies never sent (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("corrupt"),
       QStringLiteral("Fraction of replies sent with one damaged byte (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("cut"),
       QStringLiteral("Fraction of replies cut short, half of them then sent whole (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("noise"),
       QStringLiteral("Fraction of replies with one to three stray bytes inserted (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("duplicate"), QStringLiteral("Fraction of replies sent twice (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("delay"),
       QStringLiteral("Fraction of replies sent after the editor's time limit (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("protocol"),
       QStringLiteral("Protocol version the terminal speaks, 1 or 2 (default 2)."),
       QStringLiteral("version"), QStringLiteral("2")},
      {QStringLiteral("fail-address"),
       QStringLiteral("Leave requests for this address unanswered..."), QStringLiteral("address")},
      {QStringLiteral("fail-count"), QStringLiteral("...this many times (default 1)."),
       QStringLiteral("n"), QStringLiteral("1")},
      {QStringLiteral("silent"), QStringLiteral("Never answer.")},
      {QStringLiteral("busy"), QStringLiteral("Answer every request with busy.")},
      {QStringLiteral("no-ack-header"),
       QStringLiteral("Do not acknowledge the start of header of a direct command.")},
      {QStringLiteral("no-ack-command"),
       QStringLiteral("Do not acknowledge the command string of a direct command.")},
      {QStringLiteral("refuse-command"),
       QStringLiteral("Acknowledge the start of header but take no command string.")},
      {QStringLiteral("alter-after-write"),
       QStringLiteral("Acknowledge writes to this address but keep the word with bit 0 flipped, "
                      "as a terminal that changes a word after a write."),
       QStringLiteral("address")},
      {QStringLiteral("exit-after-idle"),
       QStringLiteral("Exit after this many milliseconds without a request."),
       QStringLiteral("ms")},
      {QStringLiteral("v"), QStringLiteral("Report every frame on standard error.")},
  };
  parser.addOptions(options);
  parser.addOptions(CSimListener::Options());
  parser.process(app);
  g_verbose = parser.isSet(QStringLiteral("v"));

  auto number = [&](const char *name, double fallback, double low, double high, bool *ok) {
    if (!parser.isSet(QLatin1StringView(name)))
      return fallback;
    bool good = false;
    const double v = parser.value(QLatin1StringView(name)).toDouble(&good);
    if (!good || v < low || v > high) {
      std::fprintf(stderr, "tcx4611-sim: bad value for --%s\n", name);
      *ok = false;
    }
    return v;
  };
  bool ok = true;
  const int baud = int(number("baud", 9600, 50, 4000000, &ok));
  const double turnaroundMs = number("turnaround", 2, 0, 10000, &ok);
  const bool lineTime = !parser.isSet(QStringLiteral("no-line-time"));
  const double idleMs = number("exit-after-idle", -1, 1, 1e9, &ok);

  CSimTerminal sim;
  CSimTerminal::SFaults faults;
  faults.seed = quint32(number("seed", 1, 0, 4294967295.0, &ok));
  faults.drop = number("drop", 0, 0, 1, &ok);
  faults.corrupt = number("corrupt", 0, 0, 1, &ok);
  faults.cut = number("cut", 0, 0, 1, &ok);
  faults.noise = number("noise", 0, 0, 1, &ok);
  faults.duplicate = number("duplicate", 0, 0, 1, &ok);
  faults.delay = number("delay", 0, 0, 1, &ok);
  if (faults.Total() > 1) {
    std::fprintf(stderr, "tcx4611-sim: the fault fractions add up to more than 1\n");
    ok = false;
  }
  const double protocol = number("protocol", 2, 1, 2, &ok);
  if (protocol != 1 && protocol != 2) {
    std::fprintf(stderr, "tcx4611-sim: bad value for --protocol\n");
    ok = false;
  }
  sim.SetProtocol(int(protocol));
  sim.SetBaud(baud);
  faults.failAddress = int(number("fail-address", -1, 0, 255, &ok));
  faults.failCount = int(number("fail-count", 1, 0, 1e9, &ok));
  faults.silent = parser.isSet(QStringLiteral("silent"));
  faults.busy = parser.isSet(QStringLiteral("busy"));
  faults.noAckHeader = parser.isSet(QStringLiteral("no-ack-header"));
  faults.noAckCommand = parser.isSet(QStringLiteral("no-ack-command"));
  faults.refuseCommand = parser.isSet(QStringLiteral("refuse-command"));
  faults.alterAddress = int(number("alter-after-write", -1, 0, 255, &ok));
  sim.SetFaults(faults);

  Protocol::SStatus &status = sim.Status();
  if (parser.isSet(QStringLiteral("firmware")))
    status.firmware = parser.value(QStringLiteral("firmware")).left(Protocol::kMaxFirmware);
  if (parser.isSet(QStringLiteral("dip"))) {
    bool good = false;
    const uint dip = parser.value(QStringLiteral("dip")).toUInt(&good, 16);
    if (!good || dip > 0xFFFF) {
      std::fprintf(stderr, "tcx4611-sim: bad value for --dip\n");
      ok = false;
    }
    status.dipSwitch = quint16(dip);
  }
  status.buffered = quint32(number("buffered", 0, 0, 4294967295.0, &ok));
  status.resets = quint32(number("resets", 0, 0, 4294967295.0, &ok));
  status.fatalResets = quint32(number("fatal-resets", 0, 0, 4294967295.0, &ok));
  if (parser.isSet(QStringLiteral("clock"))) {
    const QDateTime start = QDateTime::fromString(parser.value(QStringLiteral("clock")),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!start.isValid()) {
      std::fprintf(stderr, "tcx4611-sim: bad value for --clock\n");
      ok = false;
    }
    sim.SetClock(start);
  }
  if (!ok)
    return 2;

  if (parser.isSet(QStringLiteral("config"))) {
    QString detail;
    const QString path = parser.value(QStringLiteral("config"));
    const EFileResult r = CConfigFile::Read(path, sim.Words(), &detail);
    if (r != EFileResult::Ok) {
      std::fprintf(stderr, "tcx4611-sim: %s\n",
                   qPrintable(CConfigFile::MessageText(r, path, detail)));
      return 1;
    }
  }

  int fd = -1;
  int heldSlave = -1;
  QByteArray devicePath;
  if (parser.isSet(QStringLiteral("device"))) {
    devicePath = parser.value(QStringLiteral("device")).toLocal8Bit();
    fd = ::open(devicePath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
      std::perror("tcx4611-sim: open");
      return 1;
    }
    MakeRaw(fd);
  } else {
    fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0 || !ptsname(fd)) {
      std::perror("tcx4611-sim: pseudo-terminal");
      return 1;
    }
    devicePath = ptsname(fd);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Holding the slave open keeps the master readable between the editor's
    // sessions; this descriptor is never read, so the editor gets every byte.
    heldSlave = ::open(devicePath.constData(), O_RDWR | O_NOCTTY);
    if (heldSlave >= 0)
      MakeRaw(heldSlave);
  }
  std::printf("%s\n", devicePath.constData());
  std::fflush(stdout);
  bool listenFailed = false;
  const auto listener = CSimListener::Start(parser, devicePath, baud, &listenFailed);
  if (listenFailed)
    return 1;

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  QElapsedTimer clock;
  clock.start();
  auto nowUs = [&] { return clock.nsecsElapsed() / 1000; };
  qint64 lastActivityUs = 0;
  qint64 lineFreeUs = 0; // when the terminal's transmitter is free again
  std::deque<SPending> pending;
  bool watchStdin = true;
  QByteArray stdinLine;

  // Replies go out when the line would carry them there.
  auto schedule = [&](const QList<CSimTerminal::SReply> &replies, qint64 arrived) {
    for (const CSimTerminal::SReply &reply : replies) {
      Say(QStringLiteral("<- %1").arg(QString::fromLatin1(reply.request.toHex(' '))));
      if (reply.bytes.isEmpty())
        continue;
      qint64 due = arrived;
      if (lineTime) {
        // The request reaches the terminal only after its byte times, the
        // reply starts after the turnaround and lands after its own.
        const qint64 start = qMax(arrived + Protocol::LineMicroseconds(reply.request.size(), baud) +
                                      qint64(turnaroundMs * 1000),
                                  lineFreeUs);
        due = start + Protocol::LineMicroseconds(reply.bytes.size(), baud);
      }
      if (reply.lateUs > 0)
        due = qMax(due, arrived + reply.lateUs);
      if (lineTime && reply.lateUs == 0)
        lineFreeUs = due;
      pending.push_back({due, reply.bytes});
      std::stable_sort(pending.begin(), pending.end(),
                       [](const SPending &x, const SPending &y) { return x.dueUs < y.dueUs; });
    }
  };

  while (!g_stop) {
    qint64 waitUs = 1000000;
    const qint64 now = nowUs();
    // Waking from a sleep can take a good part of a millisecond, so the sleep
    // ends early and the rest of the wait for a reply is spun.
    if (!pending.empty())
      waitUs = qMax<qint64>(0, pending.front().dueUs - now - kSpinUs);
    if (sim.NextTickUs() >= 0)
      waitUs = qMin(waitUs, qMax<qint64>(0, sim.NextTickUs() - now));
    if (idleMs > 0)
      waitUs = qMin(waitUs, qMax<qint64>(0, lastActivityUs + qint64(idleMs * 1000) - now));
    pollfd fds[2] = {{fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const timespec ts{time_t(waitUs / 1000000), long(waitUs % 1000000) * 1000};
    const int n = ppoll(fds, watchStdin ? 2 : 1, &ts, nullptr);
    if (n < 0 && errno != EINTR)
      break;

    if (n > 0 && (fds[0].revents & POLLIN)) {
      char buffer[512];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        const qint64 arrived = nowUs();
        lastActivityUs = arrived;
        schedule(sim.Receive(QByteArrayView(buffer, got), arrived), arrived);
      } else if (got < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
        break;
      }
    } else if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
      usleep(10000); // nobody on the other side yet
    }
    if (watchStdin && n > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
      char c[256];
      const ssize_t got = ::read(STDIN_FILENO, c, sizeof c);
      if (got <= 0) {
        watchStdin = false;
      } else {
        stdinLine.append(c, got);
        if (stdinLine.contains("quit"))
          g_stop = 1;
        stdinLine = stdinLine.right(8);
      }
    }

    if (sim.NextTickUs() >= 0 && nowUs() >= sim.NextTickUs()) {
      const qint64 at = nowUs();
      schedule(sim.Tick(at), at);
    }
    if (!pending.empty() && pending.front().dueUs - nowUs() <= kSpinUs) {
      while (nowUs() < pending.front().dueUs) {
      }
    }
    const qint64 after = nowUs();
    while (!pending.empty() && pending.front().dueUs <= after) {
      const QByteArray &bytes = pending.front().bytes;
      Say(QStringLiteral("-> %1").arg(QString::fromLatin1(bytes.toHex(' '))));
      if (::write(fd, bytes.constData(), size_t(bytes.size())) < 0)
        Say(QStringLiteral("write failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
      pending.pop_front();
    }
    if (idleMs > 0 && after - lastActivityUs >= qint64(idleMs * 1000)) {
      Say(QStringLiteral("idle, leaving"));
      break;
    }
  }

  int exitStatus = 0;
  if (parser.isSet(QStringLiteral("save"))) {
    QString detail;
    const QString path = parser.value(QStringLiteral("save"));
    const EFileResult r = CConfigFile::Write(path, sim.Words(), &detail);
    if (r != EFileResult::Ok) {
      std::fprintf(stderr, "tcx4611-sim: %s\n",
                   qPrintable(CConfigFile::MessageText(r, path, detail)));
      exitStatus = 1;
    }
  }
  Say(QStringLiteral("%1 requests, last direct command %2")
          .arg(sim.Requests())
          .arg(sim.LastCommand()));
  if (heldSlave >= 0)
    ::close(heldSlave);
  ::close(fd);
  return exitStatus;
}
