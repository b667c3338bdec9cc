/*
 * Drives the program's pages one at a time, each in its own window, and checks what they do to the
 * 256 image words. Show creates and activates a page, Control finds its cells by number, and
 * m_chosenCommand decides what a pop-up menu answers. The plain event pages run data-driven
 * against tables read from event-pages.txt, with m_before as the record of what the image should
 * hold. Special rows, the door times and the direct command buttons have tests of their own. init
 * sets up document and prompts anew for each test, and cleanup unregisters them.
 */
#include "TestMain.h"

#include "ScriptedPrompts.h"
#include "ScriptedTerminal.h"
#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "link/DirectCommand.h"
#include "pages/CCommonView.h"
#include "pages/CDirectCommandPage.h"
#include "pages/CFieldPage.h"
#include "pages/CTitlePageLabel.h"
#include "pages/PageFactory.h"
#include "pages/PageMessages.h"
#include "rules/PageList.h"

#include "resources/Strings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The event pages as the configuration describes them (event-pages.txt),
// apart from the program's page list so that a slip in either shows.
struct SExpectedRow {
  // Image word of the row; the ids after it follow the column order of kFields.
  int word;
  std::array<int, 7> ids;
};
struct SExpectedPage {
  int item;
  QByteArray name;
  int titleId;
  std::vector<SExpectedRow> rows;
  // Words that a reset must set to zero; the rest of the image has to keep its value.
  std::vector<int> resetWords;
};

// Understands three kinds of line: "page" with item, title id and name, "reset" with word numbers,
// and a row of one word number and seven ids. Blank lines and those starting with # are skipped.
// Rows and reset words go to the page read last, so a page line has to come before them.
std::vector<SExpectedPage> ReadExpectedPages() {
  QFile file(QStringLiteral(TCX_SOURCE_DIR "/tests/pages/event-pages.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    qFatal("event-pages.txt not readable");
  std::vector<SExpectedPage> pages;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    // The split is at single blanks: a doubled blank yields an empty entry, which toInt turns into
    // 0, so numbers need exactly one blank between them.
    QList<QByteArray> words = line.split(' ');
    if (words.front() == "page") {
      // The name may contain blanks, so it takes the rest of the line after the two numbers.
      pages.push_back({.item = words[1].toInt(),
                       .name = words.mid(3).join(' '),
                       .titleId = words[2].toInt(),
                       .rows = {},
                       .resetWords = {}});
    } else if (words.front() == "reset") {
      for (const QByteArray &word : words.mid(1))
        pages.back().resetWords.push_back(word.toInt());
    } else {
      SExpectedRow row{.word = words[0].toInt(), .ids = {}};
      // A row line needs eight numbers, as this loop reads words[1] to words[7].
      for (size_t c = 0; c < row.ids.size(); ++c)
        row.ids[c] = words[qsizetype(c) + 1].toInt();
      pages.back().rows.push_back(row);
    }
  }
  return pages;
}

const std::vector<SExpectedPage> &ExpectedPages() {
  // Read once on first use and constant afterwards, so references into the list stay valid.
  static const std::vector<SExpectedPage> pages = ReadExpectedPages();
  return pages;
}

// Where each column's code lies in the event row word.
struct SField {
  int shift;
  int width;
};
// Together the fields cover 0x37FF; bits 11, 14 and 15 belong to no cell. In 0x050B, for example,
// column 0 has code 3, columns 1 and 2 have code 2, the check box is set and the rest is 0.
constexpr SField kFields[7] = {{0, 2}, {9, 2}, {2, 2}, {12, 2}, {4, 2}, {6, 2}, {8, 1}};

// Menu commands of codes 0..3: relay actions, relay 1 and relay 2 conditions.
int MenuCommand(int column, int code) {
  if (column == 1)
    return 32774 + code;
  if (column == 3)
    return 32778 + code;
  return 32782 + code;
}

// An unknown item ends the program through qFatal, so callers get a valid entry and need no check.
const SExpectedPage &Expected(int item) {
  for (const SExpectedPage &page : ExpectedPages())
    if (page.item == item)
      return page;
  qFatal("page %d is not in event-pages.txt", item);
}

} // namespace

class TestPages : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();

  void loadChangesNothing_data();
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
  // The image as FillImage left it; everyCellStoresItsField carries each confirmed store over into
  // it.
  std::array<quint16, 256> m_before{};
  int m_chosenCommand = -1; // what the next pop-up menu answers; -1 dismisses
  // Pop-up menus asked for since init, so that a test can tell a dismissed menu from one that did
  // not open.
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
  // m_chosenCommand is read when a menu opens, so a test can change it between clicks without
  // installing a new answer.
  m_prompts->AnswerMenus([this](const SMenuPrompt &menu) -> std::optional<int> {
    ++m_menus;
    return CScriptedPrompts::Choose(m_chosenCommand)(menu);
  });
}

void TestPages::cleanup() {
  m_prompts.reset();
  // A test's terminal lives on its own stack, so the pointer must not be carried into the next
  // test. directCommandTestWithoutComponent needs it to be null.
  SetAppComm(nullptr);
  SetAppDoc(nullptr);
  m_doc.reset();
}

std::unique_ptr<CCommonView> TestPages::Show(int item) {
  // Without a parent the page is a top-level window, which can be activated as focus and key
  // events require, and the returned pointer owns it.
  std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
  page->resize(page->Form()->size() + QSize(4, 4));
  page->show();
  page->activateWindow();
  // QVERIFY returns without a value and does not fit a function with a result, so a failure here
  // is reported as a warning.
  if (!QTest::qWaitForWindowActive(page.get()))
    qWarning("page window not active");
  return page;
}

void TestPages::FillImage() {
  // Word 16 gets 0x1111 * 1 + 16 = 0x1121 and word 17 gets 0x2233. The sums stay below 0xEEEE +
  // 256, so none overflows 16 bits.
  for (int a = 0; a < 256; ++a)
    m_doc->SetValue(a, quint16(0x1111 * (a % 15) + a));
  // A store drops bits 11, 14 and 15 of an event row. With them cleared up front, a stored word
  // can be predicted from m_before by replacing one field.
  for (const SExpectedPage &page : ExpectedPages())
    for (const SExpectedRow &row : page.rows)
      m_doc->SetValue(row.word, m_doc->Value(row.word) & 0x37FF);
  // Door times 8, 6, 4 and 2, with door 1 in the lowest four bits.
  m_doc->SetValue(98, 0x2468);
  m_doc->SetModified(false);
  for (int a = 0; a < 256; ++a)
    m_before[size_t(a)] = m_doc->Value(a);
}

// A missing or doubled number gives null, and the count in the warning tells the two cases apart.
template <typename T> T *TestPages::Control(CCommonView *page, int id) {
  const QList<T *> found = page->Form()->findChildren<T *>(QString::number(id));
  if (found.size() != 1)
    qWarning("control %d found %d times", id, int(found.size()));
  return found.size() == 1 ? found.front() : nullptr;
}

void TestPages::EventPages() {
  QTest::addColumn<int>("item");
  // The pages of the list whose rows are all plain event rows; the random
  // event and time events pages, whose rows differ, have their own battery.
  for (const SPageDef &page : PageList())
    if (std::any_of(ExpectedPages().begin(), ExpectedPages().end(),
                    [&](const SExpectedPage &expected) { return expected.item == page.item; }))
      QTest::newRow(page.key) << page.item;
}

void TestPages::loadChangesNothing_data() {
  QTest::addColumn<int>("item");
  for (const SPageDef &page : PageList())
    if (page.item != kNoPage)
      QTest::newRow(page.key) << page.item;
}

void TestPages::loadChangesNothing() {
  // Every page of the list, over a varied image.
  QFETCH(int, item);
  FillImage();
  // Bits that no cell shows must survive a load, too.
  const auto expected =
      std::find_if(ExpectedPages().begin(), ExpectedPages().end(),
                   [item](const SExpectedPage &page) { return page.item == item; });
  // 0xC800 is the complement of 0x37FF. These words change after FillImage cleared the flag, so
  // the last check of the test also requires that SetValue alone leaves the flag down.
  if (expected != ExpectedPages().end())
    for (const SExpectedRow &row : expected->rows)
      m_doc->SetValue(row.word, m_doc->Value(row.word) | 0xC800);
  // Taken after the extra bits went in; m_before is too old for this comparison.
  const QStringList image = [this] {
    QStringList all;
    for (int a = 0; a < 256; ++a)
      all << m_doc->Entry(a);
    return all;
  }();
  auto page = Show(item);
  // For a page that event-pages.txt does not list, the title id comes from the program's own page
  // list.
  QCOMPARE(page->TitleId(),
           expected != ExpectedPages().end() ? expected->titleId : PageDef(item)->titleId);
  // CreatePage returns the page loaded, so this is a second load over controls already filled, and
  // it must not count as an edit either.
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
      // Column 3, with shift 12 and width 2, gives 3 << 12 = 0x3000.
      const quint16 mask = quint16(((1 << field.width) - 1) << field.shift);
      // Checks the whole image after one action: the row's word must be the former one with this
      // field replaced by the code, and the other words must be as before. Then the new word goes
      // into m_before and the flag is cleared, so the next action is judged on top of this one and
      // has to raise the flag itself.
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
      // The two condition columns are of the CYellowEdit kind, the action columns are not.
      QCOMPARE(qobject_cast<CYellowEdit *>(cell) != nullptr, column == 1 || column == 3);
      // A menu choice with either button, then the arrow keys.
      const int chosen = (old + 2) % 4;
      m_chosenCommand = MenuCommand(column, chosen);
      // Odd columns get the right button and even ones the left, so each row tries both.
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
  // 0x37FF puts each field of an event row at its highest code with the unused bits clear, so a
  // word that the reset misses stands out against 0000.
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
  // The cells are read without another load, so the reset has to refresh the page itself.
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
  // Items 255 and -1 both lead to the same empty view.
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
  // Code 3 in the low two bits of word 10 shows as "On" in cell 1039, which proves that the
  // factory loaded the page.
  m_doc->SetValue(10, 0x0003);
  for (const auto &[item, name] : pages) {
    std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
    QCOMPARE(page->ClassName(), QLatin1StringView(name));
    if (item == 0) // returned loaded
      QCOMPARE(Control<QLineEdit>(page.get(), 1039)->text(), QStringLiteral("On"));
  }
  QVERIFY(!m_doc->IsModified());
}

void TestPages::hiddenTitleCaptions() {
  // Pairs of item and caption id. Ids tell controls apart within one form, not across pages, so
  // 1070 can occur again and again.
  const std::pair<int, int> captions[] = {{0, 1070},  {1, 1095},  {2, 1070},  {3, 1070},
                                          {4, 1070},  {5, 1070},  {8, 1070},  {9, 1070},
                                          {10, 1087}, {15, 1089}, {16, 1070}, {21, 1070}};
  for (const auto &[item, id] : captions) {
    std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
    // A child of a hidden window does not count as visible, so the page must be shown before the
    // check on the caption means something.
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
  // The focused control is noted before Tab is pressed, so five rounds give the starting field and
  // the next four. Cell 1067 is the first one after the door times.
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
  // An event page marks the document on a reset even when no word changes; the empty page must
  // not.
  page->ResetToDefaults();
  QVERIFY(!m_doc->IsModified());
  for (int a = 0; a < 256; ++a)
    QCOMPARE(m_doc->Value(a), m_before[size_t(a)]);
}

void TestPages::storeRowCases() {
  // 0xFFFF is the highest code in each field plus the three unused bits. Loading has to show the
  // codes and keep the bits; the first store is what removes them.
  m_doc->SetValue(10, 0xFFFF);
  m_doc->SetValue(12, 0x050B);
  m_doc->SetModified(false);
  auto page = Show(0);
  // The cast gives access to StoreField, which runs a store here without a user action.
  auto *reader = qobject_cast<CFieldPage *>(page.get());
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
  reader->StoreField(1039);
  QCOMPARE(m_doc->Entry(10), QStringLiteral("37FF"));
  QVERIFY(m_doc->IsModified());
  m_doc->SetModified(false);
  reader->StoreField(1046);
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
  // By column: 0001 + 0200 + 0004 + 1000 + 0010 + 0040 + 0100 = 1355.
  QCOMPARE(m_doc->Entry(14), QStringLiteral("1355"));
}

void TestPages::menuChoiceStoresOnce() {
  auto page = Show(0);
  auto *cell = Control<QLineEdit>(page.get(), 1040);
  int stores = 0;
  // Counts the document's signal during the menu choice, which must come through a single time.
  connect(m_doc.get(), &CCnfDoc::ModifiedChanged, this, [&] { ++stores; });
  QWidget *focused = QApplication::focusWidget();
  // The cell must not have the focus beforehand, or the last check could not tell whether the
  // press took it.
  QVERIFY(focused && focused != cell);
  // Code 3 of column 1: 3 << 9 gives the 0600 expected in word 10.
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
  // Without this count, a click that opened no menu would pass the test as well.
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
  // Word 30 starts as 0x001E and holds 0x401E by now. The click must write 0x011E, with bit 8
  // flipped and bit 14 gone, while the other three words keep bit 14 because their rows are not
  // written.
  QTest::mouseClick(Control<QCheckBox>(page.get(), 1121), Qt::LeftButton);
  for (int w : {26, 28, 32})
    QCOMPARE(m_doc->Value(w), quint16(m_before[size_t(w)] | 0x4000));
  QCOMPARE(m_doc->Value(30), quint16(m_before[30] ^ 0x0100));
}

void TestPages::egressUpperRowIsClosed() {
  auto page = Show(5);
  auto *upper = Control<QLineEdit>(page.get(), 1307);
  auto *lower = Control<QLineEdit>(page.get(), 1308);
  // Screen order and word order run against each other: the upper row stores word 60, the lower
  // one word 58.
  QVERIFY(upper->y() < lower->y());
  // Stays in force for the three clicks below, the one on the sensor page included.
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
  // Column 5 lies in bits 6 and 7, so code 2 becomes 0x0080.
  m_chosenCommand = MenuCommand(5, 2);
  QTest::mouseClick(Control<QLineEdit>(page.get(), 1303), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(56), QStringLiteral("0080"));
}

void TestPages::environmentCoverRowsShownLast() {
  auto page = Show(9);
  auto *coverOpen = Control<QLineEdit>(page.get(), 1054);
  auto *ac1Fail = Control<QLineEdit>(page.get(), 1034);
  auto *ac2Ok = Control<QLineEdit>(page.get(), 1047);
  // The row of word 86 stands below that of word 90, so the position on the page does not follow
  // the word number.
  QVERIFY(ac1Fail->y() < ac2Ok->y());
  QVERIFY(ac2Ok->y() < coverOpen->y());
  m_chosenCommand = MenuCommand(0, 1);
  QTest::mouseClick(coverOpen, Qt::LeftButton);
  QCOMPARE(m_doc->Entry(86), QStringLiteral("0001"));
  QTest::mouseClick(ac1Fail, Qt::LeftButton);
  QCOMPARE(m_doc->Entry(90), QStringLiteral("0001"));
}

void TestPages::auxEditStoresAllFourRows() {
  // Bit 14 serves as a marker: a row that is written loses it, a word left alone keeps it.
  for (int w = 209; w <= 217; ++w)
    m_doc->SetValue(w, 0x4000 | quint16(w));
  m_doc->SetModified(false);
  auto page = Show(17);
  m_chosenCommand = MenuCommand(2, 3);
  // Here one edit writes four rows, where a reader page writes one. Cell 1048 is column 2 of word
  // 212, so 0x40D4 becomes 0x00DC, while the other three rows change in bit 14 alone.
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
  // Door 1 takes the lowest four bits and door 4 the highest, so 5, 0, 15 and 1 make 0x1F05.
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
  // An empty field counts as 0: the digit of door 3 goes from F to 0, and the field stays empty on
  // screen.
  door3->selectAll();
  QTest::keyClick(door3, Qt::Key_Delete);
  QCOMPARE(door3->text(), QString());
  QCOMPARE(m_doc->Entry(98), QStringLiteral("1005"));
  QVERIFY(Warnings().isEmpty());
}

void TestPages::doorTimesLoad() {
  // Digits from the low end, shown in decimal: 7, C as 12, 3 and A as 10.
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
  // This message answers text refused for its form, -0 included although its value would be in
  // range. The next one answers numbers outside 0 to 15, even one too large for an int.
  const QString notInteger = QStringLiteral("Please enter an integer.") + field;
  const QString outOfRange = QStringLiteral("Please enter an integer between 0 and 15.") + field;
  QTest::newRow("16") << "16" << QString() << outOfRange;
  QTest::newRow("-1") << "-1" << QString() << outOfRange;
  QTest::newRow("letter") << "x" << QString() << notInteger;
  QTest::newRow("digit and letter") << "7x" << QString() << notInteger;
  QTest::newRow("signed zero") << "-0" << QString() << notInteger;
  QTest::newRow("blank only") << " " << QString() << notInteger;
  QTest::newRow("huge") << "99999999999999999999" << QString() << outOfRange;
  // Blanks around the number, a leading tab and a plus sign are accepted. A leading zero does not
  // mean octal: 015 is 15, stored as 000F.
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
  // The focus starts on door 2, so finding it on door 1 later shows that the refusal moved it
  // there.
  door2->setFocus();
  // The entry arrives as one change, as when pasted.
  door1->setText(entry);
  QCOMPARE(door1->text(), entry);
  // An empty expected word marks a refusal: one warning, word 98 as it was, and the whole entry
  // selected so that typing replaces it.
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
  // A row store checks the door times again, so the bad entry brings a second warning and word 100
  // is not written.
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
  // The result is bit 8 alone, so the action refused earlier left nothing behind in the row.
  QTest::mouseClick(Control<QCheckBox>(page.get(), 1083), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(100), QStringLiteral("0100"));
  QCOMPARE(Warnings().size(), 3);
}

void TestPages::doorResetShowsNoLimit() {
  // 0xFFFF is 15 for each door, so a field that the reset does not refresh would not read 0.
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
  // Declared before the page and so destroyed after it.
  CScriptedTerminal terminal;
  SetAppComm(&terminal);
  FillImage();
  auto page = Show(15);
  // The position in this list is the expected command number: 1456 sends 0, 1484 sends 1 and 1490
  // sends 7.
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
  // With no component registered, the click must stay silent, without even an error box.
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
  // Two clicks make two opens and two closes, so the port is not held between commands.
  QCOMPARE(terminal.Calls(QStringLiteral("OpenPort")).size(), 2);
  QCOMPARE(terminal.Calls(QStringLiteral("ClosePort")).size(), 2);
  QVERIFY(Errors().isEmpty());

  // A port in use: one message, nothing sent.
  terminal.openFails = true;
  QTest::mouseClick(Control<QPushButton>(page.get(), 1484), Qt::LeftButton);
  // The log still contains the two earlier commands, so the failed attempt must add none.
  QCOMPARE(terminal.Calls(QStringLiteral("SendCommand")).size(), 2);
  QCOMPARE(Errors().size(), 1);
  QVERIFY(!m_doc->IsModified());
}

TCX_TEST_MAIN(TestPages)
#include "tst_pages.moc"
