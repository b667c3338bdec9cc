/*
 * Flattens the page list into one list of named fields, built on first use, and looks up, reads
 * and sets configuration values through it. An entry holds its field's position in the page list,
 * so reading and setting go back to the page definition for the word and the store rule. Typed
 * names are matched against the English names kept in the entry, while names for display are made
 * from its string ids at each call. The check for words that texts can't carry works on the page
 * list itself, since it needs the hidden fields too.
 */
#include "rules/PageNames.h"

#include "document/CCnfDoc.h"
#include "resources/Strings.h"
#include "rules/PageCodec.h"
#include "rules/PageList.h"
#include "rules/PageTexts.h"
#include "rules/RulesStringIds.h"

#include <QHash>

#include <algorithm>

namespace {

QString English(int id) { return EnglishStrings().Text(id); }

// The event row's cells are named by the heads above them, as the page shows
// them: "RELAY 1" over "Action".
std::array<int, 2> FieldNameIds(int nameId) {
  static const QHash<int, std::array<int, 2>> heads{
      {IDS_RELAY1_ACTION_NAME, {IDS_RELAY1_HEAD, IDS_ACTION_HEAD}},
      {IDS_RELAY1_IF_NAME, {IDS_RELAY1_HEAD, IDS_IF_HEAD}},
      {IDS_RELAY2_ACTION_NAME, {IDS_RELAY2_HEAD, IDS_ACTION_HEAD}},
      {IDS_RELAY2_IF_NAME, {IDS_RELAY2_HEAD, IDS_IF_HEAD}},
      {IDS_RELAY3_ACTION_NAME, {IDS_RELAY3_HEAD, IDS_ACTION_HEAD}},
      {IDS_RELAY4_ACTION_NAME, {IDS_RELAY4_HEAD, IDS_ACTION_HEAD}},
  };
  // An id without a head pair comes back with 0 as its second id, which Joined takes as "no second
  // part".
  return heads.value(nameId, {nameId, 0});
}

// Names joined from their string ids, in English or in the language in use.
QString Joined(const std::array<int, 2> &ids, QString (*text)(int)) {
  return ids[1] ? text(ids[0]) + u' ' + text(ids[1]) : text(ids[0]);
}

QString Numbered(const QString &name, int number) {
  return number ? name + u' ' + QString::number(number) : name;
}

// The fields a person sets or reads on their own: not the hidden ones. The
// frequency's slider and percentage are views of its field, not fields.
bool IsListed(const SPageField &field) { return !field.hidden; }

// Rows that share a name on one page (the inputs' "Opened" and "Closed") are
// told apart by their number in screen order.
std::vector<int> RowNumbers(const SPageDef &page) {
  QHash<int, int> count;
  for (const SPageRow &row : page.rows)
    ++count[row.nameId];
  QHash<int, int> seen;
  std::vector<int> numbers;
  // Rows named A, B, A get 1, 0, 2: a name used once keeps 0, which Numbered leaves off.
  for (const SPageRow &row : page.rows)
    numbers.push_back(count[row.nameId] > 1 ? ++seen[row.nameId] : 0);
  return numbers;
}

std::vector<SNamedField> BuildFields() {
  std::vector<SNamedField> fields;
  for (const SPageDef &page : PageList()) {
    // Group items have no page. Skipping them here is what lets Def use PageDef's result without a
    // null check.
    if (!PageDef(page.item))
      continue;
    const std::vector<int> numbers = RowNumbers(page);
    for (int r = 0; r < int(page.rows.size()); ++r) {
      const SPageRow &row = page.rows[size_t(r)];
      for (int f = 0; f < int(row.fields.size()); ++f) {
        const SPageField &field = row.fields[size_t(f)];
        if (!IsListed(field))
          continue;
        const std::array<int, 2> nameIds = FieldNameIds(field.nameId);
        // Both indexes count hidden fields too, because Def uses them on the full page list.
        fields.push_back({.item = page.item,
                          .rowIndex = r,
                          .fieldIndex = f,
                          .page = English(page.titleId),
                          .row = Numbered(English(row.nameId), numbers[size_t(r)]),
                          .field = Joined(nameIds, English),
                          .controlId = field.id,
                          .pageId = page.titleId,
                          .rowId = row.nameId,
                          .rowNumber = numbers[size_t(r)],
                          .fieldIds = nameIds});
      }
    }
  }
  return fields;
}

// Takes entries of NamedFields(); the indexes are not checked.
const SPageField &Def(const SNamedField &field) {
  return PageDef(field.item)->rows[size_t(field.rowIndex)].fields[size_t(field.fieldIndex)];
}

} // namespace

const std::vector<SNamedField> &NamedFields() {
  // The find functions hand out pointers into this vector, so it must not change once built.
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
  // Comparing with the last name is enough because the fields of one page stand together in the
  // list.
  for (const SNamedField &field : NamedFields())
    if (names.isEmpty() || names.last() != field.page)
      names << field.page;
  return names;
}

int NamedFieldWord(const SNamedField &field) { return Def(field).word; }

QString NamedFieldText(const CCnfDoc &doc, const SNamedField &field) {
  return FieldValueText(doc, Def(field));
}

QStringList NamedFieldChoices(const SNamedField &field) {
  return FieldOffers(field.item, field.controlId);
}

QString NamedFieldAllowed(const SNamedField &field) {
  const QStringList choices = NamedFieldChoices(field);
  // More than 12 choices that count up by one from the first, such as 0 to 255, become a range; a
  // shorter or broken series is listed in full. An empty list never reaches choices[0] or first().
  bool numbers = choices.size() > 12;
  for (qsizetype i = 0; numbers && i < choices.size(); ++i)
    numbers = choices[i] == QString::number(choices[0].toInt() + int(i));
  return numbers ? Str(IDS_RANGE).arg(choices.first(), choices.last())
                 : choices.join(QStringLiteral(", "));
}

bool SetNamedField(CCnfDoc &doc, const SNamedField &field, const QString &text) {
  return SetFieldText(field.item, doc, field.controlId, text) == ESetField::Ok;
}

// Turns each page into texts, composes its words again from them and marks those that differ from
// `doc`.
std::bitset<256> WordsNotCarried(const CCnfDoc &doc) {
  std::bitset<256> words;
  CCnfDoc fresh;
  fresh.NewImage();
  for (const SPageDef &page : PageList()) {
    if (!PageDef(page.item))
      continue;
    // A reader has only the listed fields' texts; the others keep what a new
    // configuration holds.
    FieldTexts texts = LoadFieldTexts(doc, page);
    const FieldTexts defaults = LoadFieldTexts(fresh, page);
    std::vector<std::vector<qint16>> groups;
    for (const SPageRow &row : page.rows) {
      for (const SPageField &field : row.fields) {
        // A hidden field takes its text from the new configuration, so a word in which `doc` holds
        // another hidden value composes differently and is marked.
        if (!IsListed(field))
          texts[field.id] = defaults.value(field.id);
        else
          groups.push_back(StoreWords(page, field.id));
      }
    }
    // Limits the comparison to words that storing a listed field would write.
    std::bitset<256> pageWords;
    for (const std::vector<qint16> &group : groups)
      for (qint16 word : group)
        pageWords.set(size_t(word));
    for (int word = 0; word < CCnfDoc::kEntryCount; ++word)
      if (pageWords[size_t(word)] && ComposeWord(page, qint16(word), texts) != doc.Value(word))
        words.set(size_t(word));
    // Words stored together go raw together, or storing one field would
    // rewrite the others.
    for (bool grown = true; grown;) {
      // Groups can overlap, so one pass may not do. With groups {11, 12} and {10, 11} and word 10
      // marked, the first pass adds 11, the second adds 12, and the third finds nothing new and
      // ends the loop.
      grown = false;
      for (const std::vector<qint16> &group : groups) {
        const bool any =
            std::any_of(group.begin(), group.end(), [&](qint16 w) { return words[size_t(w)]; });
        for (qint16 word : group)
          if (any && !words[size_t(word)]) {
            words.set(size_t(word));
            grown = true;
          }
      }
    }
  }
  return words;
}

const std::bitset<256> &ShownWords() {
  static const std::bitset<256> words = [] {
    std::bitset<256> shown;
    for (const SNamedField &field : NamedFields())
      shown.set(size_t(Def(field).word));
    return shown;
  }();
  return words;
}

// Drops blanks inside the name as well as around it, so "Reader 1" and "reader1" give the same
// key. Other characters, such as punctuation, still count.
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
  // `error` may be null, and is left untouched when the page is found.
  if (fields.empty() && error)
    *error = Str(IDS_UNKNOWN_PAGE).arg(page, Quoted(PageNames()));
  return fields;
}

const SNamedField *FindNamedField(const QString &page, const QString &row, const QString &field,
                                  QString *error) {
  const std::vector<const SNamedField *> fields = FindNamedPage(page, error);
  if (fields.empty())
    return nullptr;
  // Collects each row name once for the message, though a row has an entry for each of its fields.
  QStringList rows;
  std::vector<const SNamedField *> inRow;
  for (const SNamedField *f : fields) {
    if (!rows.contains(f->row))
      rows << f->row;
    if (NameMatches(row, f->row))
      inRow.push_back(f);
  }
  if (inRow.empty()) {
    // One arg call fills all the places together, so a "%1" inside a typed name is not replaced in
    // turn, as it could be with chained calls.
    if (error)
      *error = Str(IDS_NO_SUCH_ROW).arg(fields.front()->page, row, Quoted(rows));
    return nullptr;
  }
  // Complete by the time the message needs it, since the loop leaves early only on a match.
  QStringList names;
  for (const SNamedField *f : inRow) {
    if (NameMatches(field, f->field))
      return f;
    names << f->field;
  }
  if (error)
    *error =
        Str(IDS_NO_SUCH_FIELD).arg(inRow.front()->row, inRow.front()->page, field, Quoted(names));
  return nullptr;
}
