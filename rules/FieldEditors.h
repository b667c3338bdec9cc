#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The pick-list editors of the number, date and AUX fields: what each menu
// offers and which text a choice sets. Qt Core only, so that the pages, the
// command line and the tests read the same tables as the editor widgets
// (cells/CFieldEdit.h).
enum class EFieldEditor {
  RelayTime,
  Year,
  Month,
  Day,
  DayOfWeek,
  Hour,
  Minute,
  AuxAddress,
  AuxFunction,
  AuxFrequency,
  AuxEventCode,
  AuxIDEvent,
};

struct SEditorItem {
  enum EKind { Value, Heading, Separator };
  EKind kind = Value;
  int id = 0;                // item id, local to the editor; 0 for a separator
  QString text = {};         // as the menu shows it, in the language in use
  bool startsColumn = false; // a column break (with its bar) before this item
};

// The editor's menu, top to bottom, from the string table in use.
std::vector<SEditorItem> EditorItems(EFieldEditor editor);

// The text that choosing item `id` sets; empty for an item that sets nothing
// (a heading, an unknown id).
QString EditorChoiceText(EFieldEditor editor, int id);

// Every text a choice can set, in menu order: what a store may be handed.
QStringList EditorChoices(EFieldEditor editor);
