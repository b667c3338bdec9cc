#pragma once

#include <QString>
#include <array>

class CCnfDoc;

// The texts of one event row as a page shows them: four relay actions, the
// conditions of relays 1 and 2, and the registration check box.
struct SEventRowTexts {
  std::array<QString, 4> actions;
  QString condition1;
  QString condition2;
  bool registered = false;

  bool operator==(const SEventRowTexts &) const = default;
};

// Packs the row's texts into its word through LabelCode: actions in bits 0-7,
// registration in bit 8, conditions in bits 9-10 and 12-13; bits 11, 14 and 15
// are always 0.
quint16 PackEventRow(const SEventRowTexts &row);

// Unpacks image word `wordIndex` into the row's texts through FieldText.
SEventRowTexts UnpackEventRow(const CCnfDoc &doc, qint16 wordIndex);
