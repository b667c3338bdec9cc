#pragma once

#include <QString>

class QLineEdit;
struct SPageField;

// What the pages say about a number field's entry: which field it is and what
// it takes, so that a warning names them and a value is never changed without
// a word.

// "Door open MAX time – Door 1" takes a whole number from 0 to 999.
QString NumberFieldHint(int item, const SPageField &field);

// After an entry above the field's range was replaced by its highest value:
// says so, names the field and its range, and leaves the focus in `edit` with
// the value selected for typing over. Nothing for an entry within the range.
void TellNumberReplaced(QLineEdit *edit, int item, const SPageField &field, const QString &typed);
