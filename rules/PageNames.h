#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <vector>

class CCnfDoc;

// Every field of every page under stable English names ("Reader 1", "T1",
// "RELAY 1 Action"), whatever the language in use, so that scripts, stored
// texts and comparisons read the same everywhere.
struct SNamedField {
  int item = 0;       // the page's navigation item
  int rowIndex = 0;   // position of the row in the page
  int fieldIndex = 0; // position of the field in the row
  QString page;
  QString row;
  QString field;
  int controlId = 0; // the control that shows the field on its page
  // The string ids the names are made of, for the names in another language.
  int pageId = 0;
  int rowId = 0;
  int rowNumber = 0; // tells apart rows of one name on a page; 0 when unique
  std::array<int, 2> fieldIds{};
};

// All fields, page by page in tree order, rows and fields in page order.
const std::vector<SNamedField> &NamedFields();

// The field's page, row and field names in the language in use.
struct SShownNames {
  QString page;
  QString row;
  QString field;
};
SShownNames ShownNames(const SNamedField &field);

// The pages' English names in tree order.
QStringList PageNames();

// The image word whose bits the field shows.
int NamedFieldWord(const SNamedField &field);

// What the field shows for the image of `doc`, in the language in use.
QString NamedFieldText(const CCnfDoc &doc, const SNamedField &field);

// The texts the field offers (menu items, labels, check box states, numbers
// of its range), in the language in use.
QStringList NamedFieldChoices(const SNamedField &field);

// What the field offers as one text for a message: the offered texts, or
// "0 to 255" for a long range of numbers.
QString NamedFieldAllowed(const SNamedField &field);

// Sets the field to `text` by its page's store rule, as the same choice in
// the page would: the row's other words are rewritten as the page writes
// them. False, with nothing changed, when the field offers no such text.
bool SetNamedField(CCnfDoc &doc, const SNamedField &field, const QString &text);

// The shown words of `doc` that its fields' texts would not write back as
// they are (bits no field owns, values no field offers), with every word
// stored together with one of them.
std::bitset<256> WordsNotCarried(const CCnfDoc &doc);

// The addresses that some page shows.
const std::bitset<256> &ShownWords();

// The short form of a name: lower case without blanks ("relay1action").
QString NameKey(const QString &name);
// Whether `typed` names `name`: the same ignoring case, or the same short form.
bool NameMatches(const QString &typed, const QString &name);

// Finds a field by typed names; on failure `error` says which name is not
// known and lists the names that are.
const SNamedField *FindNamedField(const QString &page, const QString &row, const QString &field,
                                  QString *error);
// The fields of one page by a typed page name, or empty with `error` set.
std::vector<const SNamedField *> FindNamedPage(const QString &page, QString *error);
