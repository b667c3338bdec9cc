/*
 * Runs the terminal in real time on an open line. A single loop sleeps until the next reply, tick
 * or idle limit, feeds what arrives to the terminal and queues its replies by the time they are
 * due. They are written once that time comes, so slow replies never block reading. All times come
 * from one monotonic clock, which the terminal's ticks are measured on too.
 */
#include "SimServe.h"

#include "CSimTerminal.h"
#include "SimOptions.h"

#include "link/CTrace.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Whether the line is set to `baud`; a pseudo-terminal carries the speed the
// editor set without applying it.
bool LineAtSpeed(int fd, int baud) {
  termios t{};
  if (tcgetattr(fd, &t) != 0)
    return true;
  // speed_t values are codes, not necessarily rates, so they are compared through this table.
  const std::pair<int, speed_t> speeds[] = {{1200, B1200},   {2400, B2400},    {4800, B4800},
                                            {9600, B9600},   {19200, B19200},  {38400, B38400},
                                            {57600, B57600}, {115200, B115200}};
  for (const auto &[rate, code] : speeds)
    if (rate == baud)
      return cfgetospeed(&t) == code;
  // A speed outside the table, like a failed tcgetattr above, counts as a match, so answers are
  // garbled only on a known mismatch.
  return true;
}

// The type a signal handler may write while the loop reads it.
volatile sig_atomic_t g_stop = 0;
constexpr qint64 kSpinUs = 1000;
void OnSignal(int) { g_stop = 1; }

struct SPending {
  qint64 dueUs;
  QByteArray bytes;
};

} // namespace

void SimSay(const SSimOptions &options, const QString &text) {
  if (options.verbose)
    std::fprintf(stderr, "sim: %s\n", qPrintable(text));
}

// Returns on a signal, "quit" on standard input, the idle limit or a failed poll or read. Both
// descriptors stay open for the caller.
void ServeSimLine(CSimTerminal &sim, const SSimOptions &options, int fd, int speedFd) {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // Writing to a closed pipe then returns an error instead of ending the program.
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
      SimSay(options, CTrace::Line(arrived, CTrace::EDir::Received, reply.request, reply.note));
      if (reply.bytes.isEmpty())
        continue;
      qint64 due = arrived;
      // Say the request's bytes take 8 ms, the turnaround 2 ms and each reply 10 ms. A first reply
      // is due 20 ms after arrival; a second one to the same request waits for the transmitter and
      // is due at 30 ms.
      if (options.lineTime) {
        // The request reaches the terminal only after its byte times, the
        // reply starts after the turnaround and lands after its own.
        const qint64 start =
            qMax(arrived + Protocol::LineMicroseconds(reply.request.size(), options.baud) +
                     qint64(options.turnaroundMs * 1000),
                 lineFreeUs);
        due = start + Protocol::LineMicroseconds(reply.bytes.size(), options.baud);
      }
      if (reply.lateUs > 0)
        due = qMax(due, arrived + reply.lateUs);
      // A late reply does not hold the transmitter, or it would push back the replies that follow
      // it.
      if (options.lineTime && reply.lateUs == 0)
        lineFreeUs = due;
      pending.push_back({due, reply.bytes});
      // Stable, so replies due at the same moment keep the order in which the terminal gave them.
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
    if (options.idleMs > 0)
      waitUs = qMin(waitUs, qMax<qint64>(0, lastActivityUs + qint64(options.idleMs * 1000) - now));
    pollfd fds[2] = {{fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    // Split into seconds and nanoseconds: 2500 us gives 0 s and 2,500,000 ns.
    const timespec ts{time_t(waitUs / 1000000), long(waitUs % 1000000) * 1000};
    const int n = ppoll(fds, watchStdin ? 2 : 1, &ts, nullptr);
    // An interrupted wait is no failure; the loop comes round and tests g_stop.
    if (n < 0 && errno != EINTR)
      break;

    if (n > 0 && (fds[0].revents & POLLIN)) {
      char buffer[512];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        const qint64 arrived = nowUs();
        lastActivityUs = arrived;
        QList<CSimTerminal::SReply> replies = sim.Receive(QByteArrayView(buffer, got), arrived);
        if (options.strictBaud && !LineAtSpeed(speedFd >= 0 ? speedFd : fd, options.baud))
          for (CSimTerminal::SReply &reply : replies)
            reply.bytes = CSimTerminal::AtAnotherSpeed(reply.bytes);
        schedule(replies, arrived);
      } else if (got < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
        // EIO is let pass above because a pseudo-terminal's master gives it while no slave is
        // open.
        break;
      }
    } else if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
      // A hung-up line makes ppoll return at once, so without this pause the loop would spin.
      usleep(10000); // nobody on the other side yet
    }
    if (watchStdin && n > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
      char c[256];
      const ssize_t got = ::read(STDIN_FILENO, c, sizeof c);
      if (got <= 0) {
        // Standard input at its end stays readable for good; it is dropped from the poll and
        // serving goes on.
        watchStdin = false;
      } else {
        stdinLine.append(c, got);
        if (stdinLine.contains("quit"))
          g_stop = 1;
        // Keeps the tail, so that "qu" and "it" from two reads still make "quit".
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
      SimSay(options, CTrace::Line(after, CTrace::EDir::Sent, bytes, {}));
      if (::write(fd, bytes.constData(), size_t(bytes.size())) < 0)
        SimSay(
            options,
            QStringLiteral("write failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
      // Removed even when the write failed, so a reply is tried once. `bytes` refers into this
      // entry and ends with it.
      pending.pop_front();
    }
    // Counted from the last bytes received, or from the start when none came.
    if (options.idleMs > 0 && after - lastActivityUs >= qint64(options.idleMs * 1000)) {
      SimSay(options, QStringLiteral("idle, leaving"));
      break;
    }
  }
}
