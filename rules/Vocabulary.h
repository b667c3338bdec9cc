#pragma once

#include <QString>
#include <array>

class CCnfDoc;

// The four label sets of two-bit codes that cells show and menus offer.
enum class ELabelSet { RelayAction, Relay1Condition, Relay2Condition, LedPattern };

struct SLabel {
  int code;
  int stringId;    // the label shown in a cell
  int menuCommand; // the item's command in the cell's pop-up menu
  int menuTextId;  // the item's text, with its accelerator
};

struct SLabelSet {
  ELabelSet set;
  int menuId;                   // pop-up menu resource
  int menuTitleId;              // text of the menu's title
  std::array<SLabel, 4> labels; // in code order
};

const SLabelSet &LabelSet(ELabelSet set);

// The label of a code (0..3) in the language in use.
QString LabelText(ELabelSet set, int code);
// The code whose label equals `text` exactly, or -1.
int LabelIndex(ELabelSet set, const QString &text);

// Wildcard of the date and time fields.
inline constexpr int kAnyCode = 165;

// Fixed texts of single-bit flags, never translated.
inline constexpr const char *kTrueText = "TRUE";
inline constexpr const char *kFalseText = "FALSE";

// Field `selector` of image word `wordIndex` as a cell shows it.
QString FieldText(const CCnfDoc &doc, qint16 wordIndex, quint16 selector);
// The same over the application's document.
QString FieldText(qint16 wordIndex, quint16 selector);

// The code of a cell text: the first label, in the fixed order, that equals the
// text exactly; 0 when none does.
int LabelCode(const QString &text);
