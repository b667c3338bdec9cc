#include "rules/EventRow.h"

#include "rules/BitFields.h"
#include "rules/Vocabulary.h"

quint16 PackEventRow(const SEventRowTexts &row) {
  // Each code goes into its own bits, so no label code can spill into a
  // neighbouring field or the unused bits.
  constexpr SBitField kActions[4] = {Bits::kRelay1Action, Bits::kRelay2Action, Bits::kRelay3Action,
                                     Bits::kRelay4Action};
  quint16 word = 0;
  for (int k = 0; k < 4; ++k)
    word |= kActions[k].Put(LabelCode(row.actions[size_t(k)]));
  word |= Bits::kRegistration.Put(row.registered);
  word |= Bits::kRelay1If.Put(LabelCode(row.condition1));
  word |= Bits::kRelay2If.Put(LabelCode(row.condition2));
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
