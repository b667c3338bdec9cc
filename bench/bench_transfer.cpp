// Full configuration read and write against the terminal simulator on a
// pseudo-terminal with line-time emulation: wall time against the wire bound.

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/Protocol.h"
#include "link/Transfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// Both ends are included, so a pass covers 241 - 10 + 1 = 232 addresses. The address loops, the
// cost per exchange and the payload bound all depend on this pair.
constexpr int kFirst = 10, kLast = 241, kTurnaroundMs = 2;

// Runs one simulator process. Its first line of output names the device to open, so `device` is
// usable only after Start has returned true.
struct SSim {
  QProcess process;
  QString device;
  bool Start(const QStringList &args) {
    // TCX_BIN_DIR overrides the folder; otherwise the simulator is looked for beside the
    // benchmark's own executable.
    const QString dir = qEnvironmentVariableIsSet("TCX_BIN_DIR")
                            ? qEnvironmentVariable("TCX_BIN_DIR")
                            : QCoreApplication::applicationDirPath();
#ifdef Q_OS_LINUX
    // A benchmark stopped half-way takes its simulator with it.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process.start(QDir(dir).filePath(QStringLiteral("tcx4611-sim")),
                  QStringList(args)
                      << QStringLiteral("--exit-after-idle") << QStringLiteral("60000"));
    if (!process.waitForStarted(5000))
      return false;
    // Output may arrive in pieces, so the wait repeats until a whole line is there. Each wait has
    // its own 5 seconds and ends the loop when it times out or the process exits.
    while (!process.canReadLine() && process.waitForReadyRead(5000)) {
    }
    // With nothing to read, readLine gives an empty array, so a silent simulator ends as an empty
    // device name and a false result.
    device = QString::fromLocal8Bit(process.readLine()).trimmed();
    return !device.isEmpty();
  }
  // Waits for the process to end, because main reads the simulator's saved file right after this
  // call.
  void Stop() {
    process.write("quit\n");
    process.waitForFinished(5000);
  }
};

// Only the sign of failedAt is read: -1 is success. Transfer stores the failing address, while
// main's `measure` stores 0 for any failure.
struct SRun {
  double ms = 0;
  int failedAt = -1;
  int retries = 0;
};

// Each address once, with retries as the editor makes them.
template <typename Attempt> SRun Transfer(int retryCount, int retryPauseMs, Attempt attempt) {
  // An attempt returns 0 for success. An address gets one attempt plus at most retryCount more,
  // and the first address that still fails ends the run. The pauses count towards the wall time.
  SRun run;
  QElapsedTimer t;
  t.start();
  for (int a = kFirst; a <= kLast; ++a) {
    qint16 r = attempt(a);
    for (int n = 0; r != 0 && n < retryCount; ++n) {
      ++run.retries;
      QThread::msleep(ulong(retryPauseMs));
      r = attempt(a);
    }
    if (r != 0) {
      run.failedAt = a;
      break;
    }
  }
  run.ms = double(t.nsecsElapsed()) / 1e6;
  return run;
}

// The payload alone on the wire: 232 words of 2 bytes, 10 bits a byte.
double PayloadBoundMs(int baud) {
  // 464 bytes at 10 bits are 4640 bits, about 483.3 ms at 9600 baud and 966.7 ms at 4800. The
  // division turns microseconds into milliseconds.
  return double(Protocol::LineMicroseconds(2 * (kLast - kFirst + 1), baud)) / 1000.0;
}

// A ratio of 1.0 would mean that the line carried payload and nothing else; addresses, replies and
// turnaround push it higher.
void Report(const QString &what, int baud, const SRun &run) {
  const double bound = PayloadBoundMs(baud);
  std::printf("%-32s %5d baud  wall %8.1f ms  payload bound %6.1f ms  ratio %6.3f  retries %3d%s\n",
              qPrintable(what), baud, run.ms, bound, run.ms / bound, run.retries,
              run.failedAt >= 0 ? "  FAILED" : "");
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  // Line buffering lets each result appear as it is measured, even when the output goes to a pipe
  // or a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QTemporaryDir dir;

  // The fixed seed gives the same words on every run, so timings of different runs compare like
  // with like.
  ConfigWords image{};
  QRandomGenerator random(4611);
  for (quint16 &w : image)
    w = quint16(random.generate());
  const QString imagePath = dir.filePath(QStringLiteral("image.4x10"));
  // The simulator loads this file as its memory, while `image` stays here as the reference for the
  // comparisons.
  CConfigFile::Write(imagePath, image);

  std::printf("OpenLink's fixed 1000 ms wait is taken out of every wall time below.\n");
  {
    // What the pseudo-terminal and the event loop cost per exchange by themselves.
    SSim sim;
    // A simulator that fails to start only skips this measurement; in the cases below it ends the
    // benchmark with 1.
    if (sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--protocol"),
                   QStringLiteral("1")})) {
      CSerialComm comm;
      if (comm.OpenPort(sim.device, false)) {
        const SRun raw = Transfer(0, 0, [&](int a) { return comm.ReadAddress(qint16(a)); });
        std::printf("no line time, version 1: %.3f ms per read exchange\n",
                    raw.ms / (kLast - kFirst + 1));
      }
      comm.ClosePort();
      sim.Stop();
    }
  }
  // Becomes 1 on wrong data or a failed safe write. The speed goals are only printed and leave it
  // alone.
  int status = 0;
  struct SCase {
    int baud;
    double corrupt;
  };
  for (const SCase c : {SCase{9600, 0}, SCase{4800, 0}, SCase{9600, 0.05}, SCase{4800, 0.05}}) {
    const char *tag = c.corrupt > 0 ? "5% corrupted" : "clean";
    std::printf("\n%d baud, %s replies:\n", c.baud, tag);
    // Indexed by protocol version, so slot 0 stays unused. safeMs keeps its zeros in the corrupted
    // cases, where the safe write is not run.
    double readMs[4] = {}, writeMs[4] = {}, safeMs[4] = {};
    for (const int protocol : {3, 2, 1}) {
      const QString saved = dir.filePath(QStringLiteral("saved.4x10"));
      // Each version gets a fresh simulator started from the same image, so one version's writes
      // cannot affect the next one's read.
      SSim sim;
      QStringList args = {QStringLiteral("--baud"),       QString::number(c.baud),
                          QStringLiteral("--turnaround"), QString::number(kTurnaroundMs),
                          QStringLiteral("--config"),     imagePath,
                          QStringLiteral("--save"),       saved,
                          QStringLiteral("--protocol"),   QString::number(protocol)};
      if (c.corrupt > 0)
        args << QStringLiteral("--corrupt") << QString::number(c.corrupt)
             << QStringLiteral("--seed") << QStringLiteral("11");
      if (!sim.Start(args)) {
        std::fprintf(stderr, "cannot start the simulator\n");
        return 1;
      }
      CSerialComm comm;
      CCnfDoc doc;
      doc.NewImage();
      doc.SetPort(sim.device);
      doc.SetBaudRate(c.baud);
      doc.SetRetryCount(10);
      // The corrupted cases retry often; a pause of 1 ms keeps the waiting from hiding the cost of
      // the repeated exchanges.
      doc.SetRetryPause(c.corrupt > 0 ? 1 : 1000);

      // The editor's own transfer, with OpenLink's settling wait taken out of the figure.
      auto measure = [&](auto transfer) {
        // A new object for each measurement, so the waited times read below belong to this
        // transfer alone.
        CTextLinkUi ui;
        ui.SetProgressShown(false);
        QElapsedTimer t;
        t.start();
        SRun run;
        run.failedAt = transfer(ui) == ETransferResult::Complete ? -1 : 0;
        run.ms = double(t.nsecsElapsed()) / 1e6 - double(ui.SettleWaitedMs());
        // Retries are worked out from the time spent pausing: 3000 ms waited at a pause of 1000 ms
        // is 3 retries. qMax keeps a pause of 0 from dividing by zero.
        run.retries = int(ui.OtherWaitedMs() / qMax(1, doc.RetryPause()));
        return run;
      };
      const SRun read =
          measure([&](CLinkUi &ui) { return ReadTerminalConfiguration(doc, comm, ui); });
      readMs[protocol] = read.ms;
      Report(QStringLiteral("version %1 read").arg(protocol), c.baud, read);
      // A failed read counts as different at once, whatever words did arrive.
      bool readSame = read.failedAt < 0;
      for (int a = kFirst; a <= kLast; ++a)
        readSame = readSame && doc.Value(a) == image[size_t(a)];

      // Starting from the image makes the final comparison also require that words outside 10 to
      // 241 are unchanged.
      ConfigWords sent = image;
      for (int a = kFirst; a <= kLast; ++a) {
        // The complement differs from the old word in every bit (0x00FF becomes 0xFF00), so a word
        // that was not written shows up. The cast drops the upper bits that ~ sets after promotion
        // to int.
        doc.SetValue(a, quint16(~image[size_t(a)]));
        sent[size_t(a)] = WordToSend(a, doc.Value(a));
      }
      const SRun write =
          measure([&](CLinkUi &ui) { return WriteTerminalConfiguration(doc, comm, ui); });
      Report(QStringLiteral("version %1 write").arg(protocol), c.baud, write);
      writeMs[protocol] = write.ms;
      if (c.corrupt == 0) {
        // The editor's default write: back up, write, read back; every word changes again.
        for (int a = kFirst; a <= kLast; ++a) {
          doc.SetValue(a, image[size_t(a)]);
          sent[size_t(a)] = WordToSend(a, image[size_t(a)]);
        }
        // The backups go into the temporary folder and are removed with it when main returns.
        const SWriteOptions safe{.backup = true,
                                 .verify = true,
                                 .backupFolder = dir.filePath(QStringLiteral("backups"))};
        const SRun safeWrite =
            measure([&](CLinkUi &ui) { return WriteTerminalConfiguration(doc, comm, ui, safe); });
        Report(QStringLiteral("version %1 back up+write+verify").arg(protocol), c.baud, safeWrite);
        safeMs[protocol] = safeWrite.ms;
        std::printf("    version %d: back up + write + verify %.1f ms = %.3f x the bare write\n",
                    protocol, safeWrite.ms, safeWrite.ms / write.ms);
        if (safeWrite.failedAt >= 0)
          status = 1;
      }
      comm.ClosePort();
      sim.Stop();

      ConfigWords held{};
      const bool savedOk = CConfigFile::Read(saved, held) == EFileResult::Ok;
      // In a clean case `sent` was refilled for the safe write, so this judges the memory after
      // the second write; otherwise it judges the bare write.
      const bool writeSame = savedOk && held == sent;
      std::printf("    version %d: read image identical: %s, terminal memory identical after "
                  "write: %s\n",
                  protocol, readSame ? "yes" : "NO", writeSame ? "yes" : "NO");
      if (!readSame || !writeSame)
        status = 1;
    }
    const double bound = PayloadBoundMs(c.baud);
    const double ratio = readMs[3] / bound;
    std::printf("    version 3 read: %.3f x the payload bound (%s 1.3), %.1f x faster than "
                "version 1\n",
                ratio, ratio <= 1.3 ? "within" : "NOT within", readMs[1] / readMs[3]);
    for (const int protocol : {3, 2, 1}) {
      std::printf("    version %d: read %.3f x, write %.3f x", protocol, readMs[protocol] / bound,
                  writeMs[protocol] / bound);
      // Zero means the safe write was not run for this case, so its column is left out.
      if (safeMs[protocol] > 0)
        std::printf(", back up + write + verify %.3f x", safeMs[protocol] / bound);
      std::printf(" the payload bound\n");
    }
    // The goals are set for clean lines and version 3 only. At 9600 baud, 1.3 x 483.3 ms allows
    // about 628 ms for a write, and 3.5 x allows about 1692 ms for the safe one.
    if (c.corrupt == 0) {
      const double write = writeMs[3] / bound, safe = safeMs[3] / bound;
      std::printf("    version 3 goals: write %.3f x (%s 1.3), back up + write + verify %.3f x "
                  "(%s 3.5)\n",
                  write, write <= 1.3 ? "within" : "NOT within", safe,
                  safe <= 3.5 ? "within" : "NOT within");
    }
  }
  return status;
}
