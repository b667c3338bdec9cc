// The command line's commands against a Qt Core program that does nothing,
// run side by side (one of each in turn): wall time from start to exit and
// peak memory, medians, each command's time as a multiple of the floor's.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ChildRun.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 21;

SChildRun RunOnce(const QByteArray &program, const QList<QByteArray> &args) {
  return RunChild(program, args, {}, true);
}

template <typename T> T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct SCase {
  QByteArray name;
  QByteArray program;
  QList<QByteArray> args;
};

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const QDir bin(QCoreApplication::applicationDirPath());
  QTemporaryDir dir;
  // The tool's settings in a folder of their own, as a user's would be.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QByteArray cli = QFile::encodeName(bin.filePath(QStringLiteral("tcx4611-cli")));
  const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("a.4x10")));
  const QByteArray copy = QFile::encodeName(dir.filePath(QStringLiteral("b.4x10")));
  const QByteArray text = QFile::encodeName(dir.filePath(QStringLiteral("a.txt")));
  const QByteArray html = QFile::encodeName(dir.filePath(QStringLiteral("a.html")));
  const QByteArray pdf = QFile::encodeName(dir.filePath(QStringLiteral("a.pdf")));
  if (!RunOnce(cli, {"new", file}).ok || !RunOnce(cli, {"export", file, "-o", text}).ok) {
    std::printf("tcx4611-cli did not run\n");
    return 1;
  }

  const std::vector<SCase> series = {
      {"floor", QFile::encodeName(bin.filePath(QStringLiteral("bench_cli_floor"))), {}},
      {"new", cli, {"new", "--force", copy}},
      {"words", cli, {"words", file}},
      {"show", cli, {"show", file}},
      {"set", cli, {"set", file, "Reader 1", "T1", "RELAY 1 Action", "On", "-o", copy}},
      {"diff", cli, {"diff", file, copy}},
      {"export", cli, {"export", file, "-o", text}},
      {"import", cli, {"import", "--force", text, "-o", copy}},
      {"help", cli, {"help"}},
      {"report html", cli, {"report", file, "-o", html}},
      {"report pdf", cli, {"report", file, "-o", pdf}},
  };
  // One warm-up run each, then the runs in turn, so that a busy moment of the
  // machine falls on all of them alike.
  for (const SCase &s : series)
    RunOnce(s.program, s.args);
  std::vector<std::vector<double>> ms(series.size());
  std::vector<std::vector<long>> peakKb(series.size());
  for (int i = 0; i < kRuns; ++i)
    for (size_t c = 0; c < series.size(); ++c) {
      const SCase &s = series[c];
      const SChildRun f = RunOnce(s.program, s.args);
      // diff exits 1 on a difference; its time still counts.
      if (!f.ok && s.name != "diff") {
        std::printf("%s failed\n", s.name.constData());
        return 1;
      }
      ms[c].push_back(f.ms);
      peakKb[c].push_back(f.peakKb);
    }
  std::printf("median of %d runs each, offscreen, after one warm-up run\n", kRuns);
  const double floor = Median(ms[0]);
  double worst = 0;
  for (size_t c = 0; c < series.size(); ++c) {
    const double median = Median(ms[c]);
    if (c > 0 && !series[c].name.startsWith("report"))
      worst = std::max(worst, median / floor);
    std::printf("%-12s %6.1f ms  %6ld KiB peak  %5.2f x floor\n", series[c].name.constData(),
                median, Median(peakKb[c]), median / floor);
  }
  std::printf("slowest command other than report: %.2f x floor\n", worst);
  return 0;
}
