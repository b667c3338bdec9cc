#include "rules/EventRow.h"

#include "rules/Vocabulary.h"

quint16 PackEventRow(const SEventRowTexts &row) {
  // Each code is masked to its two bits, so no label code can spill into a
  // neighbouring field or the unused bits.
  const auto code = [](const QString &text) { return quint16(LabelCode(text) & 3); };
  quint16 word = 0;
  for (int k = 0; k < 4; ++k)
    word |= quint16(code(row.actions[size_t(k)]) << (2 * k));
  if (row.registered)
    word |= 1u << 8;
  word |= quint16(code(row.condition1) << 9);
  word |= quint16(code(row.condition2) << 12);
  return word;
}

SEventRowTexts UnpackEventRow(const CCnfDoc &doc, qint16 wordIndex) {
  SEventRowTexts row;
  for (int k = 0; k < 4; ++k)
    row.actions[size_t(k)] = FieldText(doc, wordIndex, quint16(k));
  row.registered = FieldText(doc, wordIndex, 4) == QLatin1StringView(kTrueText);
  row.condition1 = FieldText(doc, wordIndex, 5);
  row.condition2 = FieldText(doc, wordIndex, 6);
  return row;
}
