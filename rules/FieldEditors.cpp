/*
 * Turns one static table of menus into the items a pick-list shows, and turns a chosen item id
 * back into the text it sets. EditorItems and EditorChoiceText both go through Table and
 * ValueText, so a choice sets the same words the menu displayed, provided the string table in use
 * has not changed in between. EditorChoices is the same menu reduced to its texts.
 */
#include "rules/FieldEditors.h"

#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <algorithm>
#include <array>

namespace {

// How a value's menu text, which is also the text its choice sets, is made.
enum class EValueText {
  Decimal,   // "%d"
  TwoDigits, // "%02d"
  Hex,       // "%02X"
  String,    // the string `stringId` + value
  ListPart,  // entry `value` of the line list `stringId`
};

// One editor's menu: an optional heading and an optional "Any", each followed
// by a line, then the values `first` to `last`, value v under item id
// `idBase` + v.
struct SEditorTable {
  EFieldEditor editor;
  int headingId = 0; // string of a heading that sets nothing, 0 for none
  int anyId = 0;     // item id of "Any", 0 for none
  int first = 0;
  int last = 0;
  int idBase = 1025;
  EValueText text = EValueText::Decimal;
  int stringId = 0;
  std::vector<int> columnStarts = {}; // values that open a new column
};

// With the default `idBase`, "Any" takes the id just past the last value: Year's values 0 to 9 get
// 1025 to 1034 and its "Any" gets 1035. Widening a range without moving `anyId` makes the two
// collide. RelayTime's item ids equal its string ids, 32822 to 32829.
const std::array<SEditorTable, 12> &Tables() {
  static const std::array<SEditorTable, 12> tables = {{
      {.editor = EFieldEditor::RelayTime,
       .first = 0,
       .last = 7,
       .idBase = 32822,
       .text = EValueText::String,
       .stringId = 32822},
      {.editor = EFieldEditor::Year, .anyId = 1035, .first = 0, .last = 9},
      {.editor = EFieldEditor::Month,
       .anyId = 1037,
       .first = 0,
       .last = 11,
       .text = EValueText::ListPart,
       .stringId = IDS_MONTHS},
      {.editor = EFieldEditor::Day,
       .anyId = 1057,
       .first = 1,
       .last = 31,
       .text = EValueText::TwoDigits,
       .columnStarts = {11, 22}},
      {.editor = EFieldEditor::DayOfWeek,
       .anyId = 1032,
       .first = 0,
       .last = 6,
       .text = EValueText::ListPart,
       .stringId = IDS_WEEKDAYS},
      {.editor = EFieldEditor::Hour,
       .anyId = 1049,
       .first = 0,
       .last = 23,
       .text = EValueText::TwoDigits,
       .columnStarts = {8, 17}},
      {.editor = EFieldEditor::Minute,
       .anyId = 1085,
       .first = 0,
       .last = 59,
       .text = EValueText::TwoDigits,
       .columnStarts = {10, 21, 32, 43, 54}},
      {.editor = EFieldEditor::AuxAddress,
       .headingId = 40450,
       .first = 0x01,
       .last = 0x7F,
       .text = EValueText::Hex,
       .columnStarts = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70}},
      {.editor = EFieldEditor::AuxFunction,
       .first = 0,
       .last = 7,
       .text = EValueText::String,
       .stringId = 175},
      {.editor = EFieldEditor::AuxFrequency,
       .first = 0,
       .last = 7,
       .text = EValueText::String,
       .stringId = 183},
      {.editor = EFieldEditor::AuxEventCode,
       .first = 0,
       .last = 14,
       .text = EValueText::String,
       .stringId = 235},
      {.editor = EFieldEditor::AuxIDEvent,
       .first = 0,
       .last = 3,
       .text = EValueText::String,
       .stringId = 230},
  }};
  return tables;
}

// The search result is dereferenced unchecked, which holds because the table has an entry for
// every enumerator. A new editor needs its entry before anything asks for its menu.
const SEditorTable &Table(EFieldEditor editor) {
  const auto &tables = Tables();
  return *std::find_if(tables.begin(), tables.end(),
                       [editor](const SEditorTable &t) { return t.editor == editor; });
}

QString ValueText(const SEditorTable &table, int value) {
  switch (table.text) {
  case EValueText::Decimal: return QString::number(value);
  case EValueText::TwoDigits: return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  case EValueText::Hex: return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
  // The strings of one editor must have consecutive ids: AuxFunction's value 3 is string 175 + 3 =
  // 178.
  case EValueText::String: return Str(table.stringId + value);
  case EValueText::ListPart: return StrPart(table.stringId, value);
  }
  return {};
}

} // namespace

std::vector<SEditorItem> EditorItems(EFieldEditor editor) {
  const SEditorTable &table = Table(editor);
  std::vector<SEditorItem> items;
  if (table.headingId) {
    items.push_back({.kind = SEditorItem::Heading, .id = 0, .text = Str(table.headingId)});
    items.push_back({.kind = SEditorItem::Separator});
  }
  if (table.anyId) {
    items.push_back({.kind = SEditorItem::Value, .id = table.anyId, .text = Str(IDS_ANY)});
    items.push_back({.kind = SEditorItem::Separator});
  }
  // For AuxAddress the value 0x10 becomes item 1025 + 16 = 1041 with the text "10", and it opens a
  // new column because 0x10 is among the column starts.
  for (int value = table.first; value <= table.last; ++value) {
    const auto &starts = table.columnStarts;
    items.push_back(
        {.kind = SEditorItem::Value,
         .id = table.idBase + value,
         .text = ValueText(table, value),
         .startsColumn = std::find(starts.begin(), starts.end(), value) != starts.end()});
  }
  return items;
}

QString EditorChoiceText(EFieldEditor editor, int id) {
  const SEditorTable &table = Table(editor);
  // The test for a non-zero `anyId` keeps id 0, which headings and separators carry, from matching
  // an editor that has no "Any". "Any" is looked for before the range check because its id lies
  // outside the value range.
  if (table.anyId && id == table.anyId)
    return Str(IDS_ANY);
  const int value = id - table.idBase;
  // Undoing `idBase` sends a heading's id 0 far below `first`, so it falls out here together with
  // unknown ids.
  if (value < table.first || value > table.last)
    return {};
  return ValueText(table, value);
}

// "Any" counts as a value, so it comes first in the list for the editors that have it.
QStringList EditorChoices(EFieldEditor editor) {
  QStringList texts;
  for (const SEditorItem &item : EditorItems(editor))
    if (item.kind == SEditorItem::Value)
      texts << item.text;
  return texts;
}
