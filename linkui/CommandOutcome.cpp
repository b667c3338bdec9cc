/*
 * Looks for a main window at the owner's top level and shows the text there for six seconds.
 */
#include "linkui/CommandOutcome.h"

#include <QMainWindow>
#include <QStatusBar>

namespace {
constexpr int kOutcomeMs = 6000;
} // namespace

void ShowCommandOutcome(QWidget *owner, const QString &text) {
  auto *main = owner ? qobject_cast<QMainWindow *>(owner->window()) : nullptr;
  if (main)
    main->statusBar()->showMessage(text, kOutcomeMs);
}
