#include "cells/CFieldEdit.h"

#include "cells/CColumnMenu.h"

#include <QPointer>

CFieldEdit::CFieldEdit(EFieldEditor editor, QWidget *parent)
    : CCellEdit(QColor(255, 255, 255), parent), m_editor(editor) {}

CColumnMenu *CFieldEdit::Menu() const {
  if (!m_menu)
    m_menu = new CColumnMenu(EditorItems(m_editor), const_cast<CFieldEdit *>(this));
  return m_menu;
}

void CFieldEdit::ShowMenu(const QPoint &globalPos) { RunMenu(globalPos, {}); }

void CFieldEdit::ShowKeyboardMenu() {
  RunMenu(mapToGlobal(QPoint(0, height())), QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void CFieldEdit::RunMenu(const QPoint &globalPos, const QRect &keepClear) {
  CColumnMenu *menu = Menu();
  menu->SetCurrentText(text());
  // A screen reader names the pop-up after the field it belongs to.
  menu->setAccessibleName(accessibleName());
  // The page may go while the menu waits; then there is nothing to set.
  QPointer<CFieldEdit> self(this);
  const std::optional<int> chosen = menu->Exec(globalPos, keepClear);
  if (!self || !chosen)
    return;
  // A heading or an unknown id sets nothing.
  const QString chosenText = EditorChoiceText(m_editor, *chosen);
  if (!chosenText.isEmpty())
    setText(chosenText);
}
