#include "cells/NumberFieldHints.h"

#include "prompts/Prompts.h"
#include "resources/Strings.h"
#include "rules/PageFields.h"
#include "rules/PageNames.h"

#include <QLineEdit>

namespace {

inline constexpr int IDS_NUMBER_FIELD_TAKES = 41711; // %1 field, %2 lowest, %3 highest
inline constexpr int IDS_NUMBER_REPLACED = 41712;    // %1 typed, %2 the value now held

// The field as its page names it: the row and the head above it, once when
// they are the same.
QString ShownFieldName(int item, int controlId) {
  for (const SNamedField &f : NamedFields()) {
    if (f.item != item || f.controlId != controlId)
      continue;
    const SShownNames names = ShownNames(f);
    return names.row == names.field ? names.field
                                    : names.row + QStringLiteral(" \u2013 ") + names.field;
  }
  return {};
}

} // namespace

QString NumberFieldHint(int item, const SPageField &field) {
  return Str(IDS_NUMBER_FIELD_TAKES)
      .arg(ShownFieldName(item, field.id))
      .arg(field.min)
      .arg(field.max);
}

void TellNumberReplaced(QLineEdit *edit, int item, const SPageField &field, const QString &typed) {
  bool number = false;
  const qulonglong value = typed.toULongLong(&number);
  if (!number || value <= qulonglong(field.max))
    return;
  ShowMessage(edit, QMessageBox::Warning,
              Str(IDS_NUMBER_REPLACED).arg(typed, edit->text()) + u'\n' +
                  NumberFieldHint(item, field));
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}
