#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

// What the event-row pages show and which words they feed, as data: the page
// widgets are built from these tables, and tools and tests can read them
// without a window. Positions and sizes are dialog units of the page's form.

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

struct SEventRow {
  int nameId;                             // row name in the string table
  qint16 word;                            // the row's event row word
  std::array<int, kEventColumnCount> ids; // control ids, in column order
  int testId = 0;                         // the row's Test button, if any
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

struct SEventPageLayout {
  int width;
  int height;
  int nameX;    // row names start here and end at the first column
  int headY;    // "RELAY 1" ... "Registration"
  int subHeadY; // "Action", "If", framed per relay
  int cellHeight;
  std::array<SColumn, kEventColumnCount> columns;
  SColumn testColumn{0, 0};
  std::vector<int> rowY; // per row, in screen order
  const SBands *bands = nullptr;
};

struct SEventPage {
  int item; // navigation tree item data
  int templateId;
  int titleId;
  int titleLabelId; // hidden title caption
  SEventPageLayout layout;
  std::vector<SEventRow> rows; // in screen order
  // Any edit stores every row in row order, not only the edited one.
  bool storesAllRows = false;
};

// The event page of a navigation item, or nullptr when the item shows none.
const SEventPage *EventPage(int item);

// Every item that shows an event page, in tree item order.
const std::vector<int> &EventPageItems();

// Navigation items of the pages with event rows.
enum EPageItem : int {
  kItemReader1 = 0,
  kItemReader2 = 1,
  kItemReader3 = 2,
  kItemReader4 = 3,
  kItemSensors = 4,
  kItemEgress = 5,
  kItemForcedEntry = 8,
  kItemEnvironment = 9,
  kItemDoorOpen = 10,
  kItemDirectCommand = 15,
  kItemAuxIDEvent1 = 16,
  kItemAuxIDEvent2 = 17,
  kItemAuxIDEvent3 = 18,
  kItemAuxIDEvent4 = 19,
  kItemAuxIDEventDefault = 21,
};

// The maximum door-open times: one 4-bit field per door in one word.
struct SDoorTime {
  int nameId;
  int id; // the editable field
  int y;
};
inline constexpr qint16 kDoorTimesWord = 98;
inline constexpr int kDoorTimeMax = 15;
const std::array<SDoorTime, 4> &DoorTimes();

// The words a page's reset writes, each with its default value.
struct SWordDefault {
  qint16 word;
  quint16 value;
};
std::vector<SWordDefault> PageDefaults(int item);

// Door time entry read from a field's text: empty is 0; blanks around an
// optional sign and digits; a sign in front of a zero is refused.
enum class EIntEntry { Ok, NotInteger, OutOfRange };
EIntEntry ReadIntEntry(const QString &text, int min, int max, int *value);
