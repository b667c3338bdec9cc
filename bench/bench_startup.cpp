// Start-up and exit of the editor against a bare Qt Widgets window built the
// same way: wall time from start to exit and peak memory, medians of three
// runs, offscreen and (where xvfb-run exists) under Xvfb.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 3;

struct SFigure {
  double ms = 0;
  double cpuMs = 0; // user and system time of all its threads
  long peakKb = 0;
  bool ok = false;
};

// One run of `program` with `environment` added: wall time and the peak
// resident size the kernel counted for it.
SFigure RunOnce(const QString &program, const QStringList &environment) {
  const QByteArray path = QFile::encodeName(program);
  std::vector<QByteArray> env;
  for (const QString &e : environment)
    env.push_back(e.toLocal8Bit());
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    for (const QByteArray &e : env)
      putenv(const_cast<char *>(e.constData()));
    // Qt's notes about the runtime folder would only clutter the figures.
    if (FILE *null = std::fopen("/dev/null", "w"))
      dup2(fileno(null), STDERR_FILENO);
    execl(path.constData(), path.constData(), static_cast<char *>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
    return {};
  const auto end = std::chrono::steady_clock::now();
  const auto cpu = [](const timeval &t) { return double(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return {.ms = std::chrono::duration<double, std::milli>(end - start).count(),
          .cpuMs = cpu(usage.ru_utime) + cpu(usage.ru_stime),
          .peakKb = usage.ru_maxrss,
          .ok = WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

template <typename T> T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool Measure(const QString &platform, const QString &bin, const QTemporaryDir &dir) {
  const QStringList env = {
      QStringLiteral("QT_QPA_PLATFORM=") + platform,
      QStringLiteral("XDG_CONFIG_HOME=") + dir.filePath(QStringLiteral("config")),
      QStringLiteral("TCX_BENCH_PROGRAM_DIR=") + dir.filePath(QStringLiteral("program")),
      QStringLiteral("TCX_BENCH_LOCK=") + dir.filePath(QStringLiteral("bench.lock")),
  };
  const QString bare = QDir(bin).filePath(QStringLiteral("bench_startup_bare"));
  const QString editor = QDir(bin).filePath(QStringLiteral("bench_startup_editor"));
  // Warm the page cache and the settings the editor writes at exit.
  if (!RunOnce(bare, env).ok || !RunOnce(editor, env).ok) {
    std::printf("%s: a program did not start\n", qPrintable(platform));
    return false;
  }
  std::vector<double> bareMs, editorMs, bareCpu, editorCpu;
  std::vector<long> bareKb, editorKb;
  for (int i = 0; i < kRuns; ++i) {
    const SFigure b = RunOnce(bare, env);
    const SFigure e = RunOnce(editor, env);
    if (!b.ok || !e.ok)
      return false;
    bareMs.push_back(b.ms);
    editorMs.push_back(e.ms);
    bareCpu.push_back(b.cpuMs);
    editorCpu.push_back(e.cpuMs);
    bareKb.push_back(b.peakKb);
    editorKb.push_back(e.peakKb);
  }
  const double tb = Median(bareMs), te = Median(editorMs);
  const long mb = Median(bareKb), me = Median(editorKb);
  std::printf("%-9s start to exit:  bare %6.1f ms, editor %7.1f ms, ratio %.2f\n",
              qPrintable(platform), tb, te, te / tb);
  const double cb = Median(bareCpu), ce = Median(editorCpu);
  std::printf("%-9s processor time: bare %6.1f ms, editor %7.1f ms, ratio %.2f\n",
              qPrintable(platform), cb, ce, ce / cb);
  std::printf("%-9s peak memory:    bare %6ld KiB, editor %7ld KiB, ratio %.2f\n",
              qPrintable(platform), mb, me, double(me) / double(mb));
  return true;
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString bin = QCoreApplication::applicationDirPath();
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("config/Valdrane"));
  QDir(dir.path()).mkpath(QStringLiteral("program"));
  // A port and no start-up prompt, as after the first start; the shipped data
  // file, the English library and the print module beside the program, as
  // installed.
  QFile conf(dir.filePath(QStringLiteral("config/Valdrane/Tcx4611.conf")));
  if (!conf.open(QIODevice::WriteOnly))
    return 1;
  conf.write("[Settings]\nComPort=/dev/null\nComBaud=9600\nAutoLoadDontAsk=1\n");
  conf.close();
  QFile::copy(QDir(bin).filePath(QStringLiteral("Tcx4611.dat")),
              dir.filePath(QStringLiteral("program/Tcx4611.dat")));
  for (const QString &name : {QStringLiteral("english.so"), QStringLiteral("tcx_print.so")})
    QFile::copy(QDir(bin).filePath(name), dir.filePath(QStringLiteral("program/") + name));

  std::printf("median of %d runs each, after one warm-up run\n", kRuns);
  if (args.contains(QStringLiteral("--xcb-only")))
    return Measure(QStringLiteral("xcb"), bin, dir) ? 0 : 1;
  if (!Measure(QStringLiteral("offscreen"), bin, dir))
    return 1;
  std::fflush(stdout);
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  if (xvfb.isEmpty()) {
    std::printf("xcb: xvfb-run not found, skipped\n");
    return 0;
  }
  // Under its own Xvfb (-a: a free display), so the server's start is not counted.
  const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
  const QByteArray command = "xvfb-run -a '" + self + "' --xcb-only | tail -n +2";
  return std::system(command.constData()) == 0 ? 0 : 1;
}
