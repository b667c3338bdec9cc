#include "TestMain.h"

#include "ScriptedPrompts.h"
#include "ScriptedTerminal.h"
#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "link/DirectCommand.h"
#include "pages/CCommonView.h"
#include "pages/CDirectCommandPage.h"
#include "pages/CDoorOpenAlarm.h"
#include "pages/CEventPage.h"
#include "pages/CTitlePageLabel.h"
#include "pages/PageFactory.h"
#include "pages/PageMessages.h"

#include "resources/Strings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The event pages as the configuration describes them, written out here on
// their own so that a slip in the program's tables shows: per row (in screen
// order) its word and the control ids of relay 1 Action, relay 1 If, relay 2
// Action, relay 2 If, relay 3 Action, relay 4 Action and Registration.
struct SExpectedRow {
  int word;
  std::array<int, 7> ids;
};
struct SExpectedPage {
  int item;
  const char *name;
  int titleId;
  std::vector<SExpectedRow> rows;
  std::vector<int> resetWords;
};

std::vector<SExpectedRow> AuxRows(int base) {
  return {{base, {1039, 1040, 1041, 1042, 1043, 1044, 1045}},
          {base + 2, {1046, 1047, 1048, 1049, 1050, 1051, 1052}},
          {base + 4, {1053, 1062, 1054, 1063, 1055, 1056, 1057}},
          {base + 6, {1058, 1064, 1059, 1065, 1060, 1061, 1066}}};
}

const std::vector<SExpectedPage> &ExpectedPages() {
  static const std::vector<SExpectedPage> pages = {
      {0,
       "Reader 1",
       154,
       {{10, {1039, 1040, 1041, 1042, 1043, 1044, 1045}},
        {12, {1046, 1047, 1048, 1049, 1050, 1051, 1052}},
        {14, {1053, 1062, 1054, 1063, 1055, 1056, 1057}},
        {16, {1058, 1064, 1059, 1065, 1060, 1061, 1066}}},
       {10, 12, 14, 16}},
      {1,
       "Reader 2",
       155,
       {{18, {1067, 1083, 1068, 1084, 1069, 1070, 1091}},
        {20, {1071, 1085, 1072, 1086, 1073, 1074, 1092}},
        {22, {1075, 1087, 1076, 1088, 1077, 1078, 1093}},
        {24, {1079, 1089, 1080, 1090, 1081, 1082, 1094}}},
       {18, 20, 22, 24}},
      {2,
       "Reader 3",
       156,
       {{26, {1095, 1111, 1096, 1112, 1097, 1098, 1119}},
        {28, {1099, 1113, 1100, 1114, 1101, 1102, 1120}},
        {30, {1103, 1115, 1104, 1116, 1105, 1106, 1121}},
        {32, {1107, 1117, 1108, 1118, 1109, 1110, 1122}}},
       {26, 28, 30, 32}},
      {3,
       "Reader 4",
       157,
       {{34, {1235, 1302, 1236, 1321, 1237, 1238, 1267}},
        {36, {1239, 1304, 1240, 1332, 1241, 1242, 1269}},
        {38, {1243, 1306, 1244, 1324, 1245, 1246, 1271}},
        {40, {1247, 1309, 1248, 1335, 1249, 1250, 1273}}},
       {34, 36, 38, 40}},
      {4,
       "Sensors",
       158,
       {{42, {1268, 1327, 1270, 1333, 1272, 1274, 1305}},
        {44, {1275, 1330, 1276, 1336, 1277, 1278, 1308}},
        {46, {1279, 1339, 1280, 1352, 1281, 1282, 1311}},
        {48, {1283, 1342, 1284, 1354, 1285, 1286, 1313}},
        {50, {1287, 1344, 1288, 1356, 1289, 1290, 1315}},
        {52, {1291, 1346, 1292, 1357, 1293, 1294, 1317}},
        {54, {1295, 1348, 1296, 1359, 1297, 1298, 1320}},
        {56, {1299, 1350, 1300, 1361, 1301, 1303, 1323}}},
       {42, 44, 46, 48, 50, 52, 54, 56}},
      {5,
       "Egress",
       159,
       {{60, {1307, 1358, 1312, 1364, 1314, 1316, 1310}},
        {58, {1308, 1374, 1309, 1375, 1311, 1313, 1333}},
        {64, {1319, 1360, 1322, 1365, 1325, 1328, 1351}},
        {62, {1315, 1368, 1317, 1369, 1318, 1320, 1335}},
        {68, {1331, 1362, 1334, 1366, 1337, 1340, 1353}},
        {66, {1321, 1370, 1323, 1371, 1324, 1326, 1336}},
        {72, {1343, 1363, 1345, 1367, 1347, 1349, 1355}},
        {70, {1327, 1372, 1329, 1373, 1330, 1332, 1338}}},
       {58, 60, 62, 64, 66, 68, 70, 72}},
      {8,
       "Forced entry",
       162,
       {{78, {1004, 1025, 1005, 1026, 1006, 1007, 1020}},
        {80, {1008, 1027, 1009, 1028, 1010, 1011, 1021}},
        {82, {1012, 1029, 1013, 1030, 1014, 1015, 1022}},
        {84, {1016, 1031, 1017, 1032, 1018, 1019, 1023}}},
       {78, 80, 82, 84}},
      {9,
       "Environment",
       163,
       {{90, {1034, 1400, 1035, 1401, 1036, 1037, 1062}},
        {92, {1038, 1402, 1039, 1403, 1040, 1041, 1063}},
        {94, {1043, 1404, 1044, 1405, 1045, 1046, 1064}},
        {96, {1047, 1406, 1048, 1407, 1049, 1050, 1065}},
        {86, {1054, 1408, 1055, 1409, 1056, 1057, 1066}},
        {88, {1058, 1410, 1059, 1411, 1060, 1061, 1067}}},
       {90, 92, 94, 96, 86, 88}},
      {10,
       "Door open too long",
       164,
       {{100, {1067, 1412, 1068, 1413, 1069, 1070, 1083}},
        {102, {1071, 1414, 1072, 1415, 1073, 1074, 1084}},
        {104, {1075, 1416, 1076, 1417, 1077, 1078, 1085}},
        {106, {1079, 1418, 1080, 1419, 1081, 1082, 1086}}},
       {98, 100, 102, 104, 106}},
      {15,
       "Direct command",
       222,
       {{178, {1421, 1422, 1423, 1424, 1425, 1426, 1427}},
        {180, {1428, 1429, 1430, 1431, 1432, 1433, 1434}},
        {182, {1435, 1436, 1437, 1438, 1439, 1440, 1441}},
        {184, {1442, 1443, 1444, 1445, 1446, 1447, 1448}},
        {186, {1449, 1450, 1451, 1452, 1453, 1454, 1455}},
        {188, {1463, 1464, 1465, 1466, 1467, 1468, 1469}},
        {190, {1470, 1471, 1472, 1473, 1474, 1475, 1476}},
        {192, {1477, 1478, 1479, 1480, 1481, 1482, 1483}}},
       {178, 180, 182, 184, 186, 188, 190, 192}},
      {16, "AUX IDEvent1", 226, AuxRows(202), {202, 204, 206, 208}},
      {17, "AUX IDEvent2", 227, AuxRows(210), {210, 212, 214, 216}},
      {18, "AUX IDEvent3", 228, AuxRows(218), {218, 220, 222, 224}},
      {19, "AUX IDEvent4", 229, AuxRows(226), {226, 228, 230, 232}},
      {21, "AUX IDEvent Default", 250, AuxRows(194), {194, 196, 198, 200}},
  };
  return pages;
}

// Where each column's code lies in the event row word.
struct SField {
  int shift;
  int width;
};
constexpr SField kFields[7] = {{0, 2}, {9, 2}, {2, 2}, {12, 2}, {4, 2}, {6, 2}, {8, 1}};

// Menu commands of codes 0..3: relay actions, relay 1 and relay 2 conditions.
int MenuCommand(int column, int code) {
  if (column == 1)
    return 32774 + code;
  if (column == 3)
    return 32778 + code;
  return 32782 + code;
}

const SExpectedPage &Expected(int item) {
  for (const SExpectedPage &page : ExpectedPages())
    if (page.item == item)
      return page;
  qFatal("no such page");
}

} // namespace

class TestPages : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();

  void loadChangesNothing_data() { EventPages(); }
  void loadChangesNothing();
  void everyCellStoresItsField_data() { EventPages(); }
  void everyCellStoresItsField();
  void resetWritesExactlyItsWords_data() { EventPages(); }
  void resetWritesExactlyItsWords();

  void factoryGivesTheRightPages();
  void hiddenTitleCaptions();
  void doorTabOrderTimesFirst();
  void emptyPageResetDoesNothing();
  void storeRowCases();
  void menuChoiceStoresOnce();
  void dismissedMenuChangesNothing();
  void readerCheckBoxRewritesOnlyItsWord();
  void egressUpperRowIsClosed();
  void sensorCell1303StoresWord56();
  void environmentCoverRowsShownLast();
  void auxEditStoresAllFourRows();

  void doorTimesStore();
  void doorTimesLoad();
  void doorTimeEntries_data();
  void doorTimeEntries();
  void refusedTimeBlocksRowStores();
  void doorResetShowsNoLimit();

  void directCommandTestSendsRowNumber();
  void directCommandTestWithoutComponent();
  void directCommandTestOverTheLink();

private:
  void EventPages();
  std::unique_ptr<CCommonView> Show(int item);
  // Fills the image with a value per address that differs from its neighbours;
  // the words of event rows have their unused bits clear.
  void FillImage();
  template <typename T> T *Control(CCommonView *page, int id);

  std::unique_ptr<CCnfDoc> m_doc;
  std::array<quint16, 256> m_before{};
  int m_chosenCommand = -1; // what the next pop-up menu answers; -1 dismisses
  int m_menus = 0;
  std::unique_ptr<CScriptedPrompts> m_prompts;
  // The texts of the boxes shown so far with `icon`: page warnings, link errors.
  QStringList Shown(QMessageBox::Icon icon) const {
    QStringList texts;
    for (const CScriptedPrompts::SMessage &m : m_prompts->messages)
      if (m.icon == icon)
        texts << m.text;
    return texts;
  }
  QStringList Warnings() const { return Shown(QMessageBox::Warning); }
  QStringList Errors() const { return Shown(QMessageBox::Critical); }
};

void TestPages::init() {
  m_doc = std::make_unique<CCnfDoc>();
  m_doc->NewImage();
  SetAppDoc(m_doc.get());
  m_chosenCommand = -1;
  m_menus = 0;
  m_prompts = std::make_unique<CScriptedPrompts>();
  m_prompts->AnswerMenus([this](const SMenuPrompt &menu) -> std::optional<int> {
    ++m_menus;
    return CScriptedPrompts::Choose(m_chosenCommand)(menu);
  });
}

void TestPages::cleanup() {
  m_prompts.reset();
  SetAppComm(nullptr);
  SetAppDoc(nullptr);
  m_doc.reset();
}

std::unique_ptr<CCommonView> TestPages::Show(int item) {
  std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
  page->resize(page->Form()->size() + QSize(4, 4));
  page->show();
  page->activateWindow();
  if (!QTest::qWaitForWindowActive(page.get()))
    qWarning("page window not active");
  return page;
}

void TestPages::FillImage() {
  for (int a = 0; a < 256; ++a)
    m_doc->SetValue(a, quint16(0x1111 * (a % 15) + a));
  for (const SExpectedPage &page : ExpectedPages())
    for (const SExpectedRow &row : page.rows)
      m_doc->SetValue(row.word, m_doc->Value(row.word) & 0x37FF);
  m_doc->SetValue(98, 0x2468);
  m_doc->SetModified(false);
  for (int a = 0; a < 256; ++a)
    m_before[size_t(a)] = m_doc->Value(a);
}

template <typename T> T *TestPages::Control(CCommonView *page, int id) {
  const QList<T *> found = page->Form()->findChildren<T *>(QString::number(id));
  if (found.size() != 1)
    qWarning("control %d found %d times", id, int(found.size()));
  return found.size() == 1 ? found.front() : nullptr;
}

void TestPages::EventPages() {
  QTest::addColumn<int>("item");
  for (const SExpectedPage &page : ExpectedPages())
    QTest::newRow(page.name) << page.item;
}

void TestPages::loadChangesNothing() {
  QFETCH(int, item);
  FillImage();
  // Bits that no cell shows must survive a load, too.
  const SExpectedPage &expected = Expected(item);
  for (const SExpectedRow &row : expected.rows)
    m_doc->SetValue(row.word, m_doc->Value(row.word) | 0xC800);
  const QStringList image = [this] {
    QStringList all;
    for (int a = 0; a < 256; ++a)
      all << m_doc->Entry(a);
    return all;
  }();
  auto page = Show(item);
  QCOMPARE(page->TitleId(), expected.titleId);
  page->OnUpdate();
  for (int a = 0; a < 256; ++a)
    QCOMPARE(m_doc->Entry(a), image[a]);
  QVERIFY(!m_doc->IsModified());
}

void TestPages::everyCellStoresItsField() {
  QFETCH(int, item);
  FillImage();
  const SExpectedPage &expected = Expected(item);
  auto page = Show(item);
  int previousY = -1;
  for (const SExpectedRow &row : expected.rows) {
    // Rows stand in the order given, top to bottom.
    QLineEdit *first = Control<QLineEdit>(page.get(), row.ids[0]);
    QVERIFY(first);
    QVERIFY(first->y() > previousY);
    previousY = first->y();

    for (int column = 0; column < 7; ++column) {
      const SField field = kFields[column];
      const quint16 mask = quint16(((1 << field.width) - 1) << field.shift);
      const auto expectStore = [&](int code, const char *how) {
        const quint16 word = quint16((m_before[size_t(row.word)] & ~mask) | (code << field.shift));
        QVERIFY2(m_doc->IsModified(), how);
        for (int a = 0; a < 256; ++a) {
          const quint16 want = a == row.word ? word : m_before[size_t(a)];
          if (m_doc->Value(a) != want)
            QFAIL(qPrintable(QStringLiteral("%1 of control %2: word %3 is %4, expected %5")
                                 .arg(QLatin1StringView(how))
                                 .arg(row.ids[size_t(column)])
                                 .arg(a)
                                 .arg(m_doc->Entry(a))
                                 .arg(CCnfDoc::FormatWord(want))));
        }
        m_before[size_t(row.word)] = word;
        m_doc->SetModified(false);
      };
      const int old = (m_before[size_t(row.word)] & mask) >> field.shift;
      if (column == 6) {
        auto *box = Control<QCheckBox>(page.get(), row.ids[6]);
        QVERIFY(box);
        QCOMPARE(box->isChecked(), old == 1);
        QTest::mouseClick(box, Qt::LeftButton);
        expectStore(1 - old, "click");
        continue;
      }
      auto *cell = Control<CLabelEdit>(page.get(), row.ids[size_t(column)]);
      QVERIFY(cell);
      QCOMPARE(qobject_cast<CYellowEdit *>(cell) != nullptr, column == 1 || column == 3);
      // A menu choice with either button, then the arrow keys.
      const int chosen = (old + 2) % 4;
      m_chosenCommand = MenuCommand(column, chosen);
      QTest::mouseClick(cell, column % 2 ? Qt::RightButton : Qt::LeftButton);
      expectStore(chosen, "menu choice");
      QTest::keyClick(cell, Qt::Key_Down);
      expectStore((chosen + 1) % 4, "Down");
      QTest::keyClick(cell, Qt::Key_Up);
      expectStore(chosen, "Up");
    }
  }
}

void TestPages::resetWritesExactlyItsWords() {
  QFETCH(int, item);
  for (int a = 0; a < 256; ++a)
    m_doc->SetValue(a, 0x37FF);
  m_doc->SetModified(false);
  const SExpectedPage &expected = Expected(item);
  auto page = Show(item);
  page->ResetToDefaults();
  QVERIFY(m_doc->IsModified());
  for (int a = 0; a < 256; ++a) {
    const bool own = std::find(expected.resetWords.begin(), expected.resetWords.end(), a) !=
                     expected.resetWords.end();
    QCOMPARE(m_doc->Entry(a), QString::fromLatin1(own ? "0000" : "37FF"));
  }
  for (const SExpectedRow &row : expected.rows) {
    QCOMPARE(Control<QLineEdit>(page.get(), row.ids[0])->text(), QStringLiteral("No effect"));
    QCOMPARE(Control<QLineEdit>(page.get(), row.ids[1])->text(), QStringLiteral("Always"));
    QVERIFY(!Control<QCheckBox>(page.get(), row.ids[6])->isChecked());
  }
  // A reset of words that hold their defaults already still marks the document.
  m_doc->SetModified(false);
  page->ResetToDefaults();
  QVERIFY(m_doc->IsModified());
}

void TestPages::factoryGivesTheRightPages() {
  const std::pair<int, const char *> pages[] = {{0, "CTK1Page"},
                                                {1, "CTK2Page"},
                                                {2, "CTK3Page"},
                                                {3, "CTK4Page"},
                                                {4, "CSensorPage"},
                                                {5, "CEgressPage"},
                                                {8, "CAlarmPage"},
                                                {9, "CEnvironmentPage"},
                                                {10, "CDoorOpenAlarm"},
                                                {15, "CDirectCommandPage"},
                                                {16, "CAuxIDEventPage1"},
                                                {17, "CAuxIDEventPage2"},
                                                {18, "CAuxIDEventPage3"},
                                                {19, "CAuxIDEventPage4"},
                                                {21, "CAuxIDEventDefault"},
                                                {6, "CLedPage"},
                                                {7, "CRandomPage"},
                                                {11, "CAuxPage"},
                                                {12, "CTimeEventPage"},
                                                {13, "CTimeSetupPage"},
                                                {14, "CRelayTimePage"},
                                                {20, "CAuxIDEventTablePage"},
                                                {255, "CCnfView"},
                                                {-1, "CCnfView"}};
  m_doc->SetValue(10, 0x0003);
  for (const auto &[item, name] : pages) {
    std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
    QCOMPARE(page->metaObject()->className(), name);
    if (item == 0) // returned loaded
      QCOMPARE(Control<QLineEdit>(page.get(), 1039)->text(), QStringLiteral("On"));
  }
  QVERIFY(!m_doc->IsModified());
}

void TestPages::hiddenTitleCaptions() {
  const std::pair<int, int> captions[] = {{0, 1070},  {1, 1095},  {2, 1070},  {3, 1070},
                                          {4, 1070},  {5, 1070},  {8, 1070},  {9, 1070},
                                          {10, 1087}, {15, 1089}, {16, 1070}, {21, 1070}};
  for (const auto &[item, id] : captions) {
    std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
    page->show();
    auto *caption = Control<CTitlePageLabel>(page.get(), id);
    QVERIFY2(caption, qPrintable(QString::number(item)));
    QVERIFY(!caption->isVisible());
    QCOMPARE(caption->text(), Str(page->TitleId()));
    QCOMPARE(caption->font().pixelSize(), 22);
    QCOMPARE(caption->font().weight(), QFont::Bold);
  }
}

void TestPages::doorTabOrderTimesFirst() {
  auto page = Show(10);
  auto *door1 = Control<QLineEdit>(page.get(), 1063);
  door1->setFocus();
  QStringList order;
  for (int i = 0; i < 5; ++i) {
    order << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(order, (QStringList{"1063", "1064", "1065", "1066", "1067"}));
}

void TestPages::emptyPageResetDoesNothing() {
  FillImage();
  std::unique_ptr<CCommonView> page(CreatePage(255, nullptr));
  QCOMPARE(page->TitleId(), 0);
  page->ResetToDefaults();
  QVERIFY(!m_doc->IsModified());
  for (int a = 0; a < 256; ++a)
    QCOMPARE(m_doc->Value(a), m_before[size_t(a)]);
}

void TestPages::storeRowCases() {
  m_doc->SetValue(10, 0xFFFF);
  m_doc->SetValue(12, 0x050B);
  m_doc->SetModified(false);
  auto page = Show(0);
  auto *reader = qobject_cast<CEventPage *>(page.get());
  QVERIFY(reader);
  const auto text = [&](int id) { return Control<QLineEdit>(page.get(), id)->text(); };
  for (int id : {1039, 1041, 1043, 1044})
    QCOMPARE(text(id), QStringLiteral("On"));
  QCOMPARE(text(1040), QStringLiteral("S1 = E1"));
  QCOMPARE(text(1042), QStringLiteral("S2 = E2"));
  QVERIFY(Control<QCheckBox>(page.get(), 1045)->isChecked());
  QCOMPARE(text(1046), QStringLiteral("On"));
  QCOMPARE(text(1048), QStringLiteral("Relay Time"));
  QCOMPARE(text(1047), QStringLiteral("S1 = 1"));
  QCOMPARE(text(1049), QStringLiteral("Always"));
  QCOMPARE(text(1053), QStringLiteral("No effect"));
  QCOMPARE(text(1062), QStringLiteral("Always"));
  QVERIFY(!Control<QCheckBox>(page.get(), 1057)->isChecked());
  QVERIFY(!m_doc->IsModified());

  // Unchanged cells: the unused bits go, the flag is set all the same.
  reader->StoreRow(10);
  QCOMPARE(m_doc->Entry(10), QStringLiteral("37FF"));
  QVERIFY(m_doc->IsModified());
  m_doc->SetModified(false);
  reader->StoreRow(12);
  QCOMPARE(m_doc->Entry(12), QStringLiteral("050B"));
  QVERIFY(m_doc->IsModified());

  // Every field at code 1 with the box checked.
  m_doc->SetValue(14, 0);
  page->OnUpdate();
  for (int column = 0; column < 6; ++column) {
    m_chosenCommand = MenuCommand(column, 1);
    QTest::mouseClick(Control<QLineEdit>(page.get(), Expected(0).rows[2].ids[size_t(column)]),
                      Qt::LeftButton);
  }
  QTest::mouseClick(Control<QCheckBox>(page.get(), 1057), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(14), QStringLiteral("1355"));
}

void TestPages::menuChoiceStoresOnce() {
  auto page = Show(0);
  auto *cell = Control<QLineEdit>(page.get(), 1040);
  int stores = 0;
  connect(m_doc.get(), &CCnfDoc::ModifiedChanged, this, [&] { ++stores; });
  QWidget *focused = QApplication::focusWidget();
  QVERIFY(focused && focused != cell);
  m_chosenCommand = 32777; // "S1 = &E1"
  QTest::mouseClick(cell, Qt::LeftButton);
  QCOMPARE(m_menus, 1);
  QCOMPARE(cell->text(), QStringLiteral("S1 = E1"));
  QCOMPARE(m_doc->Entry(10), QStringLiteral("0600"));
  QCOMPARE(stores, 1);
  // The press went to the menu: no caret, no focus change.
  QCOMPARE(QApplication::focusWidget(), focused);
}

void TestPages::dismissedMenuChangesNothing() {
  FillImage();
  auto page = Show(1);
  auto *cell = Control<QLineEdit>(page.get(), 1067);
  const QString before = cell->text();
  m_chosenCommand = -1;
  QTest::mouseClick(cell, Qt::RightButton);
  QCOMPARE(m_menus, 1);
  QCOMPARE(cell->text(), before);
  QVERIFY(!m_doc->IsModified());
  for (int a = 0; a < 256; ++a)
    QCOMPARE(m_doc->Value(a), m_before[size_t(a)]);
}

void TestPages::readerCheckBoxRewritesOnlyItsWord() {
  FillImage();
  auto page = Show(2);
  // Unused bits of every word make each rewrite visible.
  for (int w : {26, 28, 30, 32})
    m_doc->SetValue(w, m_doc->Value(w) | 0x4000);
  QTest::mouseClick(Control<QCheckBox>(page.get(), 1121), Qt::LeftButton);
  for (int w : {26, 28, 32})
    QCOMPARE(m_doc->Value(w), quint16(m_before[size_t(w)] | 0x4000));
  QCOMPARE(m_doc->Value(30), quint16(m_before[30] ^ 0x0100));
}

void TestPages::egressUpperRowIsClosed() {
  auto page = Show(5);
  auto *upper = Control<QLineEdit>(page.get(), 1307);
  auto *lower = Control<QLineEdit>(page.get(), 1308);
  QVERIFY(upper->y() < lower->y());
  m_chosenCommand = MenuCommand(0, 3);
  QTest::mouseClick(upper, Qt::LeftButton);
  QCOMPARE(m_doc->Entry(60), QStringLiteral("0003"));
  QCOMPARE(m_doc->Entry(58), QStringLiteral("0000"));
  QTest::mouseClick(lower, Qt::LeftButton);
  QCOMPARE(m_doc->Entry(58), QStringLiteral("0003"));

  // On the sensor page the upper row of band 1 is "Opened", word 42.
  auto sensors = Show(4);
  QTest::mouseClick(Control<QLineEdit>(sensors.get(), 1268), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(42), QStringLiteral("0003"));
  QCOMPARE(m_doc->Entry(44), QStringLiteral("0000"));
}

void TestPages::sensorCell1303StoresWord56() {
  auto page = Show(4);
  m_chosenCommand = MenuCommand(5, 2);
  QTest::mouseClick(Control<QLineEdit>(page.get(), 1303), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(56), QStringLiteral("0080"));
}

void TestPages::environmentCoverRowsShownLast() {
  auto page = Show(9);
  auto *coverOpen = Control<QLineEdit>(page.get(), 1054);
  auto *ac1Fail = Control<QLineEdit>(page.get(), 1034);
  auto *ac2Ok = Control<QLineEdit>(page.get(), 1047);
  QVERIFY(ac1Fail->y() < ac2Ok->y());
  QVERIFY(ac2Ok->y() < coverOpen->y());
  m_chosenCommand = MenuCommand(0, 1);
  QTest::mouseClick(coverOpen, Qt::LeftButton);
  QCOMPARE(m_doc->Entry(86), QStringLiteral("0001"));
  QTest::mouseClick(ac1Fail, Qt::LeftButton);
  QCOMPARE(m_doc->Entry(90), QStringLiteral("0001"));
}

void TestPages::auxEditStoresAllFourRows() {
  for (int w = 209; w <= 217; ++w)
    m_doc->SetValue(w, 0x4000 | quint16(w));
  m_doc->SetModified(false);
  auto page = Show(17);
  m_chosenCommand = MenuCommand(2, 3);
  QTest::mouseClick(Control<QLineEdit>(page.get(), 1048), Qt::LeftButton);
  // Every row is written with what it shows; the odd words stay.
  QCOMPARE(m_doc->Value(210), quint16(210));
  QCOMPARE(m_doc->Value(212), quint16((212 & ~0x000C) | 0x000C));
  QCOMPARE(m_doc->Value(214), quint16(214));
  QCOMPARE(m_doc->Value(216), quint16(216));
  for (int w = 209; w <= 217; w += 2)
    QCOMPARE(m_doc->Value(w), quint16(0x4000 | w));
  QVERIFY(m_doc->IsModified());
}

void TestPages::doorTimesStore() {
  auto page = Show(10);
  const int values[] = {5, 0, 15, 1};
  for (int door = 0; door < 4; ++door) {
    auto *edit = Control<QLineEdit>(page.get(), 1063 + door);
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(values[door]));
  }
  QCOMPARE(m_doc->Entry(98), QStringLiteral("1F05"));
  QVERIFY(Warnings().isEmpty());
  QVERIFY(m_doc->IsModified());

  // Clearing a field is no limit, without a message.
  auto *door3 = Control<QLineEdit>(page.get(), 1065);
  door3->selectAll();
  QTest::keyClick(door3, Qt::Key_Delete);
  QCOMPARE(door3->text(), QString());
  QCOMPARE(m_doc->Entry(98), QStringLiteral("1005"));
  QVERIFY(Warnings().isEmpty());
}

void TestPages::doorTimesLoad() {
  m_doc->SetValue(98, 0xA3C7);
  m_doc->SetModified(false);
  auto page = Show(10);
  const char *texts[] = {"7", "12", "3", "10"};
  for (int door = 0; door < 4; ++door)
    QCOMPARE(Control<QLineEdit>(page.get(), 1063 + door)->text(), QLatin1String(texts[door]));
  QVERIFY(!m_doc->IsModified());
  QCOMPARE(m_doc->Entry(98), QStringLiteral("A3C7"));
}

void TestPages::doorTimeEntries_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("word"); // empty when refused
  QTest::addColumn<QString>("message");
  // The second line names the field and its range.
  const QString field = QStringLiteral("\n\"Door open MAX time \u2013 Door 1\" takes a whole "
                                       "number from 0 to 15.");
  const QString notInteger = QStringLiteral("Please enter an integer.") + field;
  const QString outOfRange = QStringLiteral("Please enter an integer between 0 and 15.") + field;
  QTest::newRow("16") << "16" << QString() << outOfRange;
  QTest::newRow("-1") << "-1" << QString() << outOfRange;
  QTest::newRow("letter") << "x" << QString() << notInteger;
  QTest::newRow("digit and letter") << "7x" << QString() << notInteger;
  QTest::newRow("signed zero") << "-0" << QString() << notInteger;
  QTest::newRow("blank only") << " " << QString() << notInteger;
  QTest::newRow("huge") << "99999999999999999999" << QString() << outOfRange;
  QTest::newRow("blanks around") << " 7 "
                                 << "0007" << QString();
  QTest::newRow("tab and plus") << "\t+9"
                                << "0009" << QString();
  QTest::newRow("leading zero") << "015"
                                << "000F" << QString();
}

void TestPages::doorTimeEntries() {
  QFETCH(QString, entry);
  QFETCH(QString, word);
  QFETCH(QString, message);
  auto page = Show(10);
  auto *door1 = Control<QLineEdit>(page.get(), 1063);
  auto *door2 = Control<QLineEdit>(page.get(), 1064);
  door2->setFocus();
  // The entry arrives as one change, as when pasted.
  door1->setText(entry);
  QCOMPARE(door1->text(), entry);
  if (word.isEmpty()) {
    QCOMPARE(Warnings(), QStringList{message});
    QCOMPARE(m_doc->Entry(98), QStringLiteral("0000"));
    QCOMPARE(QApplication::focusWidget(), door1);
    QCOMPARE(door1->selectedText(), entry);
  } else {
    QVERIFY(Warnings().isEmpty());
    QCOMPARE(m_doc->Entry(98), word);
  }
}

void TestPages::refusedTimeBlocksRowStores() {
  m_doc->SetValue(98, 0x0003);
  auto page = Show(10);
  auto *door1 = Control<QLineEdit>(page.get(), 1063);
  door1->selectAll();
  QTest::keyClicks(door1, QStringLiteral("a"));
  QCOMPARE(Warnings().size(), 1);
  m_doc->SetModified(false);

  m_chosenCommand = MenuCommand(0, 3);
  QTest::mouseClick(Control<QLineEdit>(page.get(), 1067), Qt::LeftButton);
  QCOMPARE(Warnings().size(), 2);
  QCOMPARE(m_doc->Entry(100), QStringLiteral("0000"));
  QCOMPARE(m_doc->Entry(98), QStringLiteral("0003"));
  QCOMPARE(door1->text(), QStringLiteral("a"));
  QCOMPARE(QApplication::focusWidget(), door1);
  // The refused edit does not stay on screen as if it were kept.
  QCOMPARE(Control<QLineEdit>(page.get(), 1067)->text(), QStringLiteral("No effect"));
  QTest::mouseClick(Control<QCheckBox>(page.get(), 1083), Qt::LeftButton);
  QCOMPARE(Warnings().size(), 3);
  QVERIFY(!Control<QCheckBox>(page.get(), 1083)->isChecked());
  QCOMPARE(door1->text(), QStringLiteral("a"));

  // Corrected, the stores go through again.
  door1->selectAll();
  QTest::keyClicks(door1, QStringLiteral("4"));
  QCOMPARE(m_doc->Entry(98), QStringLiteral("0004"));
  QTest::mouseClick(Control<QCheckBox>(page.get(), 1083), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(100), QStringLiteral("0100"));
  QCOMPARE(Warnings().size(), 3);
}

void TestPages::doorResetShowsNoLimit() {
  m_doc->SetValue(98, 0xFFFF);
  auto page = Show(10);
  page->ResetToDefaults();
  for (int door = 0; door < 4; ++door)
    QCOMPARE(Control<QLineEdit>(page.get(), 1063 + door)->text(), QStringLiteral("0"));
  QCOMPARE(m_doc->Entry(98), QStringLiteral("0000"));
}

// Each Test button fires its own row's command on the terminal; the image
// stays as it was.
void TestPages::directCommandTestSendsRowNumber() {
  CScriptedTerminal terminal;
  SetAppComm(&terminal);
  FillImage();
  auto page = Show(15);
  const int buttons[] = {1456, 1484, 1485, 1486, 1487, 1488, 1489, 1490};
  for (int id : buttons) {
    auto *test = Control<QPushButton>(page.get(), id);
    QVERIFY(test && test->isEnabled());
    QTest::mouseClick(test, Qt::LeftButton);
  }
  QStringList expected;
  for (int command = 0; command < 8; ++command)
    expected << QStringLiteral("SendCommand %1").arg(command);
  QCOMPARE(terminal.Calls(QStringLiteral("SendCommand")), expected);
  QVERIFY(Errors().isEmpty());
  QVERIFY(!m_doc->IsModified());
  for (int a = 0; a < 256; ++a)
    QCOMPARE(m_doc->Value(a), m_before[size_t(a)]);
}

void TestPages::directCommandTestWithoutComponent() {
  auto page = Show(15);
  QTest::mouseClick(Control<QPushButton>(page.get(), 1456), Qt::LeftButton);
  QVERIFY(m_prompts->messages.isEmpty());
}

void TestPages::directCommandTestOverTheLink() {
  CScriptedTerminal terminal;
  SetAppComm(&terminal);
  auto page = Show(15);
  QTest::mouseClick(Control<QPushButton>(page.get(), 1456), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>(page.get(), 1490), Qt::LeftButton);
  QCOMPARE(terminal.Calls(QStringLiteral("SendCommand")),
           (QStringList{QStringLiteral("SendCommand 0"), QStringLiteral("SendCommand 7")}));
  QCOMPARE(terminal.Calls(QStringLiteral("OpenPort")).size(), 2);
  QCOMPARE(terminal.Calls(QStringLiteral("ClosePort")).size(), 2);
  QVERIFY(Errors().isEmpty());

  // A port in use: one message, nothing sent.
  terminal.openFails = true;
  QTest::mouseClick(Control<QPushButton>(page.get(), 1484), Qt::LeftButton);
  QCOMPARE(terminal.Calls(QStringLiteral("SendCommand")).size(), 2);
  QCOMPARE(Errors().size(), 1);
  QVERIFY(!m_doc->IsModified());
}

TCX_TEST_MAIN(TestPages)
#include "tst_pages.moc"
