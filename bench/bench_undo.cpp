// What undo costs a change: taking a change of one field into the history
// (naming it in page terms) and undoing it, over every field of every page.
// Prints the median and the worst of each against one frame (16.7 ms).

#include "document/CCnfDoc.h"
#include "rules/PageNames.h"
#include "shell/CEditHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void Print(const char *what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-28s median %6.3f ms  worst %6.3f ms  (frame 16.7 ms, %zu changes)\n", what,
              ms[ms.size() / 2], ms.back(), ms.size());
}

} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CCnfDoc doc;
  doc.NewImage();
  CEditHistory history(doc);
  std::vector<double> take;
  std::vector<double> undo;
  for (const SNamedField &field : NamedFields()) {
    const QString now = NamedFieldText(doc, field);
    const QStringList choices = NamedFieldChoices(field);
    const auto other =
        std::find_if(choices.begin(), choices.end(), [&](const QString &c) { return c != now; });
    if (other == choices.end())
      continue;
    doc.SetModified(true);
    SetNamedField(doc, field, *other);
    QElapsedTimer timer;
    timer.start();
    history.Settle();
    take.push_back(double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    history.Stack()->undo();
    undo.push_back(double(timer.nsecsElapsed()) / 1e6);
    history.Stack()->redo();
  }
  Print("take a change (named)", take);
  Print("undo it", undo);
  return 0;
}
