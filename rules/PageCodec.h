#pragma once

#include "rules/PageList.h"

#include <QHash>
#include <QString>
#include <QStringList>

class CCnfDoc;

// The one codec between a page's fields and the image, over any document:
// the text each field shows, and the words a store writes from the texts of
// the page's fields. The page widgets only show these texts and hand back the
// user's choices.

// A page's field texts by control id: what its controls show.
using FieldTexts = QHash<int, QString>;

// The text field `field` shows for the image in `doc`.
QString FieldValueText(const CCnfDoc &doc, const SPageField &field);
// What a further view of the field shows while the field shows `text`.
QString ViewText(const SPageField &field, const SFieldView &view, const QString &text);

// Every field of the page as loaded from `doc`.
FieldTexts LoadFieldTexts(const CCnfDoc &doc, const SPageDef &page);

// The value a field's text stores, in the field's bits.
int FieldTextValue(const SPageField &field, const QString &text);

// The words an edit of field `id` rewrites under the page's store rule, in the
// order they are written.
std::vector<qint16> StoreWords(const SPageDef &page, int id);

// Writes those words from `texts`. The caller has marked the document
// modified, as every store does first.
void StoreField(CCnfDoc &doc, const SPageDef &page, int id, const FieldTexts &texts);

// The word `word` composed from the page's field texts: every field in it, the
// bits no field owns written as 0; a check-sum word from its record.
quint16 ComposeWord(const SPageDef &page, qint16 word, const FieldTexts &texts);

// Every text a field offers, in its menu's or its range's order; empty for a
// field that cannot be set.
QStringList FieldChoices(const SPageField &field);

// The frequency field's rule for what was typed: empty or no leading number
// is 0, above the range its top. `replaced` tells whether the text changes.
int ClampEntry(const SPageField &field, const QString &text, bool *replaced);

// Door time entry read from a field's text: empty is 0; blanks around an
// optional sign and digits; a sign in front of a zero is refused.
enum class EIntEntry { Ok, NotInteger, OutOfRange };
EIntEntry ReadIntEntry(const QString &text, int min, int max, int *value);
