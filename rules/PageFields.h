#pragma once

#include "rules/FieldEditors.h"
#include "rules/Vocabulary.h"

#include <QtGlobal>
#include <array>
#include <vector>

// A page is a table of typed fields over image words. A field names its
// control, its word and the bits it occupies there, and its kind says how the
// bits show as a text and which texts it offers. Places and sizes are dialog
// units of the page's form.

// Bits `shift` .. `shift + width - 1` of a word.
struct SBitField {
  int shift = 0;
  int width = 16;

  quint16 Mask() const { return quint16(((1u << width) - 1) << shift); }
  int Get(quint16 word) const { return (word >> shift) & ((1 << width) - 1); }
  quint16 Put(int value) const { return quint16((quint32(value) << shift) & Mask()); }
};

namespace Bits {
// The event row word.
inline constexpr SBitField kRelay1Action{.shift = 0, .width = 2};
inline constexpr SBitField kRelay2Action{.shift = 2, .width = 2};
inline constexpr SBitField kRelay3Action{.shift = 4, .width = 2};
inline constexpr SBitField kRelay4Action{.shift = 6, .width = 2};
inline constexpr SBitField kRegistration{.shift = 8, .width = 1};
inline constexpr SBitField kRelay1If{.shift = 9, .width = 2};
inline constexpr SBitField kRelay2If{.shift = 12, .width = 2};
// The bytes of a word.
inline constexpr SBitField kHighByte{.shift = 8, .width = 8};
inline constexpr SBitField kLowByte{.shift = 0, .width = 8};
// Random event settings: frequency above the four "Active" flags.
inline constexpr SBitField kFrequency = kHighByte;
constexpr SBitField RandomActive(int row) { return {.shift = row - 1, .width = 1}; }
// One 4-bit door time per door, one 3-bit exponent per relay.
constexpr SBitField DoorTime(int door) { return {.shift = 4 * (door - 1), .width = 4}; }
constexpr SBitField RelayTime(int relay) { return {.shift = 4 * (relay - 1), .width = 3}; }
// LED n: red in the lower, green in the upper two of its four bits.
constexpr SBitField LedRed(int led) { return {.shift = 12 - 4 * (led - 1), .width = 2}; }
constexpr SBitField LedGreen(int led) { return {.shift = 14 - 4 * (led - 1), .width = 2}; }
// An AUX device: the function word and the ID-event table word.
inline constexpr SBitField kAuxInactive{.shift = 15, .width = 1};
inline constexpr SBitField kAuxAddress{.shift = 8, .width = 7};
inline constexpr SBitField kAuxFunction{.shift = 5, .width = 3};
inline constexpr SBitField kAuxIDEvent{.shift = 3, .width = 2};
inline constexpr SBitField kAuxFrequency{.shift = 0, .width = 3};
inline constexpr SBitField kTableEventCode{.shift = 4, .width = 4};
inline constexpr SBitField kTableIDEvent{.shift = 0, .width = 2};
} // namespace Bits

enum class EFieldKind {
  Label,   // a label cell of a label set
  Editor,  // a field editor and its menu
  Check,   // a check box: "TRUE" or "FALSE"
  Number,  // a decimal text field within a range
  Slider,  // the same number as a slider
  Derived, // a text computed from another field, never set
};

// How a number field takes what the user typed.
enum class ENumberEntry {
  Refuse, // anything but an integer of the range is refused with a warning
  Clamp,  // digits only: empty or no number is 0, above the range its top
};

struct SPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 12;
};

struct SPageField {
  int id = 0;     // control id, also the widget's object name
  int nameId = 0; // the field's name in the string table
  qint16 word = 0;
  SBitField bits = {};
  EFieldKind kind = EFieldKind::Label;
  ELabelSet labels = ELabelSet::RelayAction;     // Label
  EFieldEditor editor = EFieldEditor::RelayTime; // Editor
  int min = 0;                                   // Number, Slider
  int max = 0;
  ENumberEntry entry = ENumberEntry::Refuse; // Number
  bool checkedWhenClear = false;             // Check: checked while the bit is 0
  int sourceId = 0;                          // Derived: the field it shows
  bool hidden = false;                       // loaded and stored, never shown
  bool centred = false;
  SPlace place = {};
};

struct SPageRow {
  int nameId = 0;
  std::vector<SPageField> fields = {}; // left to right
  // A record whose last word holds the check sum S of its field bytes and
  // S XOR 0xFF; -1 for none.
  qint16 checkSumWord = -1;
  int testId = 0; // the row's Test button, if any
};

// The seven cells of an event row, left to right.
enum EEventColumn : int {
  kRelay1Action,
  kRelay1If,
  kRelay2Action,
  kRelay2If,
  kRelay3Action,
  kRelay4Action,
  kRegistration,
  kEventColumnCount
};

struct SColumn {
  int x;
  int width;
};

// Etched lines between bands of rows, and the numbered icon of each band.
struct SBands {
  std::array<int, 5> lineY;
  int lineX;
  int lineLength;
  int iconX;
  int iconWidth;
  int iconHeight;
  std::array<int, 4> iconIds; // icon resources of bands 1..4
};

// Where the heads and cells of a page's event rows stand.
struct SEventLayout {
  int nameX = 3;     // row names start here and end at the first column
  int headY = 3;     // "RELAY 1" ... "Registration"
  int subHeadY = 18; // "Action", "If", framed per relay
  int cellHeight = 12;
  std::array<SColumn, kEventColumnCount> columns{};
  SColumn testColumn{0, 0};
  std::vector<int> rowY = {}; // per row, in screen order
  const SBands *bands = nullptr;
};

// The seven fields of the event row in `word`: control ids in column order,
// placed on the layout's columns at height `y`.
std::vector<SPageField> EventRowFields(qint16 word, const std::array<int, kEventColumnCount> &ids,
                                       const SEventLayout &layout, int y);
