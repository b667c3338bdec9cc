#pragma once

#include "rules/FieldEditors.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

class QEventLoop;
class QStyleOptionMenuItem;

// A pop-up menu that lays its items out in columns, with a vertical bar
// between two columns, and otherwise behaves as a menu: the arrow keys move
// between items and across columns, typing jumps to the item that starts with
// the typed text, Enter chooses, Escape and a click outside dismiss, and the
// item under the mouse is highlighted. Headings and lines cannot be chosen.
class CColumnMenu : public QWidget {
  Q_OBJECT
public:
  explicit CColumnMenu(std::vector<SEditorItem> items, QWidget *parent = nullptr);
  ~CColumnMenu() override;

  const std::vector<SEditorItem> &Items() const { return m_items; }
  // Index of the first item of each column, left to right.
  std::vector<int> ColumnStarts() const;
  // Where item `index` is drawn, in the menu's own coordinates.
  QRect ItemRect(int index) const;
  int IndexOfId(int id) const;

  // The highlighted item's index (-1 for none) and id (0 for none).
  int Current() const { return m_current; }
  int CurrentId() const;
  void SetCurrent(int index);
  // Highlights the value whose text is `text` (or the same number), or nothing.
  void SetCurrentText(const QString &text);
  // Chooses item `index` as Enter on it would (a screen reader's press);
  // a heading or a line does nothing.
  void Activate(int index);

  // Shows the menu at `globalPos` without waiting, moved to stay on the
  // screen and, where it must open upwards, above `keepClear` (the field it
  // was opened under); Chosen or Closed tell the outcome.
  void Popup(const QPoint &globalPos, const QRect &keepClear = {});
  // Shows the menu through the prompt service and waits: the id of the chosen
  // item, or none when the menu was dismissed.
  std::optional<int> Exec(const QPoint &globalPos, const QRect &keepClear = {});

  QSize sizeHint() const override;

signals:
  void Chosen(int id);
  void Closed();

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  std::optional<int> RunModal(const QPoint &globalPos, const QRect &keepClear);
  bool Choosable(int index) const;
  int IndexAt(const QPoint &pos) const;
  void Layout();
  void InitItemOption(QStyleOptionMenuItem &option, int index) const;
  QFont ItemFont(int index) const;
  int TextPadding() const;
  void Choose(int index);
  // The next choosable item `step` places on in menu order, wrapping.
  int Step(int from, int step) const;
  // The choosable item of the next column `step` columns on, wrapping, whose
  // middle is nearest to that of item `from`.
  int AcrossColumns(int from, int step) const;
  int ColumnOf(int index) const;
  void TypeAhead(const QString &typed);

  std::vector<SEditorItem> m_items;
  QFont m_headingFont; // the menu's font in bold
  std::vector<QRect> m_rects;
  std::vector<int> m_column; // column of each item
  std::vector<int> m_bars;   // x of the bar before each column after the first
  QSize m_size;
  int m_current = -1;
  std::optional<int> m_chosen;
  QPoint m_openedAt;
  bool m_pressedInside = false;
  bool m_movedSinceOpen = false;
  QString m_typed;
  QElapsedTimer m_typedTimer;
  QPointer<QEventLoop> m_loop;
};
