/*
 * Drives seven page types through their real widgets and checks which of the document's 256 words
 * change. Expected results come from field-choices.txt, which is parsed once; its choices and
 * resets become the data rows of two table-driven tests, and the remaining tests use fixed words
 * worked out by hand. A test opens a page with Show(), operates a control through Choose() and
 * compares the document, which the page reaches as the application document. init() therefore has
 * to install a fresh document and scripted menu answers before a page is created, and a page has
 * to be gone before cleanup() frees them.
 */
#include "PageWidgetTexts.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "cells/CColumnMenu.h"
#include "cells/CFieldEdit.h"
#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"
#include "rules/PageList.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSlider>

#include <map>

// The random event, relay time, LED, time events, time events setup, AUX
// functions and AUX ID-event table pages against field-choices.txt, which
// describes them apart from the program's page list. Every choice goes
// through the real widget: a menu item, a click, typing or the slider.

namespace {

// The way decides which class Choose() looks up: Menu needs a CLabelEdit, Editor a CFieldEdit,
// Click a QCheckBox, Type a QLineEdit and Slide a QSlider. A wrong way in the table therefore
// finds no control.
enum class EHow { Menu, Editor, Click, Type, Slide };

// One choice on a page of a new configuration and the words it leaves.
struct SChoice {
  int item;
  int id;
  EHow how;
  int what = 0; // menu command, editor item id, or slider value
  // Used by EHow::Type alone; the table writes "-" where nothing is typed.
  QString typed = {};
  // Word address and the whole 16-bit value expected there afterwards, not just the bits of the
  // control. Words left out here must keep their value.
  QList<QPair<int, int>> words = {};
};

// Each page's reset words and values.
struct SReset {
  int item;
  QList<QPair<int, int>> words;
};

// Both lists keep the order of the file; a row of the choice test refers to its choice by the
// index in this order.
struct SExpected {
  std::vector<SChoice> choices;
  std::vector<SReset> resets;
};

// Turns pairs such as "76=8005" into {76, 0x8005}: the address is decimal, the value hexadecimal
// without a prefix. A pair must contain '=', as both parts are read unconditionally.
QList<QPair<int, int>> Words(const QList<QByteArray> &pairs) {
  QList<QPair<int, int>> words;
  for (const QByteArray &pair : pairs) {
    const QList<QByteArray> parts = pair.split('=');
    words.append({parts[0].toInt(), parts[1].toInt(nullptr, 16)});
  }
  return words;
}

// Reads one record per line, skipping blank lines and those starting with '#'. A line starting
// with "reset" holds the page item and then pairs; any other line holds item, control id, way,
// number and typed text in columns 1 to 5, then pairs. An unreadable file ends the program,
// because an empty table would leave the data-driven tests without rows.
SExpected ReadExpected() {
  QFile file(QStringLiteral(TCX_SOURCE_DIR "/tests/pages/field-choices.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    qFatal("field-choices.txt not readable");
  const std::map<QByteArray, EHow> hows{{"menu", EHow::Menu},
                                        {"editor", EHow::Editor},
                                        {"click", EHow::Click},
                                        {"type", EHow::Type},
                                        {"slide", EHow::Slide}};
  SExpected expected;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    // Columns are separated by exactly one space: split() keeps empty parts, so a second space
    // would shift the columns after it.
    const QList<QByteArray> words = line.split(' ');
    if (words[0] == "reset") {
      expected.resets.push_back({.item = words[1].toInt(), .words = Words(words.mid(2))});
      continue;
    }
    // An unknown way makes at() throw instead of being taken for some other one.
    expected.choices.push_back(
        {.item = words[1].toInt(),
         .id = words[2].toInt(),
         .how = hows.at(words[3]),
         .what = words[4].toInt(),
         .typed = words[5] == "-" ? QString() : QString::fromLatin1(words[5]),
         .words = Words(words.mid(6))});
  }
  return expected;
}

// The static local is filled on first use and then stays unchanged, so an index handed out by a
// _data() function still names the same choice when the row runs.
const SExpected &Expected() {
  static const SExpected expected = ReadExpected();
  return expected;
}

const std::vector<SChoice> &Choices() { return Expected().choices; }

// The pages that the event page battery's table describes.
QList<int> EventBatteryPages() {
  // A file that cannot be opened gives an empty list; everyPageIsDescribed() then fails for the
  // pages that rely on it.
  QFile file(QStringLiteral(TCX_SOURCE_DIR "/tests/pages/event-pages.txt"));
  QList<int> items;
  if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    while (!file.atEnd())
      if (const QByteArray line = file.readLine(); line.startsWith("page "))
        items.append(line.split(' ')[1].toInt());
  return items;
}
const std::vector<SReset> &Resets() { return Expected().resets; }

} // namespace

class TestFieldPages : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();

  void everyPageIsDescribed();
  void choiceChangesExactlyItsWords_data();
  void choiceChangesExactlyItsWords();
  void resetWritesExactlyItsWords_data();
  void resetWritesExactlyItsWords();

  void randomFrequencyAndActive();
  void frequencyEntries_data();
  void frequencyEntries();
  void relayTimes();
  void chosenTimesShowAsChosen();
  void auxWords();
  void tableWords();
  void dismissedEditorChangesNothing();

private:
  std::unique_ptr<CCommonView> Show(int item);
  template <typename T> T *Control(CCommonView *page, int id);
  void Choose(CCommonView *page, const SChoice &choice);
  std::array<quint16, 256> Image() const;

  // Owned here, while the application document is a plain pointer to it. It is replaced for each
  // test function and each data row, so no row sees the changes of another.
  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CScriptedPrompts> m_prompts;
};

// QtTest calls this before each test function and each data row. The document gets its new image
// before it becomes the application document, so a page never meets an unfilled one.
void TestFieldPages::init() {
  m_doc = std::make_unique<CCnfDoc>();
  m_doc->NewImage();
  SetAppDoc(m_doc.get());
  m_prompts = std::make_unique<CScriptedPrompts>();
}

// The application document is cleared before the document is freed, so the global pointer never
// dangles.
void TestFieldPages::cleanup() {
  m_prompts.reset();
  SetAppDoc(nullptr);
  m_doc.reset();
}

// The page has no parent, so the caller owns it and must let it go before cleanup() runs; a local
// variable in the test does that. The form keeps its own size inside a page 4 pixels larger each
// way.
std::unique_ptr<CCommonView> TestFieldPages::Show(int item) {
  std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
  page->resize(page->Form()->size() + QSize(4, 4));
  page->show();
  if (!QTest::qWaitForWindowExposed(page.get()))
    qWarning("page not shown");
  return page;
}

// Controls carry their decimal id as object name. Subclasses of T match too, so a CFieldEdit is
// also found as a QLineEdit, which the tests use to read its text. Unless exactly one control
// matches, the result is null after a warning, and callers use it without a check, so the id must
// be on the page.
template <typename T> T *TestFieldPages::Control(CCommonView *page, int id) {
  const QList<T *> found = page->Form()->findChildren<T *>(QString::number(id));
  if (found.size() != 1)
    qWarning("control %d found %d times", id, int(found.size()));
  return found.size() == 1 ? found.front() : nullptr;
}

// Returns a copy, so a test can keep the state before an action and compare it with the state
// after.
std::array<quint16, 256> TestFieldPages::Image() const {
  std::array<quint16, 256> image{};
  for (int a = 0; a < 256; ++a)
    image[size_t(a)] = m_doc->Value(a);
  return image;
}

// Performs one choice the way a user would. For menus the answer is set before the click, because
// the click itself opens the menu and asks for it.
void TestFieldPages::Choose(CCommonView *page, const SChoice &choice) {
  switch (choice.how) {
  case EHow::Menu:
    m_prompts->AnswerMenus(CScriptedPrompts::Choose(choice.what));
    QTest::mouseClick(Control<CLabelEdit>(page, choice.id), Qt::LeftButton);
    break;
  case EHow::Editor:
    // The id is captured by value, so the answer does not depend on a choice that may be a
    // temporary of the caller.
    m_prompts->AnswerMenus(
        [id = choice.what](const SMenuPrompt &) { return std::optional<int>(id); });
    QTest::mouseClick(Control<CFieldEdit>(page, choice.id), Qt::LeftButton);
    break;
  case EHow::Click: {
    auto *box = Control<QCheckBox>(page, choice.id);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    break;
  }
  // Selecting the old text first makes the typing replace it. The keys arrive one at a time, so
  // "128" passes through 1 and 12, and the page handles those values as well.
  case EHow::Type: {
    auto *edit = Control<QLineEdit>(page, choice.id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, choice.typed);
    break;
  }
  // QSlider signals a change only when the value differs, so a choice equal to the value already
  // shown would store nothing.
  case EHow::Slide: Control<QSlider>(page, choice.id)->setValue(choice.what); break;
  }
}

void TestFieldPages::everyPageIsDescribed() {
  // Each page of the list is described here, or its event rows are plain ones
  // and the event page battery's table (event-pages.txt) describes it; here
  // every shown field and every slider of a page has a choice.
  for (const SPageDef &page : PageList()) {
    if (page.item == kNoPage)
      continue;
    const bool described = std::any_of(Resets().begin(), Resets().end(),
                                       [&](const SReset &r) { return r.item == page.item; });
    // Looks at the last rows of the page, as many as the event layout has row positions; earlier
    // rows may have other fields. A page without an event layout never counts as plain.
    const bool plainRows =
        page.eventLayout &&
        std::all_of(page.rows.end() - qsizetype(page.eventLayout->rowY.size()), page.rows.end(),
                    [](const SPageRow &row) { return row.fields.size() == kEventColumnCount; });
    QVERIFY2(described || (plainRows && EventBatteryPages().contains(page.item)), page.key);
    if (!described)
      continue;
    const auto chosen = [&](int id) {
      return std::any_of(Choices().begin(), Choices().end(),
                         [&](const SChoice &c) { return c.item == page.item && c.id == id; });
    };
    for (const SPageRow &row : page.rows) {
      for (const SPageField &field : row.fields) {
        // Hidden fields are exempt, since a user cannot operate them. Sliders are views of a field
        // under their own id, so they need a choice besides the one for the field.
        QVERIFY2(field.hidden || chosen(field.id), qPrintable(QString::number(field.id)));
        for (const SFieldView &view : field.views)
          QVERIFY2(view.kind != EFieldView::Slider || chosen(view.id),
                   qPrintable(QString::number(view.id)));
      }
    }
  }
}

// Walks the page list first, so rows come out grouped by page in its order. The row carries an
// index instead of the choice, which keeps the column a plain int.
void TestFieldPages::choiceChangesExactlyItsWords_data() {
  QTest::addColumn<int>("index");
  const std::vector<SChoice> &all = Choices();
  for (const SPageDef &page : PageList())
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].item == page.item && page.item != kNoPage)
        QTest::addRow("%s control %d", page.key, all[i].id) << int(i);
}

// The expected image is the one after opening the page with the listed words replaced, so a stray
// write to any other word fails the comparison. The check of the modified flag before the choice
// proves that opening a page stores nothing.
void TestFieldPages::choiceChangesExactlyItsWords() {
  QFETCH(int, index);
  const SChoice &choice = Choices()[size_t(index)];
  auto page = Show(choice.item);
  auto expected = Image();
  for (const auto &[word, value] : choice.words)
    expected[size_t(word)] = quint16(value);
  QVERIFY(!m_doc->IsModified());
  Choose(page.get(), choice);
  QVERIFY(m_doc->IsModified());
  // Comparing word by word as text makes a failure print the two differing words, which a
  // comparison of whole arrays would not.
  for (int a = 0; a < 256; ++a)
    QCOMPARE(m_doc->Entry(a), CCnfDoc::FormatWord(expected[size_t(a)]));
  // The page shows what it stored.
  const QString differs = PageShowsTexts(*page, choice.item, *m_doc);
  // Editor choices are exempt because a field may keep the text of the chosen item: an hour picked
  // as "07" shows as "7" only after the page loads it again. chosenTimesShowAsChosen() covers that
  // difference.
  QVERIFY2(differs.isEmpty() || choice.how == EHow::Editor, qPrintable(differs));
}

void TestFieldPages::resetWritesExactlyItsWords_data() {
  QTest::addColumn<int>("item");
  for (const SPageDef &page : PageList())
    for (const SReset &reset : Resets())
      if (reset.item == page.item && page.item != kNoPage)
        QTest::newRow(page.key) << reset.item;
}

// All words start as FFFF, so a reset that skips one of its words leaves FFFF there and one that
// writes too much replaces it elsewhere. The modified flag is cleared after the filling, so that
// it reports the reset alone.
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

// Word 76 holds the frequency in its high byte and the active boxes in its low byte. Typing 128
// gives 80, and the two boxes set bits 0 and 2, hence 8005. The percentage is taken of 255: 128 /
// 255 is 50.2% and 51 / 255 is 20.0%.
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
  // One page step adds 20: 51 becomes 71, which is hex 47, while the low byte 05 stays.
  QTest::keyClick(slider, Qt::Key_PageUp);
  QCOMPARE(m_doc->Entry(76), QStringLiteral("4705"));
  QTest::keyClick(slider, Qt::Key_End);
  QCOMPARE(m_doc->Entry(76), QStringLiteral("FF05"));
  QCOMPARE(Control<QLabel>(page.get(), 1459)->text(), QStringLiteral("100.0%"));
}

// The "selected" column tells whether the page replaced the typed text: 300 is cut to 255 and left
// selected, whereas a typed 255 is accepted as it is and stays unselected.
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
  // Starts at frequency 64 with the two lowest bits set. Those bits must survive every entry, so
  // typing 12 has to end in 0C03.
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
  // Four presses exceed the longest text of three digits. The surplus ones delete the selected
  // "0", which must come back each time instead of leaving the field empty.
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
  // setText() is not checked by a QLineEdit validator, so letters can reach the field this way and
  // the page itself has to turn them into 0.
  edit->setText(QStringLiteral("abc"));
  QCOMPARE(edit->text(), QStringLiteral("0"));
  QCOMPARE(m_doc->Entry(76), QStringLiteral("0003"));
}

// Word 99 holds one hex digit per relay, the lowest for control 1019. Digit n stands for 2^n
// seconds and is picked by menu item 32822 + n, so the digits 0, 3, 7 and 2 read 2730. A stored F
// shows as 128 and is not rewritten by opening the page.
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

// Record 2 starts at word 126 + 4 = 130, so word 131 is its second word, with the hour in the low
// byte. Item ids here are 1025 plus the number: 1032 picks hour 7 and 1055 minute 30.
void TestFieldPages::chosenTimesShowAsChosen() {
  // The record rules are the page texts' (timeSetupRecords there); here what
  // the editors show. TS2 at 07:30 on a Monday.
  auto page = Show(13);
  for (const auto &[id, itemId] : std::vector<std::pair<int, int>>{
           {1021, 1032}, {1024, 1055}, {1027, 1026}, {1029, 1057}, {1030, 1037}, {1031, 1035}})
    Choose(page.get(), {.item = 13, .id = id, .how = EHow::Editor, .what = itemId});
  QCOMPARE(m_doc->Entry(131), QStringLiteral("A507"));
  // The hour chosen shows "07"; loaded again, 7.
  QCOMPARE(Control<QLineEdit>(page.get(), 1021)->text(), QStringLiteral("07"));
  page->OnUpdate();
  QCOMPARE(Control<QLineEdit>(page.get(), 1021)->text(), QStringLiteral("7"));
  QCOMPARE(Control<QLineEdit>(page.get(), 1027)->text(), QStringLiteral("Monday"));
}

// A device word has bit 15 clear when active, the address in bits 14 to 8 and three fields in bits
// 7 to 5, 4 to 3 and 2 to 0. The hidden column shows bits 4 to 3 plus one, so 8118 shows 4. Menu
// items are 1025 plus the value: address 7F with 7, the kept 3 and 5 gives 7FFD.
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

// An ID-event word has bit 15 clear when active, the address in bits 14 to 8, the event code in
// bits 7 to 4 and a last field in the lowest digit. Address 20 with code 14 (1039 - 1025) and
// value 2 gives 20E2; address 7F with 9 and 3 gives 7F93.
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

// An empty answer closes the menu without a choice, while 0 is an answer that matches no value.
// The image and the modified flag are both checked, as storing the old value again would show in
// the flag alone.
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
