#pragma once

#include <QColor>
#include <QLineEdit>

// A read-only, bordered cell of a page whose text changes only through a
// pop-up of values: a left or right press opens it at the mouse and is used up,
// the menu key and Shift+F10 open it under the cell (and, where the cell has no
// keys of its own, Space, Enter, F4 and Alt+Down, as a combo box does), and no
// key edits the text. The text is the page's data; the page stores from
// textChanged.
class CCellEdit : public QLineEdit {
  Q_OBJECT
public:
  CCellEdit(const QColor &background, QWidget *parent = nullptr);

  QColor BackgroundColor() const { return m_background; }
  QColor TextColor() const { return m_textColor; }

  // Shows the cell's pop-up at `globalPos` and sets the text of a choice.
  virtual void ShowMenu(const QPoint &globalPos) = 0;

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

  // The pop-up opened from the keyboard, under the cell.
  virtual void ShowKeyboardMenu();
  // Whether Space, Enter, F4 and Alt+Down open the pop-up.
  virtual bool OpensOnComboKeys() const { return true; }

private:
  QColor m_background;
  QColor m_textColor{0, 0, 0};
};
