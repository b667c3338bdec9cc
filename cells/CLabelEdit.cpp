#include "cells/CLabelEdit.h"

#include "prompts/Prompts.h"
#include "resources/Strings.h"

#include <QKeyEvent>
#include <QMenu>
#include <memory>

CLabelEdit::CLabelEdit(ELabelSet set, bool cycles, const QColor &background, QWidget *parent)
    : CCellEdit(background, parent), m_set(set), m_cycles(cycles) {}

QMenu *CLabelEdit::BuildMenu(QWidget *parent) const {
  const SLabelSet &labels = LabelSet(m_set);
  auto *menu = new QMenu(Str(labels.menuTitleId), parent);
  for (const SLabel &label : labels.labels) {
    QAction *action = menu->addAction(Str(label.menuTextId));
    action->setData(label.menuCommand);
  }
  return menu;
}

void CLabelEdit::ShowMenu(const QPoint &globalPos) {
  // The menu lives only while it is shown.
  std::unique_ptr<QMenu> menu(BuildMenu(this));
  // The current label is highlighted, so that the keys start from it.
  const int current = LabelIndex(m_set, text());
  const QList<QAction *> actions = menu->actions();
  const auto &labels = LabelSet(m_set).labels;
  for (size_t i = 0; i < labels.size() && i < size_t(actions.size()); ++i)
    if (labels[i].code == current)
      menu->setActiveAction(actions[qsizetype(i)]);
  QAction *chosen = PopUpMenu(*menu, globalPos);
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

void CLabelEdit::keyPressEvent(QKeyEvent *event) {
  if (m_cycles && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    Cycle(event->key() == Qt::Key_Down ? 1 : -1);
    event->accept();
    return;
  }
  CCellEdit::keyPressEvent(event);
}

bool CLabelEdit::Cycle(int step) {
  const int code = LabelIndex(m_set, text());
  if (code < 0)
    return false;
  setText(LabelText(m_set, (code + step + 4) % 4));
  return true;
}

CExEdit::CExEdit(QWidget *parent)
    : CLabelEdit(ELabelSet::RelayAction, true, QColor(255, 255, 255), parent) {}

CYellowEdit::CYellowEdit(int relay, QWidget *parent)
    : CLabelEdit(relay == 2 ? ELabelSet::Relay2Condition : ELabelSet::Relay1Condition, true,
                 QColor(255, 255, 210), parent) {}

CLedEdit::CLedEdit(QWidget *parent)
    : CLabelEdit(ELabelSet::LedPattern, false, QColor(255, 255, 255), parent) {}
