#pragma once

#include "cells/CCellEdit.h"
#include "rules/Vocabulary.h"

class QMenu;

// A read-only cell that shows one label of a label set and changes it only
// through the set's pop-up menu (either mouse button) and, where the set
// cycles, through the Up and Down keys. The text is the page's data: the cell
// keeps no code, and the page stores from the ordinary textChanged signal.
class CLabelEdit : public CCellEdit {
  Q_OBJECT
public:
  CLabelEdit(ELabelSet set, bool cycles, const QColor &background, QWidget *parent = nullptr);

  ELabelSet Set() const { return m_set; }

  // Builds the set's menu: its title, one item per code with the item's text
  // and accelerator, the command id as the action's data.
  QMenu *BuildMenu(QWidget *parent) const;

  // Shows the menu at `globalPos` and sets the label of the chosen code.
  void ShowMenu(const QPoint &globalPos) override;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  // A cell that cycles keeps its own keys; the others open like a combo box.
  bool OpensOnComboKeys() const override { return !m_cycles; }

private:
  // Moves to the label `step` codes on, wrapping; false when the text is no
  // label of the set.
  bool Cycle(int step);

  ELabelSet m_set;
  bool m_cycles;
};

// Relay action cell: white, menu 133, Up and Down cycle the actions.
class CExEdit : public CLabelEdit {
  Q_OBJECT
public:
  explicit CExEdit(QWidget *parent = nullptr);
};

// Condition cell of relay 1 or 2: light yellow, menu 131 or 132, Up and Down
// cycle the conditions of its relay.
class CYellowEdit : public CLabelEdit {
  Q_OBJECT
public:
  explicit CYellowEdit(int relay, QWidget *parent = nullptr);
  int Relay() const { return Set() == ELabelSet::Relay1Condition ? 1 : 2; }
};

// LED pattern cell: white, menu 140, no cycling.
class CLedEdit : public CLabelEdit {
  Q_OBJECT
public:
  explicit CLedEdit(QWidget *parent = nullptr);
};
