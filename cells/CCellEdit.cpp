#include "cells/CCellEdit.h"

#include "resources/Strings.h"

// Read by a screen reader beside the cell's name.
constexpr int IDS_CELL_OPENS_MENU = 41811;

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

CCellEdit::CCellEdit(const QColor &background, QWidget *parent)
    : QLineEdit(parent), m_background(background) {
  setReadOnly(true);
  setFrame(true);
  // Reached by Tab only: a click opens the menu and must not take the focus.
  setFocusPolicy(Qt::TabFocus);
  // The cell's menu replaces the field's own Copy/Select All menu.
  setContextMenuPolicy(Qt::DefaultContextMenu);
  QPalette colours = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, m_background);
    colours.setColor(group, QPalette::Window, m_background);
    colours.setColor(group, QPalette::Text, m_textColor);
  }
  setPalette(colours);
  setAutoFillBackground(true);
  // The text cannot be typed: a screen reader says how the value is chosen.
  setAccessibleDescription(Str(IDS_CELL_OPENS_MENU));
}

void CCellEdit::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    // The press belongs to the menu: no caret, no selection, no focus.
    event->accept();
    ShowMenu(event->globalPosition().toPoint());
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void CCellEdit::mouseDoubleClickEvent(QMouseEvent *event) {
  // A quick second press opens the menu again rather than selecting a word.
  mousePressEvent(event);
}

void CCellEdit::contextMenuEvent(QContextMenuEvent *event) {
  event->accept();
  // The right button has opened the menu already on its press; the menu key
  // opens it under the cell, the keyboard way to a cell that does not cycle.
  if (event->reason() == QContextMenuEvent::Keyboard)
    ShowKeyboardMenu();
}

void CCellEdit::ShowKeyboardMenu() { ShowMenu(mapToGlobal(QPoint(0, height()))); }

namespace {

// The keys that open a combo box's list, which users try on a cell too.
bool IsComboKey(const QKeyEvent &event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  switch (event.key()) {
  case Qt::Key_Space:
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_F4: return modifiers == Qt::NoModifier;
  case Qt::Key_Down: return modifiers == Qt::AltModifier;
  default: return false;
  }
}

} // namespace

void CCellEdit::keyPressEvent(QKeyEvent *event) {
  // Not every platform turns Shift+F10 into a context menu request, as it does
  // the menu key; the cell answers it itself so that it works everywhere.
  const bool shiftF10 = event->key() == Qt::Key_F10 &&
                        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
  if (shiftF10 || (OpensOnComboKeys() && IsComboKey(*event))) {
    event->accept();
    ShowKeyboardMenu();
    return;
  }
  QLineEdit::keyPressEvent(event);
}
