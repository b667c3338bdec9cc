// Every page's switch in a page area like the main window's: the page before
// it goes, the page is built from its table, loaded, shown and painted once.
// Prints each page's median and worst switch against the 16.7 ms of one frame
// at 60 Hz, the median over all pages, and what finding the widest page costs
// by building every page against reading the page table.

#include "document/CCnfDoc.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"
#include "rules/PageList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr double kFrameMs = 1000.0 / 60;

double Ms(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CCnfDoc doc;
  doc.NewImage();
  SetAppDoc(&doc);

  QWidget area;
  auto *layout = new QVBoxLayout(&area);
  area.resize(900, 700);
  area.show();
  QCoreApplication::processEvents();

  std::unique_ptr<CCommonView> page;
  const auto show = [&](int item) {
    QElapsedTimer timer;
    timer.start();
    page.reset();
    page.reset(CreatePage(item, &area));
    layout->addWidget(page.get());
    page->show();
    area.repaint();
    return Ms(timer);
  };

  // Once round every page first: what the first page shown pays once for all
  // (fonts, styles, images) is no page's switch.
  for (int item : PageItems())
    show(item);

  std::printf("%-22s %10s %10s\n", "page", "median ms", "worst ms");
  std::vector<double> medians;
  double worst = 0;
  const char *worstPage = "";
  for (const SPageDef &def : PageList()) {
    if (def.item == kNoPage)
      continue;
    std::vector<double> ms;
    // From the empty page each time, as a click in the tree comes from another.
    for (int run = 0; run < kRuns; ++run) {
      show(kNoPage);
      ms.push_back(show(def.item));
    }
    const double median = Median(ms);
    const double pageWorst = *std::max_element(ms.begin(), ms.end());
    medians.push_back(median);
    if (median > worst) {
      worst = median;
      worstPage = def.key;
    }
    std::printf("%-22s %10.2f %10.2f%s\n", def.key, median, pageWorst,
                median > kFrameMs ? "  over a frame" : "");
  }
  std::printf("median of all pages %.2f ms, slowest page %s %.2f ms, one frame %.1f ms\n",
              Median(medians), worstPage, worst, kFrameMs);
  page.reset();

  // The first start's question: how large is the widest page?
  QElapsedTimer timer;
  timer.start();
  QSize built;
  for (int item : PageItems())
    built = built.expandedTo(std::unique_ptr<CCommonView>(CreatePage(item))->Form()->size());
  const double buildMs = Ms(timer);
  timer.restart();
  const QSize read = LargestPageForm();
  const double readMs = Ms(timer);
  std::printf("widest page %dx%d: every page built %.1f ms, read from the table %.3f ms%s\n",
              read.width(), read.height(), buildMs, readMs, built == read ? "" : " (differ!)");
  SetAppDoc(nullptr);
  return 0;
}
