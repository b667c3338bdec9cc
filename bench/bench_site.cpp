// `site backup` of 16 simulated terminals on 16 pseudo-terminals against one
// terminal's `read`, both through tcx4611-cli with the simulator's line-time
// emulation: wall time side by side, and the memory each terminal costs.

#include "document/CSiteFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

// RunCli hands this to posix_spawn, which is how the XDG folders set in main reach the tool.
extern char **environ;

namespace {

constexpr int kTerminals = 16;
// An odd number, so that Median returns the true middle value.
constexpr int kRounds = 3;

QString BinDir() {
  return qEnvironmentVariableIsSet("TCX_BIN_DIR") ? qEnvironmentVariable("TCX_BIN_DIR")
                                                  : QCoreApplication::applicationDirPath();
}

struct SSim {
  QProcess process;
  QString device;
  bool Start() {
#ifdef Q_OS_LINUX
    // If the benchmark dies without running its destructors, the kernel still ends the simulator
    // with SIGTERM. Must be set before start().
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process.start(QDir(BinDir()).filePath(QStringLiteral("tcx4611-sim")),
                  {QStringLiteral("--exit-after-idle"), QStringLiteral("120000")});
    if (!process.waitForStarted(5000))
      return false;
    // The simulator prints its device's path as its first line. A wait that fails ends the loop,
    // and an empty path then counts as a failed start.
    while (!process.canReadLine() && process.waitForReadyRead(5000)) {
    }
    device = QString::fromLocal8Bit(process.readLine()).trimmed();
    return !device.isEmpty();
  }
  ~SSim() {
    // Asks first and kills only after 5 s; the last wait collects the killed process before
    // QProcess is destroyed.
    process.write("quit\n");
    if (!process.waitForFinished(5000))
      process.kill();
    process.waitForFinished(1000);
  }
};

struct SRun {
  double ms = 0;
  long maxRssKb = 0;       // of the process itself
  long childPssKb = 0;     // the largest proportional share of one of its children seen
  long childPrivateKb = 0; // the largest memory of one child that no other process shares
  // Stays -1 when the program could not be started or was ended by a signal.
  int exitCode = -1;
};

// One field of /proc/PID/smaps_rollup in kB, or 0.
long RollupKb(pid_t pid, const char *field) {
  // The process may end between being listed and being read. The 0 returned then does no harm, as
  // RunCli keeps only the largest value.
  QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  long total = 0;
  // For "Pss:", a line "Pss:    1234 kB" leaves "1234" after the cut, trim and split. The colon
  // belongs in `field`: without it, lines such as "Pss_Anon:" would be added too.
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith(field))
      total += line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
  return total;
}

// The children of `pid` now, from /proc.
QList<pid_t> ChildrenOf(pid_t pid) {
  // The task folder named after the process ID is that of its main thread, so only children
  // started by that thread are listed.
  QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
  QList<pid_t> children;
  if (f.open(QIODevice::ReadOnly))
    for (const QByteArray &c : f.readAll().split(' '))
      if (!c.trimmed().isEmpty())
        children << pid_t(c.trimmed().toInt());
  return children;
}

// One run of the tool with its output thrown away; wait4 gives the peak
// memory of exactly that process.
SRun RunCli(const QStringList &args) {
  std::vector<QByteArray> owned{
      QDir(BinDir()).filePath(QStringLiteral("tcx4611-cli")).toLocal8Bit()};
  for (const QString &a : args)
    owned.push_back(a.toLocal8Bit());
  std::vector<char *> argv;
  // `owned` must be complete before this loop and outlive the spawn: argv only points into its
  // buffers. The closing null pointer marks the end of the list.
  for (QByteArray &a : owned)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  SRun run;
  QElapsedTimer t;
  t.start();
  pid_t pid = 0;
  // posix_spawn returns an error number, not -1, so anything but 0 is a failure; the caller sees
  // it as exitCode -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    return run;
  int status = 0;
  rusage usage{};
  // Sampled while it runs: a child's memory is gone once it has ended.
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    for (pid_t child : ChildrenOf(pid)) {
      // The maximum over single children, not their sum: it answers what one terminal costs,
      // however many run at once.
      run.childPssKb = std::max(run.childPssKb, RollupKb(child, "Pss:"));
      run.childPrivateKb = std::max(run.childPrivateKb, RollupKb(child, "Private_Clean:") +
                                                            RollupKb(child, "Private_Dirty:"));
    }
    // The end of the tool is noticed only at the next wait4, so a longer pause would blur the wall
    // time and a shorter one would load the machine with sampling.
    usleep(20000);
  }
  run.ms = double(t.nsecsElapsed()) / 1e6;
  run.maxRssKb = usage.ru_maxrss;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// Takes a copy, so the caller's order stays. `v` must not be empty; of {900, 870, 910} it returns
// 900.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  // The tool's own settings and backups, not the user's.
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());

  // Held by pointer because SSim contains a QProcess, which can be neither copied nor moved. The
  // simulators live until main returns and serve all rounds.
  std::vector<std::unique_ptr<SSim>> sims;
  CSiteFile site;
  for (int i = 0; i < kTerminals; ++i) {
    sims.push_back(std::make_unique<SSim>());
    if (!sims.back()->Start()) {
      std::fprintf(stderr, "bench_site: the simulator did not start\n");
      return 1;
    }
    site.entries << SSiteEntry{.name = QStringLiteral("t%1").arg(i),
                               .port = sims.back()->device,
                               .baud = 9600,
                               .file = {},
                               .notes = {}};
  }
  const QString sitePath = dir.filePath(QStringLiteral("site.json"));
  if (site.Save(sitePath) != ESiteResult::Ok)
    return 1;

  std::vector<double> one, all;
  long readRss = 0, siteRss = 0, childPss = 0, childPrivate = 0;
  for (int round = 0; round < kRounds; ++round) {
    // RunCli returns only after the tool has ended, so the first simulator's port is free again
    // when the backup, which includes it as t0, begins.
    const SRun read = RunCli({QStringLiteral("read"), QStringLiteral("--port"), sims[0]->device,
                              QStringLiteral("-o"), dir.filePath(QStringLiteral("one.4x10"))});
    const SRun backup = RunCli({QStringLiteral("site"), QStringLiteral("backup"), sitePath,
                                QStringLiteral("-o"), dir.path()});
    // A failed run may have stopped early, and its time would distort the median, so the benchmark
    // gives up instead.
    if (read.exitCode != 0 || backup.exitCode != 0) {
      std::fprintf(stderr, "bench_site: a run failed (read %d, site backup %d)\n", read.exitCode,
                   backup.exitCode);
      return 1;
    }
    one.push_back(read.ms);
    all.push_back(backup.ms);
    // Memory is reported as the highest value of all rounds, while the times are medians.
    readRss = std::max(readRss, read.maxRssKb);
    siteRss = std::max(siteRss, backup.maxRssKb);
    childPss = std::max(childPss, backup.childPssKb);
    childPrivate = std::max(childPrivate, backup.childPrivateKb);
  }
  // For example, 13000 ms against 10000 ms gives 1.30, which still meets the goal. Missing it is
  // only printed; the exit status stays 0.
  const double ratio = Median(all) / Median(one);
  std::printf("one terminal's read:           %7.0f ms (median of %d)\n", Median(one), kRounds);
  std::printf("site backup of %d terminals:   %7.0f ms (median of %d)\n", kTerminals, Median(all),
              kRounds);
  std::printf("ratio:                         %7.2f (goal 1.30 or less: %s)\n", ratio,
              ratio <= 1.3 ? "met" : "NOT met");
  // Measured on the single read, not on the backup's children; the next row's figures come from
  // sampling those children.
  std::printf("memory per terminal:           %7.1f MB peak RSS of its child run "
              "(shared libraries counted in full)\n",
              double(readRss) / 1024);
  std::printf("                               %7.1f MB its proportional share (PSS), %.1f MB "
              "its own alone (largest seen)\n",
              double(childPss) / 1024, double(childPrivate) / 1024);
  std::printf("the site command itself:       %7.1f MB peak RSS\n", double(siteRss) / 1024);
  return 0;
}
