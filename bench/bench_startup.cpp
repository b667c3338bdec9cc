// Start-up and exit of the editor against a bare Qt Widgets window built the
// same way, and against the editor's window rebuilt in plain Qt (the twin):
// wall time from start to exit, processor time and peak memory, medians of
// three runs, offscreen and (where xvfb-run exists) under Xvfb.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ChildRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRuns = 3;

// One run of `program` with `environment` added; Qt's notes about the
// runtime folder on standard error would only clutter the figures.
SChildRun RunOnce(const QString &program, const QStringList &environment) {
  QList<QByteArray> env;
  for (const QString &e : environment)
    env << e.toLocal8Bit();
  return RunChild(QFile::encodeName(program), {}, env, false);
}

template <typename T> T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct SSeries {
  const char *name = nullptr;
  QString program;
  std::vector<double> ms, cpuMs;
  std::vector<long> peakKb;
};

bool Measure(const QString &platform, const QString &bin, const QTemporaryDir &dir) {
  const QStringList env = {
      QStringLiteral("QT_QPA_PLATFORM=") + platform,
      QStringLiteral("XDG_CONFIG_HOME=") + dir.filePath(QStringLiteral("config")),
      QStringLiteral("TCX_BENCH_PROGRAM_DIR=") + dir.filePath(QStringLiteral("program")),
      QStringLiteral("TCX_BENCH_LOCK=") + dir.filePath(QStringLiteral("bench.lock")),
  };
  // The bare window is the yardstick; the twin is the editor's window in plain
  // Qt, so editor against twin is what the editor's own code costs.
  SSeries series[3];
  const char *names[3] = {"bare", "twin", "editor"};
  for (int i = 0; i < 3; ++i) {
    series[i].name = names[i];
    series[i].program =
        QDir(bin).filePath(QStringLiteral("bench_startup_") + QLatin1String(names[i]));
  }
  // Warm the page cache and the settings the editor writes at exit.
  for (const SSeries &s : series) {
    if (!RunOnce(s.program, env).ok) {
      std::printf("%s: %s did not start\n", qPrintable(platform), s.name);
      return false;
    }
  }
  for (int i = 0; i < kRuns; ++i) {
    for (SSeries &s : series) {
      const SChildRun f = RunOnce(s.program, env);
      if (!f.ok)
        return false;
      s.ms.push_back(f.ms);
      s.cpuMs.push_back(f.cpuMs);
      s.peakKb.push_back(f.peakKb);
    }
  }
  const char *p = qPrintable(platform);
  const auto line = [p](const char *what, const char *unit, const char *format,
                        const double(&v)[3]) {
    std::printf("%-9s %-15s bare ", p, what);
    std::printf(format, v[0]);
    std::printf(", twin ");
    std::printf(format, v[1]);
    std::printf(", editor ");
    std::printf(format, v[2]);
    std::printf(" %s; editor/bare %.2f, twin/bare %.2f, editor/twin %.2f\n", unit, v[2] / v[0],
                v[1] / v[0], v[2] / v[1]);
  };
  double ms[3], cpu[3], kb[3];
  for (int i = 0; i < 3; ++i) {
    ms[i] = Median(series[i].ms);
    cpu[i] = Median(series[i].cpuMs);
    kb[i] = double(Median(series[i].peakKb));
  }
  line("start to exit:", "ms", "%6.1f", ms);
  line("processor time:", "ms", "%6.1f", cpu);
  line("peak memory:", "KiB", "%6.0f", kb);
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
