/*
 * Builds the table of pages as plain data: for each page its form, its rows of fields with their
 * image words and bits, and its decorations, all in dialog units. One builder per page, or per
 * family of similar pages, fills an SPageDef, and BuildList puts them in list order. PageList runs
 * BuildList on first use and keeps the result, which PageDef and PageItems read; FindField,
 * FindView and PageWords work on whatever page they are given. Within a builder the order matters,
 * because column heads, row names, units and lamps take their places from fields that must already
 * be there.
 */
#include "rules/PageList.h"

#include "rules/RulesStringIds.h"

#include <algorithm>
#include <set>

namespace {

using Ids = std::array<int, kEventColumnCount>;

// As wide as a cell is high by default (12 units), which makes the check box cells square.
constexpr int kCheckWidth = 12;

// Field names of the other pages.
constexpr int kFrequencyName = 40700;
constexpr int kSliderName = 40701;
constexpr int kPercentName = 40702;
constexpr int kRedName = 40703;
constexpr int kGreenName = 40704;
// Serves twice on the random event page: as the name of each row's check box and as the heading
// drawn over them.
constexpr int kActiveName = 40538;
// Both the name of a relay time field and the unit text drawn after it.
constexpr int kSecondsName = 40554;
// Both the name of the door times row and the title of the group box around it.
constexpr int kTimesRowName = 40524;
constexpr int kActionGroupName = 40525;
constexpr int kDoorTimeUnitName = 40526;
constexpr int kDoorTimeHintName = 40527;
constexpr int kFrequencyLabelName = 40530;
// Icon ids, not string ids like the constants around them: the LED page puts them into a lamp's
// iconId.
constexpr int kLedRedLamp = 170;
constexpr int kLedGreenLamp = 171;
constexpr int kAuxActiveName = 40610;
constexpr int kAddressName = 40611;
constexpr int kFunctionName = 40612;
constexpr int kAuxFrequencyName = 40613;
constexpr int kIDEventName = 40614;
constexpr int kEventCodeName = 40615;
constexpr int kHourName = 40580;
constexpr int kMinuteName = 40581;
constexpr int kDayOfWeekName = 40582;
constexpr int kDayName = 40583;
constexpr int kMonthName = 40584;
constexpr int kYearName = 40585;

// Leaves the kind at its default, EDecoration::Text. Callers that need fit, breakAtBlank or a
// buddy fill in an SDecoration themselves.
SDecoration Text(int textId, SPlace place, bool centred = false) {
  return {.textId = textId, .place = place, .centred = centred};
}

SDecoration Frame(SPlace place) { return {.kind = EDecoration::Frame, .place = place}; }

// The first row's field names as column heads at `y`, each centred over its
// column and as wide as its text needs.
void AddColumnHeads(SPageDef &page, int y) {
  // Only the first row is read, so the page must already have a row, and its other rows must keep
  // the same columns. Hidden fields get no head, as nothing would stand under it.
  for (const SPageField &field : page.rows.front().fields)
    if (!field.hidden)
      page.decorations.push_back({.textId = field.nameId,
                                  .place = {.x = field.place.x, .y = y, .width = field.place.width},
                                  .centred = true,
                                  .fit = true});
}

// The row names from `x`, each ending before its row's first field.
void AddRowNames(SPageDef &page, int x) {
  // Every row needs at least one field, since the name takes its height and its right end from the
  // first one.
  for (const SPageRow &row : page.rows) {
    const SPlace &first = row.fields.front().place;
    // The name stops 2 units short of the field. With x = 3 and a first field at 42 it is 42 - 3 -
    // 2 = 37 wide and ends at 40.
    page.decorations.push_back(
        Text(row.nameId, {.x = x, .y = first.y, .width = first.x - x - 2, .height = first.height}));
  }
}

// Sets just the columns and row heights; name column, head heights, Test column and bands keep the
// defaults of SEventLayout until the caller changes them.
SEventLayout Layout(std::array<SColumn, kEventColumnCount> columns, std::vector<int> rowY) {
  return {.columns = columns, .rowY = std::move(rowY)};
}

// Reader pages and the pages laid out like them; `shift` makes room for
// longer row names.
SEventLayout ReaderLayout(int rows, int shift = 0) {
  // The columns are given for a shift of 0. Since nameX stays at 3, a shift of 14 moves the first
  // column from 24 to 38 and leaves the names 14 units more.
  SEventLayout layout = Layout(
      {{{24, 45}, {72, 36}, {115, 45}, {163, 36}, {206, 45}, {258, 45}, {309, kCheckWidth}}}, {});
  // By reference, so that the shift reaches the layout itself and not a copy of the column.
  for (SColumn &column : layout.columns)
    column.x += shift;
  // Rows stand 15 units apart from 30 on: four rows end at 30, 45, 60 and 75, eight go on to 135.
  for (int r = 0; r < rows; ++r)
    layout.rowY.push_back(30 + 15 * r);
  return layout;
}

// One event row before it is expanded into seven fields. The ids are in EEventColumn order; a
// testId of 0 means the row has no Test button.
struct SEventRowDef {
  int nameId;
  int word;
  Ids ids;
  int testId = 0;
};

// A page whose rows are all event rows, on `layout` in the given order.
SPageDef EventPage(SPageDef page, SEventLayout layout, const std::vector<SEventRowDef> &rows) {
  // Row r stands at layout.rowY[r], and that access is unchecked, so the layout needs at least as
  // many heights as there are rows.
  for (size_t r = 0; r < rows.size(); ++r) {
    const SEventRowDef &row = rows[r];
    page.rows.push_back(
        {.nameId = row.nameId,
         .fields = EventRowFields(qint16(row.word), row.ids, layout, layout.rowY[r]),
         .testId = row.testId});
  }
  // Moved only after the loop, which still reads the columns and heights from it.
  page.eventLayout = std::move(layout);
  return page;
}

// Takes a reader number of 1 to 4 and derives item, title, row names and words from it; the
// control ids follow no common formula and are passed in.
SPageDef ReaderPage(int reader, const char *key, const char *className, int templateId,
                    int titleLabelId, std::array<Ids, 4> ids) {
  std::vector<SEventRowDef> rows;
  // Each reader has four rows, two words apart, so readers are 8 words apart. Row r = 3 of reader
  // 2 gets word 10 + 8 + 6 = 24 and name 40470 + 4 + 3 = 40477; the last row of reader 4 gets word
  // 40.
  for (int r = 0; r < 4; ++r)
    rows.push_back({40470 + 4 * (reader - 1) + r, 10 + 8 * (reader - 1) + 2 * r, ids[size_t(r)]});
  return EventPage({.item = reader - 1,
                    .key = key,
                    .className = className,
                    .titleId = 153 + reader,
                    .image = 0,
                    .templateId = templateId,
                    .titleLabelId = titleLabelId,
                    .width = 349,
                    .height = 89},
                   ReaderLayout(4), rows);
}

// Five lines enclose four bands, and InputLayout puts two rows in each: the rows at 37 and 52 lie
// between the lines at 33 and 69. Lines and row heights have to be changed together.
const SBands kInputBands{{33, 69, 105, 141, 180}, 3, 333, 3, 20, 20, {224, 225, 226, 223}};

// Shared by the sensors and egress pages, which both show eight rows in four bands.
SEventLayout InputLayout() {
  SEventLayout layout =
      Layout({{{54, 42}, {99, 33}, {141, 42}, {186, 33}, {228, 42}, {279, 42}, {327, kCheckWidth}}},
             {37, 52, 73, 88, 110, 125, 147, 162});
  layout.nameX = 18;
  // The layout keeps only a pointer. It stays valid through the copies and moves of the layout
  // because the bands are a constant of static lifetime.
  layout.bands = &kInputBands;
  return layout;
}

// Names for the alternating rows of the sensors and egress pages. The same name recurs in each
// band, so a row there is told apart by its band, not by its name.
constexpr int kOpened = 40490;
constexpr int kClosed = 40491;

// The control ids of Reader 1's four rows, which the random event and AUX
// ID-event pages use for their rows too.
const std::array<Ids, 4> kReader1Ids{{{1039, 1040, 1041, 1042, 1043, 1044, 1045},
                                      {1046, 1047, 1048, 1049, 1050, 1051, 1052},
                                      {1053, 1062, 1054, 1063, 1055, 1056, 1057},
                                      {1058, 1064, 1059, 1065, 1060, 1061, 1066}}};

// Four event rows in the words base, base + 2, base + 4 and base + 6, with names counting up from
// firstNameId. The control ids are the same on every page built here, so an id identifies a field
// only together with its page.
SPageDef AuxIDEventPage(int item, const char *key, const char *className, int templateId,
                        int titleId, int firstNameId, int base) {
  std::vector<SEventRowDef> rows;
  for (int r = 0; r < 4; ++r)
    rows.push_back({firstNameId + r, base + 2 * r, kReader1Ids[size_t(r)]});
  return EventPage({.item = item,
                    .key = key,
                    .className = className,
                    .level = 2,
                    .titleId = titleId,
                    .image = 8,
                    .templateId = templateId,
                    .width = 363,
                    .height = 89,
                    .storeRule = EStoreRule::AllRows},
                   ReaderLayout(4, 14), rows);
}

// Eight event rows, each with a Test button in a column of its own to the right of the
// registration check box, which ends at 309 + 12 = 321.
SPageDef DirectCommandPage() {
  SEventLayout layout = ReaderLayout(8);
  layout.testColumn = {335, 36};
  const std::array<Ids, 8> ids{{{1421, 1422, 1423, 1424, 1425, 1426, 1427},
                                {1428, 1429, 1430, 1431, 1432, 1433, 1434},
                                {1435, 1436, 1437, 1438, 1439, 1440, 1441},
                                {1442, 1443, 1444, 1445, 1446, 1447, 1448},
                                {1449, 1450, 1451, 1452, 1453, 1454, 1455},
                                {1463, 1464, 1465, 1466, 1467, 1468, 1469},
                                {1470, 1471, 1472, 1473, 1474, 1475, 1476},
                                {1477, 1478, 1479, 1480, 1481, 1482, 1483}}};
  // In row order. The first id does not adjoin the others, so the buttons are listed and not
  // counted up.
  const std::array<int, 8> tests{1456, 1484, 1485, 1486, 1487, 1488, 1489, 1490};
  std::vector<SEventRowDef> rows;
  // Row n lies in word 176 + 2n: 178 for the first, 192 for the eighth.
  for (int n = 1; n <= 8; ++n)
    rows.push_back({40600 + n - 1, 176 + 2 * n, ids[size_t(n - 1)], tests[size_t(n - 1)]});
  return EventPage({.item = kItemDirectCommand,
                    .key = "direct-command",
                    .className = "CDirectCommandPage",
                    .titleId = 222,
                    .image = 13,
                    .templateId = 923,
                    .titleLabelId = 1089,
                    .width = 378,
                    .height = 155},
                   layout, rows);
}

// Built in two steps: EventPage makes the four action rows, then the row of door times is put
// before them. The layout's rowY covers only the action rows, so in the finished page rowY[r]
// belongs to page.rows[r + 1].
SPageDef DoorOpenPage() {
  SEventLayout layout =
      Layout({{{37, 46}, {85, 36}, {127, 46}, {175, 36}, {218, 46}, {270, 46}, {324, kCheckWidth}}},
             {117, 132, 147, 162});
  layout.nameX = 9;
  layout.headY = 90;
  layout.subHeadY = 105;
  // The rows sit in the "Action" group below the door times.
  SPageDef page = EventPage({.item = kItemDoorOpen,
                             .key = "door-open",
                             .className = "CDoorOpenAlarm",
                             .titleId = 164,
                             .image = 7,
                             .templateId = 214,
                             .titleLabelId = 1087,
                             .width = 368,
                             .height = 182},
                            layout,
                            {{40520, 100, {1067, 1412, 1068, 1413, 1069, 1070, 1083}},
                             {40521, 102, {1071, 1414, 1072, 1415, 1073, 1074, 1084}},
                             {40522, 104, {1075, 1416, 1076, 1417, 1077, 1078, 1085}},
                             {40523, 106, {1079, 1418, 1080, 1419, 1081, 1082, 1086}}});
  // One row with four number fields that share one word, each in the bits Bits::DoorTime gives for
  // its door. They stand under each other at 18, 32, 46 and 60, although they form a single row.
  // Their names, 40520 to 40523, are also those of the action rows.
  SPageRow times{.nameId = kTimesRowName};
  for (int door = 1; door <= 4; ++door)
    times.fields.push_back({.id = 1062 + door,
                            .nameId = 40520 + door - 1,
                            .word = kDoorTimesWord,
                            .bits = Bits::DoorTime(door),
                            .kind = EFieldKind::Number,
                            .max = kDoorTimeMax,
                            .place = {.x = 37, .y = 4 + 14 * door, .width = 40}});
  // The times' group and the rows' group below it, each time with its name,
  // unit and allowed range.
  page.decorations = {{.kind = EDecoration::GroupBox,
                       .textId = kActionGroupName,
                       .place = {.x = 3, .y = 81, .width = 363, .height = 99}},
                      {.kind = EDecoration::GroupBox,
                       .textId = kTimesRowName,
                       .place = {.x = 3, .y = 3, .width = 177, .height = 75}}};
  // Has to run before the times are moved into the page below, which leaves the local row without
  // its fields.
  for (const SPageField &field : times.fields) {
    const int y = field.place.y;
    page.decorations.push_back(
        {.textId = field.nameId, .place = {.x = 9, .y = y, .width = 26}, .buddyId = field.id});
    // The field ends at 37 + 40 = 77; the unit follows at 83 and the hint on the range at 103,
    // both on the field's height.
    page.decorations.push_back(Text(kDoorTimeUnitName, {.x = 83, .y = y, .width = 18}));
    page.decorations.push_back(Text(kDoorTimeHintName, {.x = 103, .y = y, .width = 74}));
  }
  // Goes in front, as the times stand above the action rows on the form.
  page.rows.insert(page.rows.begin(), std::move(times));
  return page;
}

// Joins four event rows with a check box each and a frequency row. The frequency and the four
// checks share word 76, while the event cells lie in words 170 to 176.
SPageDef RandomPage() {
  SEventLayout layout =
      Layout({{{39, 45}, {87, 36}, {130, 45}, {178, 36}, {221, 45}, {273, 45}, {324, kCheckWidth}}},
             {81, 96, 112, 126});
  layout.headY = 51;
  layout.subHeadY = 66;
  std::vector<SEventRowDef> rows;
  for (int r = 0; r < 4; ++r)
    rows.push_back({40540 + r, 170 + 2 * r, kReader1Ids[size_t(r)]});
  SPageDef page = EventPage({.item = kItemRandom,
                             .key = "random-event",
                             .className = "CRandomPage",
                             .titleId = 161,
                             .image = 4,
                             .templateId = 141,
                             .width = 363,
                             .height = 140},
                            layout, rows);
  // Runs while page.rows holds just the event rows, so that r fits the page's rows and layout.rowY
  // alike.
  for (int r = 0; r < 4; ++r) {
    SPageRow &row = page.rows[size_t(r)];
    // The check box becomes the row's first field, which moves relay 1's action to index 1; fields
    // of this page no longer line up with EEventColumn. Its bit is in word 76 and not in the word
    // of the row it stands in, so that word can only be composed from several rows.
    row.fields.insert(row.fields.begin(),
                      {.id = 1221 + r,
                       .nameId = kActiveName,
                       .word = 76,
                       .bits = Bits::RandomActive(r + 1),
                       .kind = EFieldKind::Check,
                       .place = {.x = 19, .y = layout.rowY[size_t(r)], .width = kCheckWidth}});
  }
  // The third row's condition cells stand one unit higher than its others.
  for (SPageField &field : page.rows[2].fields)
    if (field.kind == EFieldKind::Label && field.labels != ELabelSet::RelayAction)
      field.place.y = 111;
  // One value with three controls: the entry field, a slider and a percentage. Typed input is
  // clamped, so 300 becomes 255 and an empty field 0. The upper limit of 255 is also the divisor
  // in the scale below and the range the percentage view expects.
  const SPageRow frequency{
      .nameId = kFrequencyName,
      .fields = {{.id = 1219,
                  .nameId = kFrequencyName,
                  .word = 76,
                  .bits = Bits::kFrequency,
                  .kind = EFieldKind::Number,
                  .max = 255,
                  .entry = ENumberEntry::Clamp,
                  .place = {.x = 45, .y = 15, .width = 27},
                  .views = {{.id = 1067,
                             .nameId = kSliderName,
                             .kind = EFieldView::Slider,
                             .place = {.x = 81, .y = 12, .width = 198, .height = 24}},
                            {.id = 1459,
                             .nameId = kPercentName,
                             .kind = EFieldView::Percent,
                             .centred = true,
                             .place = {.x = 40, .y = 30, .width = 40, .height = 9}}}}}};
  // Comes after the loops above, which count event rows from 0: with the frequency in front,
  // page.rows[2] would be the second event row. The row is copied, not moved, because the scale
  // still reads its slider.
  page.rows.insert(page.rows.begin(), frequency);

  // The label takes two lines beside the field. The slider's scale: values
  // above it, percentages below, each centred on where the slider shows that
  // value; the groove runs inside the slider, clear of the handle's half width.
  page.decorations.push_back({.textId = kFrequencyLabelName,
                              .place = {.x = 3, .y = 11, .width = 41, .height = 18},
                              .breakAtBlank = true,
                              .buddyId = 1219});
  // Refers to the local frequency row, so growing the page's vectors cannot invalidate it.
  const SPlace &slider = frequency.fields[0].views[0].place;
  struct SMark {
    int textId;
    int value;
  };
  // Places one line of scale marks at height y, each 24 units wide, with the formula below.
  const auto marks = [&](std::initializer_list<SMark> all, int y) {
    for (const SMark &m : all) {
      // The groove is 198 - 10 = 188 units long and starts at 81 + 5. Value 128 gives 188 * 128 /
      // 255 = 94, so x = 168 and the centre is 180, the middle of the slider. Multiplying first
      // matters, since value / 255 is 0 for anything below 255. Value 0 would give 74, where the
      // lower mark would run into the percentage view that ends at 80; the maximum holds it at the
      // slider's left edge, 81.
      const int x = std::max(slider.x, slider.x + 5 + (slider.width - 10) * m.value / 255 - 12);
      page.decorations.push_back(Text(m.textId, {.x = x, .y = y, .width = 24, .height = 8}, true));
    }
  };
  // The slider covers heights 12 to 36: the values end at 11 above it, the percentages start at 37
  // below.
  marks({{40531, 0}, {40532, 100}, {40533, 200}, {40534, 255}}, 3);
  marks({{40535, 0}, {40536, 128}, {40537, 255}}, 37);
  // "Active" over the check boxes, framed like the relays' sub-heads.
  page.decorations.push_back(Frame({.x = 13, .y = layout.subHeadY - 3, .width = 24, .height = 13}));
  // The frame runs from 13 to 37 and the check boxes from 19 to 31, so heading and boxes share the
  // centre 25.
  page.decorations.push_back(
      Text(kActiveName, {.x = 13, .y = layout.subHeadY, .width = 24, .height = 8}, true));
  return page;
}

// Four editor fields in word 99, one per relay, with their own ids and bits. There are no event
// cells, so the page leaves its event layout at the default.
SPageDef RelayTimePage() {
  SPageDef page{.item = kItemRelayTime,
                .key = "relay-time",
                .className = "CRelayTimePage",
                .titleId = 211,
                .image = 12,
                .templateId = 187,
                .titleLabelId = 1072,
                .width = 102,
                .height = 68};
  // Indexed by relay - 1; there is a gap after the first id, so they cannot be counted up.
  const std::array<int, 4> ids{1019, 1023, 1024, 1025};
  for (int relay = 1; relay <= 4; ++relay)
    page.rows.push_back({.nameId = 40550 + relay - 1,
                         .fields = {{.id = ids[size_t(relay - 1)],
                                     .nameId = kSecondsName,
                                     .word = 99,
                                     .bits = Bits::RelayTime(relay),
                                     .kind = EFieldKind::Editor,
                                     .editor = EFieldEditor::RelayTime,
                                     .centred = true,
                                     .place = {.x = 36, .y = 6 + 15 * (relay - 1), .width = 24}}}});
  // Each time's name before it and its unit after it.
  AddRowNames(page, 6);
  // Follows each field's place: one at 36 with width 24 puts its unit at 63, and the text gets 102
  // - 63 - 2 = 37 units, ending 2 short of the form's edge.
  for (const SPageRow &row : page.rows) {
    const SPlace &field = row.fields.front().place;
    const int x = field.x + field.width + 3;
    page.decorations.push_back(
        Text(kSecondsName, {.x = x, .y = field.y, .width = page.width - x - 2}));
  }
  return page;
}

// Four LEDs in two columns and two lines, each a row with a red and a green pattern cell. The
// eight cells all lie in word 74, in the bits that Bits::LedRed and Bits::LedGreen give for LED 1
// to 4.
SPageDef LedPage() {
  SPageDef page{.item = kItemLed,
                .key = "led",
                .className = "CLedPage",
                .titleId = 160,
                .image = 3,
                .templateId = 212,
                .width = 200,
                .height = 101};
  struct SLed {
    // Both ids are given because their order varies: the second LED has 1198 for red and 1197 for
    // green.
    int red;
    int green;
    int x; // the red cell; the green one stands 51 units to its right
    int y;
  };
  const std::array<SLed, 4> leds{
      {{1195, 1196, 3, 33}, {1198, 1197, 102, 33}, {1199, 1091, 3, 87}, {1200, 1095, 102, 87}}};
  for (int n = 1; n <= 4; ++n) {
    const SLed &led = leds[size_t(n - 1)];
    // Sets no kind, so the cell is a label by default; its texts come from the LED pattern set.
    const auto cell = [&](int id, int nameId, SBitField bits, int x) {
      return SPageField{.id = id,
                        .nameId = nameId,
                        .word = 74,
                        .bits = bits,
                        .labels = ELabelSet::LedPattern,
                        .place = {.x = x, .y = led.y, .width = 46}};
    };
    page.rows.push_back({.nameId = 40560 + n - 1,
                         .fields = {cell(led.red, kRedName, Bits::LedRed(n), led.x),
                                    cell(led.green, kGreenName, Bits::LedGreen(n), led.x + 51)}});
    // Each LED is a group: its name, an etched frame, and a lamp over each
    // cell. The right groups' cells reach the form's edge: their frame is
    // narrower.
    const int left = led.x - 3;
    // A group starts 30 units above its cells: cells at 33 give a top of 3, cells at 87 a top of
    // 57. Name, frame and lamps are all placed from it.
    const int top = led.y - 30;
    page.decorations.push_back(
        Text(40560 + n - 1, {.x = left + 3, .y = top, .width = 60, .height = 9}));
    // A left group's frame covers 0 to 101. For a right group left is 99, so its frame starts at
    // 101 and ends at 200, exactly the form's width.
    page.decorations.push_back(
        Frame({.x = left ? left + 2 : 0, .y = top + 10, .width = left ? 99 : 101, .height = 34}));
    // Reads back the row just added, so the lamps follow the cells' real places. A cell at 3 with
    // width 46 gets its lamp at 3 + 23 - 5 = 21, centred over it.
    for (const SPageField &lampCell : page.rows.back().fields) {
      // A field does not record its colour, so the id decides which lamp and icon belong to it.
      const bool red = lampCell.id == led.red;
      page.decorations.push_back({.kind = EDecoration::Lamp,
                                  .place = {.x = lampCell.place.x + lampCell.place.width / 2 - 5,
                                            .y = top + 15,
                                            .width = 10,
                                            .height = 10},
                                  .lamp = red ? ELamp::Red : ELamp::Green,
                                  .iconId = red ? kLedRedLamp : kLedGreenLamp});
    }
  }
  return page;
}

SPageDef TimeEventPage() {
  // The first row stands apart because its registration id, 1033, comes before its other ids, not
  // after them.
  std::vector<SEventRowDef> rows{{40570, 110, {1034, 1035, 1036, 1037, 1038, 1039, 1033}}};
  for (int n = 2; n <= 8; ++n) {
    // From the second row on, each takes seven consecutive ids: row 2 has 1040 to 1046, row 8 has
    // 1082 to 1088. The words run on in steps of two, up to 124.
    const int c = 1040 + 7 * (n - 2);
    rows.push_back(
        {40570 + n - 1, 110 + 2 * (n - 1), {c, c + 1, c + 2, c + 3, c + 4, c + 5, c + 6}});
  }
  return EventPage({.item = kItemTimeEvents,
                    .key = "time-events",
                    .className = "CTimeEventPage",
                    .titleId = 191,
                    .image = 10,
                    .templateId = 154,
                    .titleLabelId = 1089,
                    .width = 349,
                    .height = 155},
                   ReaderLayout(8), rows);
}

// Time setup columns, left to right.
struct STimeColumn {
  // Describes one column for all eight records; the record's first word plus wordOffset gives the
  // word of the field.
  int nameId;
  EFieldEditor editor;
  int wordOffset; // in the record
  SBitField bits;
  int x;
  int width;
};
// Listed as shown on screen, which differs from the record. There the three words hold, high byte
// first, year and month, day and hour, minute and day of week. The order here must also match the
// ids in TimeSetupPage, which are taken by the same index.
const std::array<STimeColumn, 6> kTimeColumns{{
    {kHourName, EFieldEditor::Hour, 1, Bits::kLowByte, 27, 30},
    {kMinuteName, EFieldEditor::Minute, 2, Bits::kHighByte, 61, 30},
    {kDayOfWeekName, EFieldEditor::DayOfWeek, 2, Bits::kLowByte, 95, 50},
    {kDayName, EFieldEditor::Day, 1, Bits::kHighByte, 149, 30},
    {kMonthName, EFieldEditor::Month, 0, Bits::kLowByte, 183, 50},
    {kYearName, EFieldEditor::Year, 0, Bits::kHighByte, 237, 30},
}};

// Eight records of four words each: three with two fields apiece and one for the check sum.
// EStoreRule::Record applies because a change to any field also changes the check sum of its
// record.
SPageDef TimeSetupPage() {
  SPageDef page{.item = kItemTimeSetup,
                .key = "time-events-setup",
                .className = "CTimeSetupPage",
                .titleId = 192,
                .image = 9,
                .templateId = 157,
                .titleLabelId = 1089,
                .width = 273,
                .height = 138,
                .storeRule = EStoreRule::Record};
  for (int n = 1; n <= 8; ++n) {
    // The first two rows share the ids 1020 to 1031 in mixed order, so both are written out.
    std::array<int, 6> ids{1020, 1022, 1023, 1025, 1026, 1028};
    if (n == 2)
      ids = {1021, 1024, 1027, 1029, 1030, 1031};
    if (n >= 3) {
      // Later rows have six consecutive ids each: 1032 to 1037 for row 3, up to 1062 to 1067 for
      // row 8.
      const int b = 1032 + 6 * (n - 3);
      ids = {b, b + 1, b + 2, b + 3, b + 4, b + 5};
    }
    // Row 1 starts at word 126 and row 8 at 154, whose check sum is then in 157.
    const qint16 record = qint16(126 + 4 * (n - 1));
    SPageRow row{.nameId = 40590 + n - 1, .checkSumWord = qint16(record + 3)};
    for (size_t c = 0; c < kTimeColumns.size(); ++c) {
      const STimeColumn &column = kTimeColumns[c];
      // Field and id are matched by the index c alone; an id in the wrong position would tie a
      // control to another part of the date.
      row.fields.push_back({.id = ids[c],
                            .nameId = column.nameId,
                            .word = qint16(record + column.wordOffset),
                            .bits = column.bits,
                            .kind = EFieldKind::Editor,
                            .editor = column.editor,
                            .place = {.x = column.x, .y = 3 + 15 * n, .width = column.width}});
    }
    page.rows.push_back(std::move(row));
  }
  // Both helpers read the finished rows, so they come after the loop.
  AddColumnHeads(page, 4);
  AddRowNames(page, 3);
  return page;
}

// The AUX function and AUX ID-event table pages: one row per AUX device.
struct SAuxColumn {
  // A nameId of 0 marks an unused column, which lets pages with four and with five columns use the
  // same array type.
  int nameId;
  EFieldKind kind;
  EFieldEditor editor;
  SBitField bits;
  int x;
  int width;
  bool hidden = false;
};

// The control ids of the first four columns of both pages, per AUX device,
// and of the AUX functions' hidden IDEvent column.
const std::array<std::array<int, 4>, 8> kAuxIds{{{1018, 1019, 1040, 1020},
                                                 {1021, 1023, 1042, 1022},
                                                 {1024, 1026, 1043, 1025},
                                                 {1027, 1029, 1045, 1028},
                                                 {1030, 1032, 1046, 1031},
                                                 {1033, 1038, 1047, 1034},
                                                 {1036, 1041, 1048, 1035},
                                                 {1039, 1044, 1049, 1037}}};
// Used for the fifth column only. On the ID-event table page that event is the fourth column and
// takes its ids from kAuxIds instead.
const std::array<int, 8> kAuxIDEventIds{1461, 1468, 1469, 1470, 1471, 1472, 1473, 1474};

// Gives each of the eight devices one row and one word, beginning at firstWord; unlike event rows,
// these words are adjacent. Starting at 162, device 8 has word 169.
SPageDef AuxRowsPage(SPageDef page, int firstWord, const std::array<SAuxColumn, 5> &columns) {
  for (int k = 1; k <= 8; ++k) {
    SPageRow row{.nameId = 40620 + k - 1};
    for (size_t c = 0; c < columns.size(); ++c) {
      const SAuxColumn &column = columns[c];
      // Skips an unused column. The ids are looked up by c, so a gap does not shift those of other
      // columns.
      if (!column.nameId)
        continue;
      // The first four columns take their ids from kAuxIds, the fifth from kAuxIDEventIds. A check
      // column stands for a bit that means inactive, so it is marked checkedWhenClear: the box is
      // checked while the bit is 0.
      row.fields.push_back({.id = c < 4 ? kAuxIds[size_t(k - 1)][c] : kAuxIDEventIds[size_t(k - 1)],
                            .nameId = column.nameId,
                            .word = qint16(firstWord + k - 1),
                            .bits = column.bits,
                            .kind = column.kind,
                            .editor = column.editor,
                            .checkedWhenClear = column.kind == EFieldKind::Check,
                            .hidden = column.hidden,
                            .place = {.x = column.x, .y = 3 + 15 * k, .width = column.width}});
    }
    page.rows.push_back(std::move(row));
  }
  // Takes names and places from the first row and leaves out a hidden column.
  AddColumnHeads(page, 4);
  AddRowNames(page, 3);
  return page;
}

// The ID event stays a field of this page though it is never shown. A word is composed from the
// page's fields with unowned bits written as 0, so without the hidden column any store here would
// clear the event's bits. Its place starts at 212, the form's width.
SPageDef AuxPage() {
  const std::array<SAuxColumn, 5> columns{{
      {kAuxActiveName, EFieldKind::Check, {}, Bits::kAuxInactive, 42, kCheckWidth},
      {kAddressName, EFieldKind::Editor, EFieldEditor::AuxAddress, Bits::kAuxAddress, 66, 30},
      {kFunctionName, EFieldKind::Editor, EFieldEditor::AuxFunction, Bits::kAuxFunction, 104, 56},
      {kAuxFrequencyName, EFieldKind::Editor, EFieldEditor::AuxFrequency, Bits::kAuxFrequency, 168,
       36},
      {kIDEventName, EFieldKind::Editor, EFieldEditor::AuxIDEvent, Bits::kAuxIDEvent, 212, 30,
       true},
  }};
  return AuxRowsPage({.item = kItemAux,
                      .key = "aux-functions",
                      .className = "CAuxPage",
                      .level = 2,
                      .titleId = 225,
                      .image = 8,
                      .templateId = 138,
                      .width = 212,
                      .height = 138},
                     162, columns);
}

// Shows the ID event as its visible fourth column and leaves the fifth slot empty. The rows use
// words 234 to 241.
SPageDef AuxIDEventTablePage() {
  const std::array<SAuxColumn, 5> columns{{
      {kAuxActiveName, EFieldKind::Check, {}, Bits::kAuxInactive, 42, kCheckWidth},
      {kAddressName, EFieldKind::Editor, EFieldEditor::AuxAddress, Bits::kAuxAddress, 66, 30},
      {kEventCodeName, EFieldKind::Editor, EFieldEditor::AuxEventCode, Bits::kTableEventCode, 104,
       56},
      {kIDEventName, EFieldKind::Editor, EFieldEditor::AuxIDEvent, Bits::kTableIDEvent, 172, 30},
      {},
  }};
  return AuxRowsPage({.item = kItemAuxIDEventTable,
                      .key = "aux-idevent-table",
                      .className = "CAuxIDEventTablePage",
                      .level = 2,
                      .titleId = 234,
                      .image = 8,
                      .templateId = 924,
                      .width = 216,
                      .height = 138},
                     234, columns);
}

// A heading without a form or fields. Its item is kNoPage, by which PageDef and PageItems pass
// over it.
SPageDef Group(int titleId, int image, int level) {
  return {.item = kNoPage, .level = level, .titleId = titleId, .image = image};
}

// The order of the calls is the order of the list, and with it the nesting: a page of a deeper
// level follows the group it belongs to. Moving a call therefore moves the page; the item numbers
// do not depend on it.
std::vector<SPageDef> BuildList() {
  std::vector<SPageDef> list;
  list.push_back(Group(224, 11, 0));
  // Reader 1 lends its control ids to the random event and AUX ID-event pages, so changing them
  // here would change those pages too.
  list.push_back(ReaderPage(1, "reader1", "CTK1Page", 206, 1070, kReader1Ids));
  list.push_back(ReaderPage(2, "reader2", "CTK2Page", 209, 1095,
                            {{{1067, 1083, 1068, 1084, 1069, 1070, 1091},
                              {1071, 1085, 1072, 1086, 1073, 1074, 1092},
                              {1075, 1087, 1076, 1088, 1077, 1078, 1093},
                              {1079, 1089, 1080, 1090, 1081, 1082, 1094}}}));
  list.push_back(ReaderPage(3, "reader3", "CTK3Page", 210, 1070,
                            {{{1095, 1111, 1096, 1112, 1097, 1098, 1119},
                              {1099, 1113, 1100, 1114, 1101, 1102, 1120},
                              {1103, 1115, 1104, 1116, 1105, 1106, 1121},
                              {1107, 1117, 1108, 1118, 1109, 1110, 1122}}}));
  // These ids do not run on evenly from row to row, so they have to be kept as a full table.
  list.push_back(ReaderPage(4, "reader4", "CTK4Page", 211, 1070,
                            {{{1235, 1302, 1236, 1321, 1237, 1238, 1267},
                              {1239, 1304, 1240, 1332, 1241, 1242, 1269},
                              {1243, 1306, 1244, 1324, 1245, 1246, 1271},
                              {1247, 1309, 1248, 1335, 1249, 1250, 1273}}}));
  // Four bands of an opened and a closed row, in words 42 to 56. The rows must stay in pairs,
  // since the layout draws a line after every second one.
  list.push_back(EventPage({.item = kItemSensors,
                            .key = "sensors",
                            .className = "CSensorPage",
                            .titleId = 158,
                            .image = 1,
                            .templateId = 208,
                            .width = 371,
                            .height = 182},
                           InputLayout(),
                           {{kOpened, 42, {1268, 1327, 1270, 1333, 1272, 1274, 1305}},
                            {kClosed, 44, {1275, 1330, 1276, 1336, 1277, 1278, 1308}},
                            {kOpened, 46, {1279, 1339, 1280, 1352, 1281, 1282, 1311}},
                            {kClosed, 48, {1283, 1342, 1284, 1354, 1285, 1286, 1313}},
                            {kOpened, 50, {1287, 1344, 1288, 1356, 1289, 1290, 1315}},
                            {kClosed, 52, {1291, 1346, 1292, 1357, 1293, 1294, 1317}},
                            {kOpened, 54, {1295, 1348, 1296, 1359, 1297, 1298, 1320}},
                            {kClosed, 56, {1299, 1350, 1300, 1361, 1301, 1303, 1323}}}));
  // Egress bands show "Closed" above "Opened"; "Opened" keeps the lower word.
  list.push_back(EventPage({.item = kItemEgress,
                            .key = "egress",
                            .className = "CEgressPage",
                            .titleId = 159,
                            .image = 2,
                            .templateId = 207,
                            .width = 371,
                            .height = 182},
                           InputLayout(),
                           {{kClosed, 60, {1307, 1358, 1312, 1364, 1314, 1316, 1310}},
                            {kOpened, 58, {1308, 1374, 1309, 1375, 1311, 1313, 1333}},
                            {kClosed, 64, {1319, 1360, 1322, 1365, 1325, 1328, 1351}},
                            {kOpened, 62, {1315, 1368, 1317, 1369, 1318, 1320, 1335}},
                            {kClosed, 68, {1331, 1362, 1334, 1366, 1337, 1340, 1353}},
                            {kOpened, 66, {1321, 1370, 1323, 1371, 1324, 1326, 1336}},
                            {kClosed, 72, {1343, 1363, 1345, 1367, 1347, 1349, 1355}},
                            {kOpened, 70, {1327, 1372, 1329, 1373, 1330, 1332, 1338}}}));
  list.push_back(LedPage());
  list.push_back(RandomPage());
  list.push_back(EventPage(
      {.item = kItemForcedEntry,
       .key = "forced-entry",
       .className = "CAlarmPage",
       .titleId = 162,
       .image = 5,
       .templateId = 213,
       .width = 377,
       .height = 89},
      Layout(
          {{{57, 46}, {105, 33}, {145, 46}, {193, 33}, {233, 46}, {285, 46}, {339, kCheckWidth}}},
          {30, 45, 60, 75}),
      {{40500, 78, {1004, 1025, 1005, 1026, 1006, 1007, 1020}},
       {40501, 80, {1008, 1027, 1009, 1028, 1010, 1011, 1021}},
       {40502, 82, {1012, 1029, 1013, 1030, 1014, 1015, 1022}},
       {40503, 84, {1016, 1031, 1017, 1032, 1018, 1019, 1023}}}));
  // The cover rows hold the two lowest words but are shown last.
  list.push_back(EventPage(
      {.item = kItemEnvironment,
       .key = "environment",
       .className = "CEnvironmentPage",
       .titleId = 163,
       .image = 6,
       .templateId = 142,
       .width = 369,
       .height = 118},
      Layout({{{51, 46}, {99, 33}, {139, 46}, {187, 33}, {227, 46}, {279, 46}, {330, kCheckWidth}}},
             {30, 45, 60, 75, 90, 105}),
      {{40512, 90, {1034, 1400, 1035, 1401, 1036, 1037, 1062}},
       {40513, 92, {1038, 1402, 1039, 1403, 1040, 1041, 1063}},
       {40514, 94, {1043, 1404, 1044, 1405, 1045, 1046, 1064}},
       {40515, 96, {1047, 1406, 1048, 1407, 1049, 1050, 1065}},
       {40510, 86, {1054, 1408, 1055, 1409, 1056, 1057, 1066}},
       {40511, 88, {1058, 1410, 1059, 1411, 1060, 1061, 1067}}}));
  list.push_back(DoorOpenPage());
  // Heads the seven AUX pages that follow, which set level 2 to lie below its level 1.
  list.push_back(Group(171, 8, 1));
  list.push_back(AuxPage());
  list.push_back(AuxIDEventTablePage());
  // The five pages built by AuxIDEventPage start at words 194, 202, 210, 218 and 226. Each base is
  // 8 after the last because a page holds four rows two words apart; a fifth row would reach into
  // the next page's words.
  list.push_back(AuxIDEventPage(kItemAuxIDEventDefault, "aux-idevent-default", "CAuxIDEventDefault",
                                929, 250, 40630, 194));
  list.push_back(
      AuxIDEventPage(kItemAuxIDEvent1, "aux-idevent1", "CAuxIDEventPage1", 925, 226, 40640, 202));
  list.push_back(
      AuxIDEventPage(kItemAuxIDEvent2, "aux-idevent2", "CAuxIDEventPage2", 926, 227, 40650, 210));
  list.push_back(
      AuxIDEventPage(kItemAuxIDEvent3, "aux-idevent3", "CAuxIDEventPage3", 927, 228, 40660, 218));
  list.push_back(
      AuxIDEventPage(kItemAuxIDEvent4, "aux-idevent4", "CAuxIDEventPage4", 928, 229, 40670, 226));
  list.push_back(TimeEventPage());
  list.push_back(TimeSetupPage());
  list.push_back(RelayTimePage());
  list.push_back(DirectCommandPage());
  return list;
}

} // namespace

// Makes one field per column, in EEventColumn order, all in the same word and told apart by their
// bits. Column c takes its id, its cell description and its place from three arrays with the same
// index, so these have to agree in order. Relays 3 and 4 have an action but no condition.
std::vector<SPageField> EventRowFields(qint16 word, const std::array<int, kEventColumnCount> &ids,
                                       const SEventLayout &layout, int y) {
  struct SCell {
    int nameId;
    SBitField bits;
    EFieldKind kind;
    ELabelSet labels;
  };
  // Registration is a check box; its label set merely fills the slot, as only fields of kind Label
  // use one.
  const std::array<SCell, kEventColumnCount> cells{{
      {IDS_RELAY1_ACTION_NAME, Bits::kRelay1Action, EFieldKind::Label, ELabelSet::RelayAction},
      {IDS_RELAY1_IF_NAME, Bits::kRelay1If, EFieldKind::Label, ELabelSet::Relay1Condition},
      {IDS_RELAY2_ACTION_NAME, Bits::kRelay2Action, EFieldKind::Label, ELabelSet::RelayAction},
      {IDS_RELAY2_IF_NAME, Bits::kRelay2If, EFieldKind::Label, ELabelSet::Relay2Condition},
      {IDS_RELAY3_ACTION_NAME, Bits::kRelay3Action, EFieldKind::Label, ELabelSet::RelayAction},
      {IDS_RELAY4_ACTION_NAME, Bits::kRelay4Action, EFieldKind::Label, ELabelSet::RelayAction},
      {IDS_REGISTRATION, Bits::kRegistration, EFieldKind::Check, ELabelSet::RelayAction},
  }};
  std::vector<SPageField> fields;
  for (int c = 0; c < kEventColumnCount; ++c) {
    const SCell &cell = cells[size_t(c)];
    const SColumn &column = layout.columns[size_t(c)];
    fields.push_back(
        {.id = ids[size_t(c)],
         .nameId = cell.nameId,
         .word = word,
         .bits = cell.bits,
         .kind = cell.kind,
         .labels = cell.labels,
         .place = {.x = column.x, .y = y, .width = column.width, .height = layout.cellHeight}});
  }
  return fields;
}

// The list is built on the first call and never changed afterwards, so references and pointers
// into it, such as those from PageDef, stay valid while the program runs.
const std::vector<SPageDef> &PageList() {
  static const std::vector<SPageDef> list = BuildList();
  return list;
}

const SPageDef *PageDef(int item) {
  // Group headings all carry kNoPage, so without this test the search would return the first
  // heading as if it were a page.
  if (item == kNoPage)
    return nullptr;
  for (const SPageDef &page : PageList())
    if (page.item == item)
      return &page;
  return nullptr;
}

// Collected once from the list, without the group headings.
const std::vector<int> &PageItems() {
  static const std::vector<int> items = [] {
    std::vector<int> all;
    for (const SPageDef &page : PageList())
      if (page.item != kNoPage)
        all.push_back(page.item);
    // The list is in display order, so ascending item numbers have to be made here.
    std::sort(all.begin(), all.end());
    return all;
  }();
  return items;
}

// Gives each word the page uses once, in ascending order, with its value from the default image.
// The set removes repeats: the LED page has eight fields in word 74 but yields a single entry.
std::vector<SWordDefault> PageWords(const SPageDef &page) {
  std::set<qint16> words;
  for (const SPageRow &row : page.rows) {
    for (const SPageField &field : row.fields)
      words.insert(field.word);
    // A check-sum word belongs to no field and has to be added separately; -1 stands for a row
    // without one. For a time setup record this adds the fourth word, such as 129 to 126, 127 and
    // 128.
    if (row.checkSumWord >= 0)
      words.insert(row.checkSumWord);
  }
  // The image has 256 words and is indexed unchecked, so every field's word must be from 0 to 255.
  const std::array<quint16, 256> image = DefaultImage();
  std::vector<SWordDefault> defaults;
  for (qint16 word : words)
    defaults.push_back({word, image[size_t(word)]});
  return defaults;
}

// Searches only the further controls of fields, not the fields' own ids. On success it also hands
// out the owning field if the caller passed a place for it; on failure it returns null and leaves
// that place untouched, so callers should test the result first.
const SFieldView *FindView(const SPageDef &page, int id, const SPageField **field) {
  for (const SPageRow &r : page.rows) {
    for (const SPageField &f : r.fields) {
      const auto view = std::find_if(f.views.begin(), f.views.end(),
                                     [id](const SFieldView &v) { return v.id == id; });
      if (view == f.views.end())
        continue;
      if (field)
        *field = &f;
      // Turns the iterator into a plain pointer into the page, valid only as long as the page is
      // neither changed nor destroyed.
      return &*view;
    }
  }
  return nullptr;
}

// Compares fields' own ids only: on the random event page 1219 is found, but the slider's 1067
// needs FindView. Hidden fields are found too. `row` may be null and is set only on a match; the
// pointers point into the given page.
const SPageField *FindField(const SPageDef &page, int id, const SPageRow **row) {
  for (const SPageRow &r : page.rows) {
    for (const SPageField &field : r.fields) {
      if (field.id == id) {
        if (row)
          *row = &r;
        return &field;
      }
    }
  }
  return nullptr;
}
