#pragma once

#include "rules/BitFields.h"
#include "rules/FieldEditors.h"
#include "rules/Vocabulary.h"

#include <QtGlobal>
#include <array>
#include <vector>

// A page is a table of typed fields over image words. A field names its
// control, its word and the bits it occupies there, and its kind says how the
// bits show as a text and which texts it offers. Places and sizes are dialog
// units of the page's form.

enum class EFieldKind {
  Label,  // a label cell of a label set
  Editor, // a field editor and its menu
  Check,  // a check box: "TRUE" or "FALSE"
  Number, // a decimal text field within a range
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

// A further control that shows a field's value, and sets it where it can.
enum class EFieldView {
  Own,     // the field's own control (the kind's)
  Slider,  // the number as a slider, which sets it too
  Percent, // a number of 0 to 255 as a percentage, never set
};

struct SFieldView {
  int id = 0;     // control id, also the widget's object name
  int nameId = 0; // the view's name in the string table
  EFieldView kind = EFieldView::Slider;
  bool centred = false;
  SPlace place = {};
};

struct SPageField {
  int id = 0;     // control id, also the widget's object name
  int nameId = 0; // the field's name in the string table
  qint16 word = 0;
  SBitField bits = {};
  EFieldKind kind = EFieldKind::Label;
  ELabelSet labels = ELabelSet::RelayAction;     // Label
  EFieldEditor editor = EFieldEditor::RelayTime; // Editor
  int min = 0;                                   // Number
  int max = 0;
  ENumberEntry entry = ENumberEntry::Refuse; // Number
  bool checkedWhenClear = false;             // Check: checked while the bit is 0
  bool hidden = false;                       // loaded and stored, never shown
  bool centred = false;
  SPlace place = {};
  std::vector<SFieldView> views = {}; // Number: shown also as these, after it
};

// What a page shows besides its fields, placed in dialog units like them.
enum class EDecoration {
  Text,     // a static text, vertically centred in its place
  Frame,    // an etched frame, behind what stands in it
  GroupBox, // a titled group box, behind what stands in it
  Lamp,     // the LED page's small lamp over a pattern cell
};
enum class ELamp { Red, Green };

struct SDecoration {
  EDecoration kind = EDecoration::Text;
  int textId = 0; // Text, GroupBox
  SPlace place = {};
  bool centred = false;      // Text: centred across its place
  bool fit = false;          // Text: widened to its text, centred on its place
  bool breakAtBlank = false; // Text: two lines, broken at the first blank
  int buddyId = 0;           // Text: the field its mnemonic focuses
  ELamp lamp = ELamp::Red;   // Lamp
  int iconId = 0;            // Lamp: the icon it stands for, its object name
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
