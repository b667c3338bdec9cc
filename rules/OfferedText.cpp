#include "rules/OfferedText.h"

#include <QRegularExpression>

namespace {

// A number as a field offers it: digits only, hexadecimal ones in an
// address; at least one decimal digit, so that a word such as "Add" is none.
bool IsNumber(const QString &text, bool hex) {
  static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
  static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]*[0-9][0-9A-Fa-f]*$"));
  return (hex ? hexadecimal : decimal).match(text).hasMatch();
}

// Whether the field's numbers are hexadecimal: one of them has a letter.
bool HexNumbers(const QStringList &choices) {
  for (const QString &choice : choices)
    if (IsNumber(choice, true) && !IsNumber(choice, false))
      return true;
  return false;
}

} // namespace

QString OfferedText(const QStringList &choices, const QString &typed) {
  if (choices.contains(typed))
    return typed;
  QString match;
  for (const QString &choice : choices) {
    if (choice.compare(typed, Qt::CaseInsensitive) == 0) {
      if (!match.isNull())
        return {};
      match = choice;
    }
  }
  if (!match.isNull())
    return match;
  const bool hex = HexNumbers(choices);
  // A typed hexadecimal number may lack its decimal digit ("a" for "0A").
  static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
  if (!(hex ? hexDigits.match(typed).hasMatch() : IsNumber(typed, false)))
    return {};
  bool ok = false;
  const qulonglong value = typed.toULongLong(&ok, hex ? 16 : 10);
  if (!ok)
    return {};
  for (const QString &choice : choices) {
    if (!IsNumber(choice, hex) || choice.toULongLong(nullptr, hex ? 16 : 10) != value)
      continue;
    if (!match.isNull())
      return {};
    match = choice;
  }
  return match;
}
