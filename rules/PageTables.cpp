/*
 * Keeps the layout, control ids and image words of the pages made of event rows as one table,
 * built on first use and only read afterwards. BuildPages fills a map keyed by navigation item,
 * with helpers for the page shapes that repeat and literal entries for the others. EventPage and
 * EventPageItems read that map, and PageDefaults derives a page's reset words from its rows. A
 * page's rowY and rows run in parallel, so both need the same length and order. ReadIntEntry
 * stands apart: it parses a typed number and uses no table.
 */
#include "rules/PageTables.h"

#include <map>

namespace {

// Width of the Registration cell. It equals the cell height of 12 used by the layouts here, which
// makes that cell square.
constexpr int kCheckWidth = 12;

using Ids = std::array<int, kEventColumnCount>;

// Reader pages and the pages laid out like them; `shift` makes room for
// longer row names.
SEventPageLayout ReaderLayout(int width, int height, int rows, int shift = 0) {
  SEventPageLayout layout{
      width + shift,
      height,
      3,
      3,
      18,
      12,
      {{{24, 45}, {72, 36}, {115, 45}, {163, 36}, {206, 45}, {258, 45}, {309, kCheckWidth}}},
      {0, 0},
      {}};
  // The page grows by the same amount, so the margin on the right stays as it was and only the
  // name column gains room: a shift of 14 puts the first cell at 38 on a page 363 wide.
  for (SColumn &column : layout.columns)
    column.x += shift;
  // Rows are 15 apart and cells 12 high. With eight rows the last starts at 135 and ends at 147,
  // inside the height of 155 given for it.
  for (int r = 0; r < rows; ++r)
    layout.rowY.push_back(30 + 15 * r);
  return layout;
}

SEventPage ReaderPage(int reader, int templateId, int titleLabelId, std::array<Ids, 4> ids) {
  // Readers count from 1 and lie eight words apart, their rows two apart: reader 1 has words 10,
  // 12, 14 and 16, reader 4 has 34 to 40, just below the first sensor word, 42.
  const qint16 base = qint16(10 + 8 * (reader - 1));
  SEventPage page{reader - 1, templateId, 153 + reader, titleLabelId, ReaderLayout(349, 89, 4), {}};
  for (int r = 0; r < 4; ++r)
    page.rows.push_back({40470 + 4 * (reader - 1) + r, qint16(base + 2 * r), ids[size_t(r)]});
  return page;
}

// Five lines bound four bands of two rows: the rows at 37 and 52 lie between the lines at 33 and
// 69. Layouts hold only a pointer to this object, so it must outlive them, as a namespace constant
// does.
const SBands kInputBands{{33, 69, 105, 141, 180}, 3, 333, 3, 20, 20, {224, 225, 226, 223}};

SEventPageLayout InputLayout() {
  return {371,
          182,
          18,
          3,
          18,
          12,
          {{{54, 42}, {99, 33}, {141, 42}, {186, 33}, {228, 42}, {279, 42}, {327, kCheckWidth}}},
          {0, 0},
          {37, 52, 73, 88, 110, 125, 147, 162},
          &kInputBands};
}

// These two names repeat in every band of the sensor and egress pages, so there a name id does not
// identify a row; its word does.
constexpr int kOpened = 40490;
constexpr int kClosed = 40491;

// The five pages built here share one set of control ids, because an id has to be unique only
// within its own template. The closing true sets storesAllRows.
SEventPage AuxIDEventPage(int item, int templateId, int titleId, int firstNameId, int base) {
  SEventPage page{item, templateId, titleId, 1070, ReaderLayout(349, 89, 4, 14), {}, true};
  const std::array<Ids, 4> ids{{{1039, 1040, 1041, 1042, 1043, 1044, 1045},
                                {1046, 1047, 1048, 1049, 1050, 1051, 1052},
                                {1053, 1062, 1054, 1063, 1055, 1056, 1057},
                                {1058, 1064, 1059, 1065, 1060, 1061, 1066}}};
  // Four rows take every second word from base: 202 gives 202, 204, 206 and 208, and the next
  // page's base is 210.
  for (int r = 0; r < 4; ++r)
    page.rows.push_back({firstNameId + r, qint16(base + 2 * r), ids[size_t(r)]});
  return page;
}

SEventPage DirectCommandPage() {
  SEventPageLayout layout = ReaderLayout(378, 155, 8);
  // Placed right of the Registration cell, which ends at 309 + 12 = 321; the buttons end at 371,
  // inside the width of 378.
  layout.testColumn = {335, 36};
  SEventPage page{kItemDirectCommand, 923, 222, 1089, layout, {}};
  const std::array<Ids, 8> ids{{{1421, 1422, 1423, 1424, 1425, 1426, 1427},
                                {1428, 1429, 1430, 1431, 1432, 1433, 1434},
                                {1435, 1436, 1437, 1438, 1439, 1440, 1441},
                                {1442, 1443, 1444, 1445, 1446, 1447, 1448},
                                {1449, 1450, 1451, 1452, 1453, 1454, 1455},
                                {1463, 1464, 1465, 1466, 1467, 1468, 1469},
                                {1470, 1471, 1472, 1473, 1474, 1475, 1476},
                                {1477, 1478, 1479, 1480, 1481, 1482, 1483}}};
  const std::array<int, 8> tests{1456, 1484, 1485, 1486, 1487, 1488, 1489, 1490};
  // n counts from 1 and the arrays from 0. The first row gets word 178 and the eighth 192,
  // directly below the base 194 of the default event page.
  for (int n = 1; n <= 8; ++n)
    page.rows.push_back(
        {40600 + n - 1, qint16(176 + 2 * n), ids[size_t(n - 1)], tests[size_t(n - 1)]});
  return page;
}

std::map<int, SEventPage> BuildPages() {
  std::map<int, SEventPage> pages;
  // emplace keeps the first page stored for an item, so a second page with the same item would be
  // dropped without notice. Moving the page leaves its int item intact, so it can serve as the key
  // in the same call.
  const auto add = [&pages](SEventPage page) { pages.emplace(page.item, std::move(page)); };

  add(ReaderPage(1, 206, 1070,
                 {{{1039, 1040, 1041, 1042, 1043, 1044, 1045},
                   {1046, 1047, 1048, 1049, 1050, 1051, 1052},
                   {1053, 1062, 1054, 1063, 1055, 1056, 1057},
                   {1058, 1064, 1059, 1065, 1060, 1061, 1066}}}));
  // The title label is 1095 here because 1070, which the other reader pages use for it, is a cell
  // of this page's first row.
  add(ReaderPage(2, 209, 1095,
                 {{{1067, 1083, 1068, 1084, 1069, 1070, 1091},
                   {1071, 1085, 1072, 1086, 1073, 1074, 1092},
                   {1075, 1087, 1076, 1088, 1077, 1078, 1093},
                   {1079, 1089, 1080, 1090, 1081, 1082, 1094}}}));
  add(ReaderPage(3, 210, 1070,
                 {{{1095, 1111, 1096, 1112, 1097, 1098, 1119},
                   {1099, 1113, 1100, 1114, 1101, 1102, 1120},
                   {1103, 1115, 1104, 1116, 1105, 1106, 1121},
                   {1107, 1117, 1108, 1118, 1109, 1110, 1122}}}));
  add(ReaderPage(4, 211, 1070,
                 {{{1235, 1302, 1236, 1321, 1237, 1238, 1267},
                   {1239, 1304, 1240, 1332, 1241, 1242, 1269},
                   {1243, 1306, 1244, 1324, 1245, 1246, 1271},
                   {1247, 1309, 1248, 1335, 1249, 1250, 1273}}}));

  add({kItemSensors,
       208,
       158,
       1070,
       InputLayout(),
       {{kOpened, 42, {1268, 1327, 1270, 1333, 1272, 1274, 1305}},
        {kClosed, 44, {1275, 1330, 1276, 1336, 1277, 1278, 1308}},
        {kOpened, 46, {1279, 1339, 1280, 1352, 1281, 1282, 1311}},
        {kClosed, 48, {1283, 1342, 1284, 1354, 1285, 1286, 1313}},
        {kOpened, 50, {1287, 1344, 1288, 1356, 1289, 1290, 1315}},
        {kClosed, 52, {1291, 1346, 1292, 1357, 1293, 1294, 1317}},
        {kOpened, 54, {1295, 1348, 1296, 1359, 1297, 1298, 1320}},
        {kClosed, 56, {1299, 1350, 1300, 1361, 1301, 1303, 1323}}}});
  // Egress bands show "Closed" above "Opened"; "Opened" keeps the lower word.
  add({kItemEgress,
       207,
       159,
       1070,
       InputLayout(),
       {{kClosed, 60, {1307, 1358, 1312, 1364, 1314, 1316, 1310}},
        {kOpened, 58, {1308, 1374, 1309, 1375, 1311, 1313, 1333}},
        {kClosed, 64, {1319, 1360, 1322, 1365, 1325, 1328, 1351}},
        {kOpened, 62, {1315, 1368, 1317, 1369, 1318, 1320, 1335}},
        {kClosed, 68, {1331, 1362, 1334, 1366, 1337, 1340, 1353}},
        {kOpened, 66, {1321, 1370, 1323, 1371, 1324, 1326, 1336}},
        {kClosed, 72, {1343, 1363, 1345, 1367, 1347, 1349, 1355}},
        {kOpened, 70, {1327, 1372, 1329, 1373, 1330, 1332, 1338}}}});

  add({kItemForcedEntry,
       213,
       162,
       1070,
       {377,
        89,
        3,
        3,
        18,
        12,
        {{{57, 46}, {105, 33}, {145, 46}, {193, 33}, {233, 46}, {285, 46}, {339, kCheckWidth}}},
        {0, 0},
        {30, 45, 60, 75}},
       {{40500, 78, {1004, 1025, 1005, 1026, 1006, 1007, 1020}},
        {40501, 80, {1008, 1027, 1009, 1028, 1010, 1011, 1021}},
        {40502, 82, {1012, 1029, 1013, 1030, 1014, 1015, 1022}},
        {40503, 84, {1016, 1031, 1017, 1032, 1018, 1019, 1023}}}});
  // The cover rows hold the two lowest words but are shown last.
  add({kItemEnvironment,
       142,
       163,
       1070,
       {369,
        118,
        3,
        3,
        18,
        12,
        {{{51, 46}, {99, 33}, {139, 46}, {187, 33}, {227, 46}, {279, 46}, {330, kCheckWidth}}},
        {0, 0},
        {30, 45, 60, 75, 90, 105}},
       {{40512, 90, {1034, 1400, 1035, 1401, 1036, 1037, 1062}},
        {40513, 92, {1038, 1402, 1039, 1403, 1040, 1041, 1063}},
        {40514, 94, {1043, 1404, 1044, 1405, 1045, 1046, 1064}},
        {40515, 96, {1047, 1406, 1048, 1407, 1049, 1050, 1065}},
        {40510, 86, {1054, 1408, 1055, 1409, 1056, 1057, 1066}},
        {40511, 88, {1058, 1410, 1059, 1411, 1060, 1061, 1067}}}});
  // The rows sit in the "Action" group below the door times.
  add({kItemDoorOpen,
       214,
       164,
       1087,
       {368,
        182,
        9,
        90,
        105,
        12,
        {{{37, 46}, {85, 36}, {127, 46}, {175, 36}, {218, 46}, {270, 46}, {324, kCheckWidth}}},
        {0, 0},
        {117, 132, 147, 162}},
       {{40520, 100, {1067, 1412, 1068, 1413, 1069, 1070, 1083}},
        {40521, 102, {1071, 1414, 1072, 1415, 1073, 1074, 1084}},
        {40522, 104, {1075, 1416, 1076, 1417, 1077, 1078, 1085}},
        {40523, 106, {1079, 1418, 1080, 1419, 1081, 1082, 1086}}}});

  add(DirectCommandPage());
  add(AuxIDEventPage(kItemAuxIDEvent1, 925, 226, 40640, 202));
  add(AuxIDEventPage(kItemAuxIDEvent2, 926, 227, 40650, 210));
  add(AuxIDEventPage(kItemAuxIDEvent3, 927, 228, 40660, 218));
  add(AuxIDEventPage(kItemAuxIDEvent4, 928, 229, 40670, 226));
  // This page's words, 194 to 200, come before those of the four pages above. The order of the add
  // calls has no effect, since the map sorts by item.
  add(AuxIDEventPage(kItemAuxIDEventDefault, 929, 250, 40630, 194));
  return pages;
}

// The map is never changed once built, so the pointers EventPage hands out stay valid until the
// program ends.
const std::map<int, SEventPage> &Pages() {
  static const std::map<int, SEventPage> pages = BuildPages();
  return pages;
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

const SEventPage *EventPage(int item) {
  const auto found = Pages().find(item);
  return found == Pages().end() ? nullptr : &found->second;
}

const std::vector<int> &EventPageItems() {
  static const std::vector<int> items = [] {
    std::vector<int> all;
    // A map is walked in key order, which yields the items sorted without further work: 0 to 5, 8
    // to 10, 15 to 19, then 21.
    for (const auto &entry : Pages())
      all.push_back(entry.first);
    return all;
  }();
  return items;
}

// The name ids are those of the door page's event rows, so a door has the same name in both parts
// of the page.
const std::array<SDoorTime, 4> &DoorTimes() {
  static const std::array<SDoorTime, 4> times{
      {{40520, 1063, 18}, {40521, 1064, 32}, {40522, 1065, 46}, {40523, 1066, 60}}};
  return times;
}

std::vector<SWordDefault> PageDefaults(int item) {
  std::vector<SWordDefault> words;
  const SEventPage *page = EventPage(item);
  if (!page)
    return words;
  // The door times belong to no event row, so the loop below would miss their word. For this page
  // the result is 98, 100, 102, 104 and 106.
  if (item == kItemDoorOpen)
    words.push_back({kDoorTimesWord, 0});
  for (const SEventRow &row : page->rows)
    words.push_back({row.word, 0});
  return words;
}

// Reads blanks, a sign, digits and blanks in one pass and then requires the end of the text. When
// non-empty text is refused, *value keeps what it held.
EIntEntry ReadIntEntry(const QString &entry, int min, int max, int *value) {
  // Only the first 31 characters of a field are read.
  const QString text = entry.left(31);
  if (text.isEmpty()) {
    *value = 0;
    // Empty text counts as 0 but must still lie in the range. Blanks alone are not empty: they
    // reach the digit check below and give NotInteger.
    return min <= 0 && 0 <= max ? EIntEntry::Ok : EIntEntry::OutOfRange;
  }
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  bool negative = false;
  bool signed_ = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    signed_ = true;
    ++i;
  }
  const qsizetype digitsStart = i;
  qint64 number = 0;
  // Only the ASCII digits count, not the digits of other scripts. Once the number reaches 2^40,
  // further digits are skipped but still consumed, so a very long number ends as OutOfRange and
  // not as NotInteger.
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    // Past ten digits the value is out of any int range; stop growing it.
    if (number < qint64(1) << 40)
      number = number * 10 + (text[i].unicode() - u'0');
    ++i;
  }
  const qsizetype digits = i - digitsStart;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  // Stopping short of the end means a foreign character or a second group of digits, as in "12a"
  // or "1 2".
  if (digits == 0 || i != text.size())
    return EIntEntry::NotInteger;
  if (number == 0 && signed_)
    return EIntEntry::NotInteger;
  if (negative)
    number = -number;
  // The comparison is made in 64 bits, so the cast below cannot lose anything. With a range of 0
  // to 15, "-5" is OutOfRange, while "-0" was refused above.
  if (number < min || number > max)
    return EIntEntry::OutOfRange;
  *value = int(number);
  return EIntEntry::Ok;
}
