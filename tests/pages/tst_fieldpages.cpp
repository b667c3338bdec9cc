#include "PageWidgetTexts.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "cells/CColumnMenu.h"
#include "cells/CFieldEdit.h"
#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSlider>

// The random event, relay time, LED, time events, time events setup, AUX
// functions and AUX ID-event table pages as the configuration describes them,
// written out here on their own so that a slip in the program's tables shows.
// Every choice goes through the real widget: a menu item, a click, typing or
// the slider.

namespace {

enum class EHow { Menu, Editor, Click, Type, Slide };

// One choice on a page of a new configuration and the words it leaves.
struct SChoice {
  int item;
  int id;
  EHow how;
  int what = 0; // menu command, editor item id, or slider value
  QString typed = {};
  QList<QPair<int, int>> words = {};
};

// Menu commands of codes 0..3 in the label cells' menus.
constexpr int kActionCommand = 32782;
constexpr int kCondition1Command = 32774;
constexpr int kCondition2Command = 32778;
constexpr int kLedCommands[4] = {32786, 32787, 32790, 32788};

// Event row cells, in column order, and where their codes lie.
struct SEventCell {
  int command; // the command of code 3 (or the box)
  quint16 value;
};
constexpr SEventCell kEventCells[7] = {
    {kActionCommand + 3, 0x0003},
    {kCondition1Command + 3, 0x0600},
    {kActionCommand + 3, 0x000C},
    {kCondition2Command + 3, 0x3000},
    {kActionCommand + 3, 0x0030},
    {kActionCommand + 3, 0x00C0},
    {0, 0x0100},
};

void EventRowChoices(std::vector<SChoice> &all, int item, int word, std::array<int, 7> ids) {
  for (size_t c = 0; c < 7; ++c) {
    const bool box = c == 6;
    all.push_back({.item = item,
                   .id = ids[c],
                   .how = box ? EHow::Click : EHow::Menu,
                   .what = kEventCells[c].command,
                   .words = {{word, kEventCells[c].value}}});
  }
}

std::vector<SChoice> Choices() {
  std::vector<SChoice> all;
  // Random event: word 76 and rows T1..T4 at 170..176.
  all.push_back(
      {.item = 7, .id = 1219, .how = EHow::Type, .typed = "128", .words = {{76, 0x8000}}});
  all.push_back({.item = 7, .id = 1067, .how = EHow::Slide, .what = 51, .words = {{76, 0x3300}}});
  for (int r = 0; r < 4; ++r)
    all.push_back({.item = 7, .id = 1221 + r, .how = EHow::Click, .words = {{76, 1 << r}}});
  EventRowChoices(all, 7, 170, {1039, 1040, 1041, 1042, 1043, 1044, 1045});
  EventRowChoices(all, 7, 172, {1046, 1047, 1048, 1049, 1050, 1051, 1052});
  EventRowChoices(all, 7, 174, {1053, 1062, 1054, 1063, 1055, 1056, 1057});
  EventRowChoices(all, 7, 176, {1058, 1064, 1059, 1065, 1060, 1061, 1066});
  // Relay time: 128 seconds for one relay, the others keep 4.
  const int relays[4] = {1019, 1023, 1024, 1025};
  const int relayWords[4] = {0x2227, 0x2272, 0x2722, 0x7222};
  for (int k = 0; k < 4; ++k)
    all.push_back({.item = 14,
                   .id = relays[k],
                   .how = EHow::Editor,
                   .what = 32829,
                   .words = {{99, relayWords[k]}}});
  // LED: "__--____" (code 3) in one cell.
  const std::pair<int, int> leds[8] = {{1200, 0}, {1095, 2},  {1199, 4},  {1091, 6},
                                       {1198, 8}, {1197, 10}, {1195, 12}, {1196, 14}};
  for (const auto &[id, shift] : leds)
    all.push_back({.item = 6,
                   .id = id,
                   .how = EHow::Menu,
                   .what = kLedCommands[3],
                   .words = {{74, 3 << shift}}});
  // Time events TE1..TE8 at 110..124.
  EventRowChoices(all, 12, 110, {1034, 1035, 1036, 1037, 1038, 1039, 1033});
  for (int n = 2; n <= 8; ++n) {
    const int c = 1040 + 7 * (n - 2);
    EventRowChoices(all, 12, 110 + 2 * (n - 1), {c, c + 1, c + 2, c + 3, c + 4, c + 5, c + 6});
  }
  // Time events setup: one field of a default record, the record's four
  // words after it (year/month, day/hour, minute/day of week, check sum).
  struct SSetup {
    int column; // hour, minute, day of week, day, month, year
    int itemId;
    std::array<int, 4> words;
  };
  const SSetup setups[] = {
      {0, 1032, {0x0001, 0x0107, 0x0000, 0x09F6}}, // hour 07
      {1, 1055, {0x0001, 0x0100, 0x1E00, 0x20DF}}, // minute 30
      {2, 1026, {0x0001, 0x0100, 0x0001, 0x03FC}}, // Monday
      {3, 1049, {0x0001, 0x1800, 0x0000, 0x19E6}}, // day 24
      {4, 1036, {0x000C, 0x0100, 0x0000, 0x0DF2}}, // December
      {5, 1028, {0x0301, 0x0100, 0x0000, 0x05FA}}, // year 3
  };
  for (int n = 1; n <= 8; ++n) {
    std::array<int, 6> ids{1020, 1022, 1023, 1025, 1026, 1028};
    if (n == 2)
      ids = {1021, 1024, 1027, 1029, 1030, 1031};
    if (n >= 3) {
      const int b = 1032 + 6 * (n - 3);
      ids = {b, b + 1, b + 2, b + 3, b + 4, b + 5};
    }
    const int s = 126 + 4 * (n - 1);
    for (const SSetup &setup : setups) {
      SChoice choice{
          .item = 13, .id = ids[size_t(setup.column)], .how = EHow::Editor, .what = setup.itemId};
      for (int w = 0; w < 4; ++w)
        choice.words.push_back({s + w, setup.words[size_t(w)]});
      all.push_back(choice);
    }
  }
  // AUX functions (162..169) and the AUX ID-event table (234..241), from
  // their default 8100.
  const std::array<std::array<int, 4>, 8> auxIds{{{1018, 1019, 1040, 1020},
                                                  {1021, 1023, 1042, 1022},
                                                  {1024, 1026, 1043, 1025},
                                                  {1027, 1029, 1045, 1028},
                                                  {1030, 1032, 1046, 1031},
                                                  {1033, 1038, 1047, 1034},
                                                  {1036, 1041, 1048, 1035},
                                                  {1039, 1044, 1049, 1037}}};
  for (int k = 1; k <= 8; ++k) {
    const auto &ids = auxIds[size_t(k - 1)];
    const int aux = 161 + k;
    all.push_back({.item = 11, .id = ids[0], .how = EHow::Click, .words = {{aux, 0x0100}}});
    all.push_back({.item = 11,
                   .id = ids[1],
                   .how = EHow::Editor,
                   .what = 1025 + 0x7F,
                   .words = {{aux, 0xFF00}}});
    all.push_back(
        {.item = 11, .id = ids[2], .how = EHow::Editor, .what = 1032, .words = {{aux, 0x81E0}}});
    all.push_back(
        {.item = 11, .id = ids[3], .how = EHow::Editor, .what = 1030, .words = {{aux, 0x8105}}});
    const int table = 233 + k;
    all.push_back({.item = 20, .id = ids[0], .how = EHow::Click, .words = {{table, 0x0100}}});
    all.push_back({.item = 20,
                   .id = ids[1],
                   .how = EHow::Editor,
                   .what = 1025 + 0x7F,
                   .words = {{table, 0xFF00}}});
    all.push_back(
        {.item = 20, .id = ids[2], .how = EHow::Editor, .what = 1039, .words = {{table, 0x81E0}}});
    all.push_back(
        {.item = 20, .id = ids[3], .how = EHow::Editor, .what = 1028, .words = {{table, 0x8103}}});
  }
  return all;
}

// Each page's reset words and values.
struct SReset {
  int item;
  const char *name;
  QList<QPair<int, int>> words;
};

std::vector<SReset> Resets() {
  SReset timeSetup{13, "Time events setup", {}};
  for (int s = 126; s <= 154; s += 4)
    timeSetup.words << QPair<int, int>{s, 0x0001} << QPair<int, int>{s + 1, 0x0100}
                    << QPair<int, int>{s + 2, 0x0000} << QPair<int, int>{s + 3, 0x02FD};
  SReset timeEvents{12, "Time events", {}};
  for (int w = 110; w <= 124; w += 2)
    timeEvents.words << QPair<int, int>{w, 0};
  SReset aux{11, "AUX Functions", {}};
  SReset table{20, "AUX IDEvent Table", {}};
  for (int k = 0; k < 8; ++k) {
    aux.words << QPair<int, int>{162 + k, 0x8100};
    table.words << QPair<int, int>{234 + k, 0x8100};
  }
  return {{7, "Random event", {{76, 0}, {170, 0}, {172, 0}, {174, 0}, {176, 0}}},
          {14, "Relay time", {{99, 0x2222}}},
          {6, "LED", {{74, 0}}},
          timeEvents,
          timeSetup,
          aux,
          table};
}

} // namespace

class TestFieldPages : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();

  void choiceChangesExactlyItsWords_data();
  void choiceChangesExactlyItsWords();
  void loadChangesNothing_data();
  void loadChangesNothing();
  void resetWritesExactlyItsWords_data();
  void resetWritesExactlyItsWords();

  void randomFrequencyAndActive();
  void frequencyEntries_data();
  void frequencyEntries();
  void relayTimes();
  void timeSetupRecords();
  void wrongCheckSumRewritten();
  void auxWords();
  void tableWords();
  void dismissedEditorChangesNothing();

private:
  std::unique_ptr<CCommonView> Show(int item);
  template <typename T> T *Control(CCommonView *page, int id);
  void Choose(CCommonView *page, const SChoice &choice);
  std::array<quint16, 256> Image() const;

  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CScriptedPrompts> m_prompts;
};

void TestFieldPages::init() {
  m_doc = std::make_unique<CCnfDoc>();
  m_doc->NewImage();
  SetAppDoc(m_doc.get());
  m_prompts = std::make_unique<CScriptedPrompts>();
}

void TestFieldPages::cleanup() {
  m_prompts.reset();
  SetAppDoc(nullptr);
  m_doc.reset();
}

std::unique_ptr<CCommonView> TestFieldPages::Show(int item) {
  std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
  page->resize(page->Form()->size() + QSize(4, 4));
  page->show();
  if (!QTest::qWaitForWindowExposed(page.get()))
    qWarning("page not shown");
  return page;
}

template <typename T> T *TestFieldPages::Control(CCommonView *page, int id) {
  const QList<T *> found = page->Form()->findChildren<T *>(QString::number(id));
  if (found.size() != 1)
    qWarning("control %d found %d times", id, int(found.size()));
  return found.size() == 1 ? found.front() : nullptr;
}

std::array<quint16, 256> TestFieldPages::Image() const {
  std::array<quint16, 256> image{};
  for (int a = 0; a < 256; ++a)
    image[size_t(a)] = m_doc->Value(a);
  return image;
}

void TestFieldPages::Choose(CCommonView *page, const SChoice &choice) {
  switch (choice.how) {
  case EHow::Menu:
    m_prompts->AnswerMenus(CScriptedPrompts::Choose(choice.what));
    QTest::mouseClick(Control<CLabelEdit>(page, choice.id), Qt::LeftButton);
    break;
  case EHow::Editor:
    m_prompts->AnswerMenus(
        [id = choice.what](const SMenuPrompt &) { return std::optional<int>(id); });
    QTest::mouseClick(Control<CFieldEdit>(page, choice.id), Qt::LeftButton);
    break;
  case EHow::Click: {
    auto *box = Control<QCheckBox>(page, choice.id);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    break;
  }
  case EHow::Type: {
    auto *edit = Control<QLineEdit>(page, choice.id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, choice.typed);
    break;
  }
  case EHow::Slide: Control<QSlider>(page, choice.id)->setValue(choice.what); break;
  }
}

void TestFieldPages::choiceChangesExactlyItsWords_data() {
  QTest::addColumn<int>("index");
  const std::vector<SChoice> all = Choices();
  for (size_t i = 0; i < all.size(); ++i)
    QTest::addRow("page %d control %d", all[i].item, all[i].id) << int(i);
}

void TestFieldPages::choiceChangesExactlyItsWords() {
  QFETCH(int, index);
  const SChoice choice = Choices()[size_t(index)];
  auto page = Show(choice.item);
  auto expected = Image();
  for (const auto &[word, value] : choice.words)
    expected[size_t(word)] = quint16(value);
  QVERIFY(!m_doc->IsModified());
  Choose(page.get(), choice);
  QVERIFY(m_doc->IsModified());
  for (int a = 0; a < 256; ++a)
    QCOMPARE(m_doc->Entry(a), CCnfDoc::FormatWord(expected[size_t(a)]));
  // The page shows what it stored.
  const QString differs = PageShowsTexts(*page, choice.item, *m_doc);
  QVERIFY2(differs.isEmpty() || choice.how == EHow::Editor, qPrintable(differs));
}

void TestFieldPages::loadChangesNothing_data() {
  QTest::addColumn<int>("item");
  for (const SReset &reset : Resets())
    QTest::newRow(reset.name) << reset.item;
}

void TestFieldPages::loadChangesNothing() {
  QFETCH(int, item);
  for (int a = 0; a < 256; ++a)
    m_doc->SetValue(a, quint16(0x1111 * (a % 15) + 37 * a));
  m_doc->SetModified(false);
  const auto before = Image();
  auto page = Show(item);
  page->OnUpdate();
  QVERIFY(Image() == before);
  QVERIFY(!m_doc->IsModified());
}

void TestFieldPages::resetWritesExactlyItsWords_data() { loadChangesNothing_data(); }

void TestFieldPages::resetWritesExactlyItsWords() {
  QFETCH(int, item);
  for (int a = 0; a < 256; ++a)
    m_doc->SetValue(a, 0xFFFF);
  m_doc->SetModified(false);
  auto page = Show(item);
  auto expected = Image();
  for (const SReset &reset : Resets())
    if (reset.item == item)
      for (const auto &[word, value] : reset.words)
        expected[size_t(word)] = quint16(value);
  page->ResetToDefaults();
  QVERIFY(m_doc->IsModified());
  QVERIFY(Image() == expected);
  const QString differs = PageShowsTexts(*page, item, *m_doc);
  QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestFieldPages::randomFrequencyAndActive() {
  auto page = Show(7);
  Choose(page.get(), {.item = 7, .id = 1219, .how = EHow::Type, .typed = "128"});
  Choose(page.get(), {.item = 7, .id = 1221, .how = EHow::Click});
  Choose(page.get(), {.item = 7, .id = 1223, .how = EHow::Click});
  QCOMPARE(m_doc->Entry(76), QStringLiteral("8005"));
  QCOMPARE(Control<QLabel>(page.get(), 1459)->text(), QStringLiteral("50.2%"));
  QCOMPARE(Control<QSlider>(page.get(), 1067)->value(), 128);
  // The slider: every movement stores; the field and the percentage follow.
  auto *slider = Control<QSlider>(page.get(), 1067);
  QCOMPARE(slider->tickInterval(), 20);
  QCOMPARE(slider->pageStep(), 20);
  QCOMPARE(slider->maximum(), 255);
  slider->setValue(51);
  QCOMPARE(Control<QLineEdit>(page.get(), 1219)->text(), QStringLiteral("51"));
  QCOMPARE(Control<QLabel>(page.get(), 1459)->text(), QStringLiteral("20.0%"));
  QCOMPARE(m_doc->Entry(76), QStringLiteral("3305"));
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_PageUp);
  QCOMPARE(m_doc->Entry(76), QStringLiteral("4705"));
  QTest::keyClick(slider, Qt::Key_End);
  QCOMPARE(m_doc->Entry(76), QStringLiteral("FF05"));
  QCOMPARE(Control<QLabel>(page.get(), 1459)->text(), QStringLiteral("100.0%"));
}

void TestFieldPages::frequencyEntries_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("selected");
  QTest::addColumn<int>("frequency");
  QTest::newRow("300") << "300"
                       << "255" << true << 255;
  QTest::newRow("255") << "255"
                       << "255" << false << 255;
  QTest::newRow("letters refused") << "12ab"
                                   << "12" << false << 12;
  QTest::newRow("0") << "0"
                     << "0" << false << 0;
}

void TestFieldPages::frequencyEntries() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(bool, selected);
  QFETCH(int, frequency);
  m_doc->SetValue(76, 0x4003);
  auto page = Show(7);
  auto *edit = Control<QLineEdit>(page.get(), 1219);
  Choose(page.get(), {.item = 7, .id = 1219, .how = EHow::Type, .typed = typed});
  QCOMPARE(edit->text(), shown);
  QCOMPARE(edit->hasSelectedText() && edit->selectedText() == shown, selected);
  QCOMPARE(Control<QSlider>(page.get(), 1067)->value(), frequency);
  QCOMPARE(m_doc->Value(76), quint16(frequency << 8 | 3));
  // Deleting the text sets "0", selected so the next digit replaces it.
  QTest::keyClick(edit, Qt::Key_End);
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(edit, Qt::Key_Backspace);
  QCOMPARE(edit->text(), QStringLiteral("0"));
  QCOMPARE(edit->selectedText(), QStringLiteral("0"));
  QCOMPARE(Control<QSlider>(page.get(), 1067)->value(), 0);
  QCOMPARE(m_doc->Entry(76), QStringLiteral("0003"));
  QTest::keyClicks(edit, QStringLiteral("7"));
  QCOMPARE(edit->text(), QStringLiteral("7"));
  // A pasted text without a number counts as empty.
  edit->selectAll();
  edit->insert(QStringLiteral("x"));
  edit->setText(QStringLiteral("abc"));
  QCOMPARE(edit->text(), QStringLiteral("0"));
  QCOMPARE(m_doc->Entry(76), QStringLiteral("0003"));
}

void TestFieldPages::relayTimes() {
  m_doc->SetValue(99, 0xFFFF);
  auto page = Show(14);
  for (int id : {1019, 1023, 1024, 1025}) {
    QCOMPARE(Control<QLineEdit>(page.get(), id)->text(), QStringLiteral("128"));
    QVERIFY(Control<QLineEdit>(page.get(), id)->alignment() & Qt::AlignHCenter);
  }
  QVERIFY(!m_doc->IsModified());
  const std::pair<int, int> times[] = {{1019, 32822}, {1023, 32825}, {1024, 32829}, {1025, 32824}};
  for (const auto &[id, itemId] : times)
    Choose(page.get(), {.item = 14, .id = id, .how = EHow::Editor, .what = itemId});
  QCOMPARE(m_doc->Entry(99), QStringLiteral("2730"));
  page->ResetToDefaults();
  QCOMPARE(m_doc->Entry(99), QStringLiteral("2222"));
  QCOMPARE(Control<QLineEdit>(page.get(), 1019)->text(), QStringLiteral("4"));
}

void TestFieldPages::timeSetupRecords() {
  auto page = Show(13);
  // Every field of TS1 "Any", then TS2 at 07:30 on a Monday, then TS3 on
  // 24 December of year 3 at 18:45.
  for (const auto &[id, itemId] : std::vector<std::pair<int, int>>{
           {1020, 1049}, {1022, 1085}, {1023, 1032}, {1025, 1057}, {1026, 1037}, {1028, 1035}})
    Choose(page.get(), {.item = 13, .id = id, .how = EHow::Editor, .what = itemId});
  for (const auto &[id, itemId] : std::vector<std::pair<int, int>>{
           {1021, 1032}, {1024, 1055}, {1027, 1026}, {1029, 1057}, {1030, 1037}, {1031, 1035}})
    Choose(page.get(), {.item = 13, .id = id, .how = EHow::Editor, .what = itemId});
  for (const auto &[id, itemId] : std::vector<std::pair<int, int>>{
           {1032, 1043}, {1033, 1070}, {1034, 1032}, {1035, 1049}, {1036, 1036}, {1037, 1028}})
    Choose(page.get(), {.item = 13, .id = id, .how = EHow::Editor, .what = itemId});
  const QStringList expected{"A5A5", "A5A5", "A5A5", "DE21", "A5A5", "A507",
                             "1E01", "15EA", "030C", "1812", "2DA5", "0BF4"};
  for (int w = 0; w < 12; ++w)
    QCOMPARE(m_doc->Entry(126 + w), expected[w]);
  // The hour chosen shows "07"; loaded again, 7.
  QCOMPARE(Control<QLineEdit>(page.get(), 1021)->text(), QStringLiteral("07"));
  page->OnUpdate();
  QCOMPARE(Control<QLineEdit>(page.get(), 1021)->text(), QStringLiteral("7"));
  QCOMPARE(Control<QLineEdit>(page.get(), 1027)->text(), QStringLiteral("Monday"));
}

void TestFieldPages::wrongCheckSumRewritten() {
  m_doc->SetValue(157, 0x1234);
  m_doc->SetModified(false);
  auto page = Show(13);
  QVERIFY(!m_doc->IsModified());
  QCOMPARE(m_doc->Entry(157), QStringLiteral("1234"));
  // The minute of TS8, whose fields are 1062 to 1067.
  Choose(page.get(), {.item = 13, .id = 1063, .how = EHow::Editor, .what = 1025});
  QCOMPARE(m_doc->Entry(157), QStringLiteral("02FD"));
}

void TestFieldPages::auxWords() {
  m_doc->SetValue(163, 0x8118);
  auto page = Show(11);
  // The IDEvent column is part of the page but hidden; its bits stay.
  QVERIFY(!Control<QLineEdit>(page.get(), 1468)->isVisibleTo(page->Form()));
  QCOMPARE(Control<QLineEdit>(page.get(), 1468)->text(), QStringLiteral("4"));
  Choose(page.get(), {.item = 11, .id = 1022, .how = EHow::Editor, .what = 1032});
  QCOMPARE(m_doc->Entry(163), QStringLiteral("811F"));
  Choose(page.get(), {.item = 11, .id = 1021, .how = EHow::Click});
  Choose(page.get(), {.item = 11, .id = 1023, .how = EHow::Editor, .what = 1025 + 0x7F});
  Choose(page.get(), {.item = 11, .id = 1042, .how = EHow::Editor, .what = 1032});
  Choose(page.get(), {.item = 11, .id = 1022, .how = EHow::Editor, .what = 1030});
  QCOMPARE(m_doc->Entry(163), QStringLiteral("7FFD"));
  Choose(page.get(), {.item = 11, .id = 1018, .how = EHow::Click});
  Choose(page.get(), {.item = 11, .id = 1019, .how = EHow::Editor, .what = 1025 + 0x12});
  Choose(page.get(), {.item = 11, .id = 1040, .how = EHow::Editor, .what = 1028});
  Choose(page.get(), {.item = 11, .id = 1020, .how = EHow::Editor, .what = 1032});
  QCOMPARE(m_doc->Entry(162), QStringLiteral("1267"));
  // The Active box clear again: bit 15 set.
  Choose(page.get(), {.item = 11, .id = 1018, .how = EHow::Click});
  QCOMPARE(m_doc->Entry(162), QStringLiteral("9267"));
}

void TestFieldPages::tableWords() {
  // A stored event code 15, which no menu offers, shows as 15 and stays.
  m_doc->SetValue(236, 0x81F0);
  auto page = Show(20);
  QCOMPARE(Control<QLineEdit>(page.get(), 1043)->text(), QStringLiteral("15"));
  Choose(page.get(), {.item = 20, .id = 1024, .how = EHow::Click});
  QCOMPARE(m_doc->Entry(236), QStringLiteral("01F0"));
  const std::pair<int, int> first[] = {{1019, 1025 + 0x20}, {1040, 1039}, {1020, 1027}};
  Choose(page.get(), {.item = 20, .id = 1018, .how = EHow::Click});
  for (const auto &[id, itemId] : first)
    Choose(page.get(), {.item = 20, .id = id, .how = EHow::Editor, .what = itemId});
  QCOMPARE(m_doc->Entry(234), QStringLiteral("20E2"));
  const std::pair<int, int> second[] = {{1023, 1025 + 0x7F}, {1042, 1034}, {1022, 1028}};
  Choose(page.get(), {.item = 20, .id = 1021, .how = EHow::Click});
  for (const auto &[id, itemId] : second)
    Choose(page.get(), {.item = 20, .id = id, .how = EHow::Editor, .what = itemId});
  QCOMPARE(m_doc->Entry(235), QStringLiteral("7F93"));
}

void TestFieldPages::dismissedEditorChangesNothing() {
  auto page = Show(11);
  const auto before = Image();
  m_prompts->AnswerMenus([](const SMenuPrompt &) { return std::optional<int>(); });
  QTest::mouseClick(Control<CFieldEdit>(page.get(), 1019), Qt::LeftButton);
  // The heading "Addr" sets nothing either.
  m_prompts->AnswerMenus([](const SMenuPrompt &) { return std::optional<int>(0); });
  QTest::mouseClick(Control<CFieldEdit>(page.get(), 1019), Qt::LeftButton);
  QCOMPARE(Control<QLineEdit>(page.get(), 1019)->text(), QStringLiteral("01"));
  QVERIFY(Image() == before);
  QVERIFY(!m_doc->IsModified());
}

TCX_TEST_MAIN(TestFieldPages)
#include "tst_fieldpages.moc"
