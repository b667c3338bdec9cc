// The configuration in page terms: export, import and a page-term diff of
// one image, for the default image and for images of random words. Prints
// the median time of each and the size of the text.

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "rules/ConfigDiff.h"
#include "rules/ConfigText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each run is timed by itself, and its index goes to `work` so that a run can use its own image.
// The result is the element at runs / 2 of the sorted times: index 100 for 200 runs, the upper of
// the two middle values. `runs` must be at least 1.
double MedianMs(int runs, const std::function<void(int)> &work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    work(i);
    ms.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void Load(CCnfDoc &doc, const ConfigWords &words) {
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    doc.SetValue(a, words[size_t(a)]);
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  constexpr int kRuns = 200;
  // The fixed seed gives the same images at each start, so figures of different builds can be
  // compared.
  QRandomGenerator random(4611);
  std::vector<ConfigWords> images(kRuns);
  for (ConfigWords &words : images)
    for (quint16 &w : words)
      w = quint16(random.bounded(0x10000));

  struct SCase {
    const char *name;
    std::function<const ConfigWords &(int)> image;
  };
  const ConfigWords defaults = CCnfDoc::DefaultImage();
  const SCase cases[] = {
      {"default image", [&](int) -> const ConfigWords & { return defaults; }},
      {"random words", [&](int i) -> const ConfigWords & { return images[size_t(i)]; }},
  };
  std::printf("%-14s %10s %10s %10s %8s %8s\n", "image", "export ms", "import ms", "diff ms",
              "lines", "words");
  for (const SCase &c : cases) {
    std::vector<QByteArray> texts(kRuns);
    // The export runs fill `texts`, which the import runs below read back, so this measurement has
    // to come first.
    const double exportMs =
        MedianMs(kRuns, [&](int i) { texts[size_t(i)] = ExportConfigText(c.image(i)); });
    const double importMs = MedianMs(kRuns, [&](int i) {
      ConfigWords back{};
      // The comparison with the source image is counted in the import time.
      if (!ImportConfigText(texts[size_t(i)], back, nullptr) || back != c.image(i))
        std::fprintf(stderr, "round trip failed for image %d\n", i);
    });
    CCnfDoc a, b;
    // This figure includes loading both documents, which formats each word as hex text. For the
    // default image both sides are equal.
    const double diffMs = MedianMs(kRuns, [&](int i) {
      Load(a, c.image(i));
      Load(b, defaults);
      DiffConfigurations(a, b);
    });
    // The sizes come from the first image's text alone.
    const QByteArray &text = texts.front();
    std::printf("%-14s %10.2f %10.2f %10.2f %8lld %8lld\n", c.name, exportMs, importMs, diffMs,
                static_cast<long long>(text.count('\n')),
                static_cast<long long>(text.count("\nword ")));
  }
  return 0;
}
