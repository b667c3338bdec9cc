#include "rules/PageNames.h"

#include "document/CCnfDoc.h"
#include "resources/Strings.h"
#include "rules/EventRow.h"
#include "rules/PageTables.h"
#include "rules/Vocabulary.h"

#include <QHash>

namespace {

QString English(int id) { return EnglishStrings().Text(id); }

// The seven cells of an event row under their heads.
constexpr int kHeadIds[kEventColumnCount][2] = {
    {40460, 40465}, {40460, 40466}, {40461, 40465}, {40461, 40466},
    {40462, 40465}, {40463, 40465}, {40464, 0},
};

// Names joined from their string ids, in English or in the language in use.
QString Joined(const std::array<int, 2> &ids, QString (*text)(int)) {
  return ids[1] ? text(ids[0]) + u' ' + text(ids[1]) : text(ids[0]);
}

QString Numbered(const QString &name, int number) {
  return number ? name + u' ' + QString::number(number) : name;
}

QString &CellText(SEventRowTexts &row, int column) {
  switch (column) {
  case kRelay1Action: return row.actions[0];
  case kRelay1If: return row.condition1;
  case kRelay2Action: return row.actions[1];
  case kRelay2If: return row.condition2;
  case kRelay3Action: return row.actions[2];
  default: return row.actions[3];
  }
}

ELabelSet ColumnSet(int column) {
  switch (column) {
  case kRelay1If: return ELabelSet::Relay1Condition;
  case kRelay2If: return ELabelSet::Relay2Condition;
  default: return ELabelSet::RelayAction;
  }
}

// Rows that share a name on one page (the inputs' "Opened" and "Closed") are
// told apart by their number in screen order.
std::vector<int> RowNumbers(const SEventPage &page) {
  QHash<int, int> count;
  for (const SEventRow &row : page.rows)
    ++count[row.nameId];
  QHash<int, int> seen;
  std::vector<int> numbers;
  for (const SEventRow &row : page.rows)
    numbers.push_back(count[row.nameId] > 1 ? ++seen[row.nameId] : 0);
  return numbers;
}

std::vector<SNamedField> BuildFields() {
  std::vector<SNamedField> fields;
  for (int item : EventPageItems()) {
    const SEventPage &page = *EventPage(item);
    const std::vector<int> numbers = RowNumbers(page);
    for (int r = 0; r < int(page.rows.size()); ++r) {
      const SEventRow &row = page.rows[size_t(r)];
      for (int c = 0; c < kEventColumnCount; ++c) {
        const std::array<int, 2> head{kHeadIds[c][0], kHeadIds[c][1]};
        fields.push_back({.item = item,
                          .rowIndex = r,
                          .fieldIndex = c,
                          .page = English(page.titleId),
                          .row = Numbered(English(row.nameId), numbers[size_t(r)]),
                          .field = Joined(head, English),
                          .controlId = row.ids[size_t(c)],
                          .pageId = page.titleId,
                          .rowId = row.nameId,
                          .rowNumber = numbers[size_t(r)],
                          .fieldIds = head});
      }
    }
  }
  return fields;
}

const SEventRow &Row(const SNamedField &field) {
  return EventPage(field.item)->rows[size_t(field.rowIndex)];
}

} // namespace

const std::vector<SNamedField> &NamedFields() {
  static const std::vector<SNamedField> fields = BuildFields();
  return fields;
}

SShownNames ShownNames(const SNamedField &field) {
  return {.page = Str(field.pageId),
          .row = Numbered(Str(field.rowId), field.rowNumber),
          .field = Joined(field.fieldIds, Str)};
}

QStringList PageNames() {
  QStringList names;
  for (const SNamedField &field : NamedFields())
    if (names.isEmpty() || names.last() != field.page)
      names << field.page;
  return names;
}

QString NamedFieldText(const CCnfDoc &doc, const SNamedField &field) {
  SEventRowTexts row = UnpackEventRow(doc, Row(field).word);
  if (field.fieldIndex == kRegistration)
    return QLatin1StringView(row.registered ? kTrueText : kFalseText);
  return CellText(row, field.fieldIndex);
}

QStringList NamedFieldChoices(const SNamedField &field) {
  if (field.fieldIndex == kRegistration)
    return {QLatin1StringView(kTrueText), QLatin1StringView(kFalseText)};
  QStringList texts;
  for (int code = 0; code < 4; ++code)
    texts << LabelText(ColumnSet(field.fieldIndex), code);
  return texts;
}

bool SetNamedField(CCnfDoc &doc, const SNamedField &field, const QString &text) {
  if (!NamedFieldChoices(field).contains(text))
    return false;
  const SEventPage &page = *EventPage(field.item);
  std::vector<SEventRowTexts> rows;
  for (const SEventRow &row : page.rows)
    rows.push_back(UnpackEventRow(doc, row.word));
  SEventRowTexts &edited = rows[size_t(field.rowIndex)];
  if (field.fieldIndex == kRegistration)
    edited.registered = text == QLatin1StringView(kTrueText);
  else
    CellText(edited, field.fieldIndex) = text;
  for (size_t r = 0; r < rows.size(); ++r)
    if (page.storesAllRows || int(r) == field.rowIndex)
      doc.SetValue(page.rows[r].word, PackEventRow(rows[r]));
  return true;
}

const std::bitset<256> &ShownWords() {
  static const std::bitset<256> words = [] {
    std::bitset<256> shown;
    for (int item : EventPageItems())
      for (const SEventRow &row : EventPage(item)->rows)
        shown.set(size_t(row.word));
    return shown;
  }();
  return words;
}

QString NameKey(const QString &name) {
  QString key;
  for (QChar c : name)
    if (!c.isSpace())
      key += c.toLower();
  return key;
}

bool NameMatches(const QString &typed, const QString &name) {
  return NameKey(typed) == NameKey(name);
}

namespace {

QString Quoted(const QStringList &names) {
  QStringList quoted;
  for (const QString &name : names)
    quoted << u'"' + name + u'"';
  return quoted.join(QStringLiteral(", "));
}

} // namespace

std::vector<const SNamedField *> FindNamedPage(const QString &page, QString *error) {
  std::vector<const SNamedField *> fields;
  for (const SNamedField &field : NamedFields())
    if (NameMatches(page, field.page))
      fields.push_back(&field);
  if (fields.empty() && error)
    *error = Str(40970).arg(page, Quoted(PageNames()));
  return fields;
}

const SNamedField *FindNamedField(const QString &page, const QString &row, const QString &field,
                                  QString *error) {
  const std::vector<const SNamedField *> fields = FindNamedPage(page, error);
  if (fields.empty())
    return nullptr;
  QStringList rows;
  std::vector<const SNamedField *> inRow;
  for (const SNamedField *f : fields) {
    if (!rows.contains(f->row))
      rows << f->row;
    if (NameMatches(row, f->row))
      inRow.push_back(f);
  }
  if (inRow.empty()) {
    if (error)
      *error = Str(40971).arg(fields.front()->page, row, Quoted(rows));
    return nullptr;
  }
  QStringList names;
  for (const SNamedField *f : inRow) {
    if (NameMatches(field, f->field))
      return f;
    names << f->field;
  }
  if (error)
    *error = Str(40972).arg(inRow.front()->row, inRow.front()->page, field, Quoted(names));
  return nullptr;
}
