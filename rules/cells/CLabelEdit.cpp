#include "rules/cells/CLabelEdit.h"

#include "resources/Strings.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <memory>

namespace {

CLabelEdit::FMenuRunner &MenuRunner() {
  static CLabelEdit::FMenuRunner runner;
  return runner;
}

} // namespace

CLabelEdit::CLabelEdit(ELabelSet set, bool cycles, const QColor &background, QWidget *parent)
    : QLineEdit(parent), m_set(set), m_cycles(cycles), m_background(background) {
  setReadOnly(true);
  setFrame(true);
  // Reached by Tab only: a click opens the menu and must not take the focus.
  setFocusPolicy(Qt::TabFocus);
  // The label menu replaces the field's own Copy/Select All menu.
  setContextMenuPolicy(Qt::DefaultContextMenu);
  QPalette colours = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, m_background);
    colours.setColor(group, QPalette::Window, m_background);
    colours.setColor(group, QPalette::Text, m_textColor);
  }
  setPalette(colours);
  setAutoFillBackground(true);
}

QMenu *CLabelEdit::BuildMenu(QWidget *parent) const {
  const SLabelSet &labels = LabelSet(m_set);
  auto *menu = new QMenu(Str(labels.menuTitleId), parent);
  for (const SLabel &label : labels.labels) {
    QAction *action = menu->addAction(Str(label.menuTextId));
    action->setData(label.menuCommand);
  }
  return menu;
}

void CLabelEdit::SetMenuRunner(FMenuRunner runner) { MenuRunner() = std::move(runner); }

void CLabelEdit::ShowMenu(const QPoint &globalPos) {
  // The menu lives only while it is shown.
  std::unique_ptr<QMenu> menu(BuildMenu(this));
  QAction *chosen = MenuRunner() ? MenuRunner()(*menu, globalPos) : menu->exec(globalPos);
  if (!chosen)
    return;
  const int command = chosen->data().toInt();
  for (const SLabel &label : LabelSet(m_set).labels) {
    if (label.menuCommand == command) {
      // The label from the string table, not the item text with its '&'.
      setText(LabelText(m_set, label.code));
      return;
    }
  }
}

void CLabelEdit::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    // The press belongs to the menu: no caret, no selection, no focus.
    event->accept();
    ShowMenu(event->globalPosition().toPoint());
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void CLabelEdit::mouseDoubleClickEvent(QMouseEvent *event) {
  // A quick second press opens the menu again rather than selecting a word.
  mousePressEvent(event);
}

void CLabelEdit::contextMenuEvent(QContextMenuEvent *event) {
  event->accept();
  // The right button has opened the label menu already on its press; the
  // menu key opens it under the cell, the only keyboard way to an LED label.
  if (event->reason() == QContextMenuEvent::Keyboard)
    ShowKeyboardMenu();
}

void CLabelEdit::ShowKeyboardMenu() { ShowMenu(mapToGlobal(QPoint(0, height()))); }

void CLabelEdit::keyPressEvent(QKeyEvent *event) {
  // Not every platform turns Shift+F10 into a context menu request, as it does
  // the menu key; the cell answers it itself so that it works everywhere.
  if (event->key() == Qt::Key_F10 &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
    event->accept();
    ShowKeyboardMenu();
    return;
  }
  if (m_cycles && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    Cycle(event->key() == Qt::Key_Down ? 1 : -1);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool CLabelEdit::Cycle(int step) {
  const int code = LabelIndex(m_set, text());
  if (code < 0)
    return false;
  // Adding 4 keeps the sum from going negative, since % keeps the sign in C++: code 0 with step -1
  // gives 3, and code 3 with step 1 gives 0.
  setText(LabelText(m_set, (code + step + 4) % 4));
  return true;
}

CExEdit::CExEdit(QWidget *parent)
    : CLabelEdit(ELabelSet::RelayAction, true, QColor(255, 255, 255), parent) {}

// Any relay number other than 2 gets the conditions of relay 1.
CYellowEdit::CYellowEdit(int relay, QWidget *parent)
    : CLabelEdit(relay == 2 ? ELabelSet::Relay2Condition : ELabelSet::Relay1Condition, true,
                 QColor(255, 255, 210), parent) {}

CLedEdit::CLedEdit(QWidget *parent)
    : CLabelEdit(ELabelSet::LedPattern, false, QColor(255, 255, 255), parent) {}
