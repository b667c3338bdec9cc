#pragma once

#include "cells/CCellEdit.h"
#include "rules/FieldEditors.h"

class CColumnMenu;

// A field editor: a white cell whose value is picked from its editor's menu,
// which lays out in columns where the menu has column breaks. The menu is
// built when it is first needed, in the language in use then, and lives as
// long as the editor: a page of many editors is built without their menus.
class CFieldEdit : public CCellEdit {
  Q_OBJECT
public:
  explicit CFieldEdit(EFieldEditor editor, QWidget *parent = nullptr);

  EFieldEditor Editor() const { return m_editor; }
  CColumnMenu *Menu() const;

  // Shows the menu at `globalPos`, the current value highlighted, and sets
  // the text of the chosen item.
  void ShowMenu(const QPoint &globalPos) override;

protected:
  // Under the field, or above it where the screen has no room below.
  void ShowKeyboardMenu() override;

private:
  void RunMenu(const QPoint &globalPos, const QRect &keepClear);

  EFieldEditor m_editor;
  mutable CColumnMenu *m_menu = nullptr;
};

// The twelve editors by the names the pages use.
class CEditRelayTime : public CFieldEdit {
  Q_OBJECT
public:
  explicit CEditRelayTime(QWidget *parent = nullptr)
      : CFieldEdit(EFieldEditor::RelayTime, parent) {}
};

class CEditYear : public CFieldEdit {
  Q_OBJECT
public:
  explicit CEditYear(QWidget *parent = nullptr) : CFieldEdit(EFieldEditor::Year, parent) {}
};

class CEditMonth : public CFieldEdit {
  Q_OBJECT
public:
  explicit CEditMonth(QWidget *parent = nullptr) : CFieldEdit(EFieldEditor::Month, parent) {}
};

class CEditDay : public CFieldEdit {
  Q_OBJECT
public:
  explicit CEditDay(QWidget *parent = nullptr) : CFieldEdit(EFieldEditor::Day, parent) {}
};

class CEditDOW : public CFieldEdit {
  Q_OBJECT
public:
  explicit CEditDOW(QWidget *parent = nullptr) : CFieldEdit(EFieldEditor::DayOfWeek, parent) {}
};

class CEditHour : public CFieldEdit {
  Q_OBJECT
public:
  explicit CEditHour(QWidget *parent = nullptr) : CFieldEdit(EFieldEditor::Hour, parent) {}
};

class CEditMinute : public CFieldEdit {
  Q_OBJECT
public:
  explicit CEditMinute(QWidget *parent = nullptr) : CFieldEdit(EFieldEditor::Minute, parent) {}
};

class CAuxAddrEdit : public CFieldEdit {
  Q_OBJECT
public:
  explicit CAuxAddrEdit(QWidget *parent = nullptr) : CFieldEdit(EFieldEditor::AuxAddress, parent) {}
};

class CAuxFuncEdit : public CFieldEdit {
  Q_OBJECT
public:
  explicit CAuxFuncEdit(QWidget *parent = nullptr)
      : CFieldEdit(EFieldEditor::AuxFunction, parent) {}
};

class CAuxFreqEdit : public CFieldEdit {
  Q_OBJECT
public:
  explicit CAuxFreqEdit(QWidget *parent = nullptr)
      : CFieldEdit(EFieldEditor::AuxFrequency, parent) {}
};

class CAuxEvCodeEdit : public CFieldEdit {
  Q_OBJECT
public:
  explicit CAuxEvCodeEdit(QWidget *parent = nullptr)
      : CFieldEdit(EFieldEditor::AuxEventCode, parent) {}
};

class CAuxIDEventEdit : public CFieldEdit {
  Q_OBJECT
public:
  explicit CAuxIDEventEdit(QWidget *parent = nullptr)
      : CFieldEdit(EFieldEditor::AuxIDEvent, parent) {}
};
