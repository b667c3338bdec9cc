#pragma once

#include <QSplitter>

// A splitter drawn flat: its bar is a plain strip of the window colour. The
// outer splitter's 5-pixel bar can be dragged.
class CFlatSplitterWnd : public QSplitter {
  Q_OBJECT
public:
  explicit CFlatSplitterWnd(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
  QSplitterHandle *createHandle() override;
};

// The same with a fixed 1-pixel bar that neither changes the cursor nor drags.
class CFlatSplitterWndFix : public CFlatSplitterWnd {
  Q_OBJECT
public:
  explicit CFlatSplitterWndFix(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
  QSplitterHandle *createHandle() override;
};
