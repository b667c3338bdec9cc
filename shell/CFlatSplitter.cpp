/*
 * Provides two splitters that differ in bar width and in the handles they create. QSplitter calls
 * createHandle when it needs a bar; the flag passed there decides whether the bar lets mouse
 * events through.
 */
#include "shell/CFlatSplitter.h"

#include <QPainter>

namespace {

class CFlatHandle : public QSplitterHandle {
public:
  CFlatHandle(Qt::Orientation orientation, QSplitter *parent, bool fixed)
      : QSplitterHandle(orientation, parent) {
    if (fixed) {
      // Answers every position with "nowhere": no cursor, no drag.
      unsetCursor();
      setAttribute(Qt::WA_TransparentForMouseEvents);
    }
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
  }
};

} // namespace

CFlatSplitterWnd::CFlatSplitterWnd(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent) {
  setHandleWidth(5);
  // Dragging stops at a child's minimum size instead of hiding it.
  setChildrenCollapsible(false);
}

QSplitterHandle *CFlatSplitterWnd::createHandle() {
  return new CFlatHandle(orientation(), this, false);
}

CFlatSplitterWndFix::CFlatSplitterWndFix(Qt::Orientation orientation, QWidget *parent)
    : CFlatSplitterWnd(orientation, parent) {
  // Replaces the width of 5 that the base constructor has just set.
  setHandleWidth(1);
}

QSplitterHandle *CFlatSplitterWndFix::createHandle() {
  return new CFlatHandle(orientation(), this, true);
}
