/*
 * Checks the field editors on three levels: the menu tables behind them, the editor widgets, and
 * the column pop-up on its own. The table tests call EditorItems(), EditorChoices() and
 * EditorChoiceText() and compare them with written-out columns and ids. The widget tests send
 * events to editors in a window built by init(), whose menu handler records what was offered in
 * m_shown and answers with m_answer, so a test sets m_answer before the event. The pop-up tests
 * open a menu through OpenPopup(), past that handler, or ask for real menus and answer them from a
 * timer started beforehand. cleanup() takes back the language and the window after each test.
 */
#include "ScriptedPrompts.h"
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "cells/CColumnMenu.h"
#include "cells/CFieldEdit.h"
#include "document/CCnfDoc.h"
#include "resources/Strings.h"
#include "rules/FieldEditors.h"
#include "rules/Vocabulary.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

// Lets the enum travel in a QVariant, which is how addColumn() and QFETCH carry the test data.
Q_DECLARE_METATYPE(EFieldEditor)

namespace {

// A menu written as its columns; an item is "text=id", a line "-", a heading
// "[text]=id".
using Columns = QList<QStringList>;

// The id follows the value and not the position: Numbers(11, 21, 1025, 10, 2) starts with
// "11=1036", since 1025 + 11 is 1036. Digits are padded with zeros to the width, and toUpper()
// turns hex 4a into "4A".
QStringList Numbers(int first, int last, int idBase, int base, int width) {
  QStringList items;
  for (int v = first; v <= last; ++v)
    items << QStringLiteral("%1=%2")
                 .arg(QStringLiteral("%1").arg(v, width, base, QLatin1Char('0')).toUpper())
                 .arg(idBase + v);
  return items;
}

// Here the id follows the position in the list: with firstId 32822 the eighth text, "128", gets
// 32829.
QStringList Texts(const QStringList &texts, int firstId) {
  QStringList items;
  for (int i = 0; i < texts.size(); ++i)
    items << QStringLiteral("%1=%2").arg(texts[i]).arg(firstId + i);
  return items;
}

// Writes a real menu in the notation of Columns, so that it can be compared with an expected table
// in one step. The first item opens a column even if it is not marked as a column start; without
// that, last() would be called on an empty list.
Columns AsColumns(const std::vector<SEditorItem> &items) {
  Columns columns;
  for (const SEditorItem &item : items) {
    if (columns.isEmpty() || item.startsColumn)
      columns.append(QStringList());
    switch (item.kind) {
    case SEditorItem::Separator: columns.last() << QStringLiteral("-"); break;
    case SEditorItem::Heading:
      columns.last() << QStringLiteral("[%1]=%2").arg(item.text).arg(item.id);
      break;
    case SEditorItem::Value: columns.last() << QStringLiteral("%1=%2").arg(item.text).arg(item.id);
    }
  }
  return columns;
}

const QStringList kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
const QStringList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};

// A translation with only the texts of the date editors and the heading.
const char kGerman[] =
    "@language\tDeutsch\n"
    "170\tSonntag\\nMontag\\nDienstag\\nMittwoch\\nDonnerstag\\nFreitag\\nSamstag\n"
    "198\tJanuar\\nFebruar\\nMärz\\nApril\\nMai\\nJuni\\nJuli\\nAugust\\n"
    "September\\nOktober\\nNovember\\nDezember\n"
    "194\tBeliebig\n"
    "40450\tAdr.\n";

} // namespace

// The editors' menus as tables, the editor cells in a small window with a field
// before them that holds the focus, and the column pop-up on its own.
class TestEditors : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();

  void items_data();
  void items();
  void choiceText_data();
  void choiceText();
  void choicesAreTheValuesInMenuOrder();
  void hourTwoDigitsWhereTheLoadShowsOne();
  void translatedNames();
  void choicesReadBackInEveryLanguage_data();
  void choicesReadBackInEveryLanguage();

  void namedEditors();
  void pressOpensMenuAndIsUsedUp();
  void choiceSetsTextOnce_data();
  void choiceSetsTextOnce();
  void dismissAndHeadingChangeNothing();
  void keysChangeNothing();
  void menuKeyAndShiftF10OpenUnderTheField();
  void menuIsReadAndChosenByAScreenReader();
  void comboKeysOpenUnderTheField_data();
  void comboKeysOpenUnderTheField();

  void popupLaysOutColumns();
  void popupKeys_data();
  void popupKeys();
  void popupEnterChoosesEscapeDismisses();
  void popupMouse();
  void popupStaysOnScreen_data();
  void popupStaysOnScreen();
  void keyboardMenuKeepsItsFieldInSight();
  void realMenuThroughTheEditor();
  void editorGoesWhileItsMenuIsOpen();

  void screenshots();

private:
  // Owns the editors and the field through Qt's parent links. Once it is reset, m_other and the
  // pointers in m_editors must not be used until init() has filled them again.
  std::unique_ptr<QWidget> m_window;
  QLineEdit *m_other = nullptr;
  std::vector<CFieldEdit *> m_editors; // in EFieldEditor order
  // The enum value is the index, so it works only while init() creates the editors in the order of
  // the enum.
  CFieldEdit *Editor(EFieldEditor editor) const { return m_editors[size_t(editor)]; }
  CColumnMenu *OpenPopup(EFieldEditor editor, const QString &text = {});

  // What the next menu is answered with. Empty stands for a menu that was dismissed, while 0 is
  // the id of a heading.
  std::optional<int> m_answer;
  int m_menus = 0;
  std::unique_ptr<CScriptedPrompts> m_prompts;
  QPoint m_menuPos;
  Columns m_shown;
};

// The test functions share one TestEditors object, so the answer, the counter and the recorded
// columns are reset as well as the widgets. The field takes the focus after the window has become
// active, so that a test can tell whether a click moved the focus.
void TestEditors::init() {
  m_window = std::make_unique<QWidget>();
  auto *layout = new QVBoxLayout(m_window.get());
  m_other = new QLineEdit(m_window.get());
  layout->addWidget(m_other);
  // The order has to match EFieldEditor, because Editor() indexes with the enum value.
  // namedEditors() checks each place. The editors start without a parent and get the window as
  // theirs when the layout takes them.
  m_editors = {new CEditRelayTime, new CEditYear,    new CEditMonth,     new CEditDay,
               new CEditDOW,       new CEditHour,    new CEditMinute,    new CAuxAddrEdit,
               new CAuxFuncEdit,   new CAuxFreqEdit, new CAuxEvCodeEdit, new CAuxIDEventEdit};
  for (CFieldEdit *editor : m_editors)
    layout->addWidget(editor);
  m_window->show();
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  m_other->setFocus();
  m_answer.reset();
  m_menus = 0;
  m_shown.clear();
  m_prompts = std::make_unique<CScriptedPrompts>();
  m_prompts->AnswerMenus([this](const SMenuPrompt &prompt) -> std::optional<int> {
    ++m_menus;
    m_menuPos = prompt.globalPos;
    // A menu of another type leaves m_shown as it was. That is why items() clears it before each
    // click: otherwise the columns of the left click could pass for those of the right.
    if (auto *menu = qobject_cast<CColumnMenu *>(prompt.menu))
      m_shown = AsColumns(menu->Items());
    return m_answer;
  });
}

// This runs after a failed check too, where the test function has returned early, so a language
// set by one test does not carry over into the next.
void TestEditors::cleanup() {
  m_prompts.reset();
  SetLanguageStrings(nullptr);
  m_window.reset();
}

// Opens the editor's own menu directly, with the item for the given text highlighted, or none if
// the text is empty. It does not wait for a choice, so the caller can send keys and look at the
// menu in between. The result is null if the menu did not appear in time, and callers check that
// before using it.
CColumnMenu *TestEditors::OpenPopup(EFieldEditor editor, const QString &text) {
  CColumnMenu *menu = Editor(editor)->Menu();
  menu->SetCurrentText(text);
  menu->Popup(m_window->mapToGlobal(QPoint(10, 10)));
  if (!QTest::qWaitForWindowExposed(menu))
    return nullptr;
  return menu;
}

// Where a menu offers Any, its id is one past that of the last value: minute 59 has 1025 + 59 =
// 1084 and Any has 1085. Year, month, day, weekday and hour follow the same rule.
void TestEditors::items_data() {
  QTest::addColumn<EFieldEditor>("editor");
  QTest::addColumn<Columns>("columns");
  const QString any = QStringLiteral("Any=%1");
  QTest::newRow("relay time") << EFieldEditor::RelayTime
                              << Columns{
                                     Texts({"1", "2", "4", "8", "16", "32", "64", "128"}, 32822)};
  QTest::newRow("year") << EFieldEditor::Year
                        << Columns{QStringList{any.arg(1035), "-"} + Numbers(0, 9, 1025, 10, 1)};
  QTest::newRow("month") << EFieldEditor::Month
                         << Columns{QStringList{any.arg(1037), "-"} + Texts(kMonths, 1025)};
  // Days count from 1 while ids count from 1025 + 0, so day 01 is 1026 and day 31 is 1056. The id
  // 1025 is not in this menu.
  QTest::newRow("day") << EFieldEditor::Day
                       << Columns{QStringList{any.arg(1057), "-"} + Numbers(1, 10, 1025, 10, 2),
                                  Numbers(11, 21, 1025, 10, 2), Numbers(22, 31, 1025, 10, 2)};
  QTest::newRow("weekday") << EFieldEditor::DayOfWeek
                           << Columns{QStringList{any.arg(1032), "-"} + Texts(kWeekdays, 1025)};
  QTest::newRow("hour") << EFieldEditor::Hour
                        << Columns{QStringList{any.arg(1049), "-"} + Numbers(0, 7, 1025, 10, 2),
                                   Numbers(8, 16, 1025, 10, 2), Numbers(17, 23, 1025, 10, 2)};
  QTest::newRow("minute") << EFieldEditor::Minute
                          << Columns{QStringList{any.arg(1085), "-"} + Numbers(0, 9, 1025, 10, 2),
                                     Numbers(10, 20, 1025, 10, 2),
                                     Numbers(21, 31, 1025, 10, 2),
                                     Numbers(32, 42, 1025, 10, 2),
                                     Numbers(43, 53, 1025, 10, 2),
                                     Numbers(54, 59, 1025, 10, 2)};
  // The first column holds the heading with id 0, a line and the fifteen addresses 01 to 0F, since
  // 00 is not offered. The seven columns added by the loop hold sixteen each, from 10 to 7F.
  Columns address{QStringList{"[Addr]=0", "-"} + Numbers(0x01, 0x0F, 1025, 16, 2)};
  for (int start = 0x10; start <= 0x70; start += 0x10)
    address << Numbers(start, start + 0x0F, 1025, 16, 2);
  QTest::newRow("address") << EFieldEditor::AuxAddress << address;
  QTest::newRow("function") << EFieldEditor::AuxFunction
                            << Columns{Texts({"Function 00", "Function 01", "Function 02",
                                              "Function 03", "Function 04", "Function 05",
                                              "Function 06", "Function 07"},
                                             1025)};
  QTest::newRow("frequency") << EFieldEditor::AuxFrequency << Columns{Numbers(0, 7, 1025, 10, 2)};
  QTest::newRow("event code") << EFieldEditor::AuxEventCode << Columns{Numbers(0, 14, 1025, 10, 2)};
  QTest::newRow("ID event") << EFieldEditor::AuxIDEvent
                            << Columns{Texts({"1", "2", "3", "4"}, 1025)};
}

void TestEditors::items() {
  QFETCH(EFieldEditor, editor);
  QFETCH(Columns, columns);
  QCOMPARE(AsColumns(EditorItems(editor)), columns);
  // The widget offers the same menu, from either button.
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    m_shown.clear();
    QTest::mouseClick(Editor(editor), button);
    QCOMPARE(m_shown, columns);
  }
  QCOMPARE(m_menus, 2);
}

// Besides first and last values the rows try ids just outside a menu, which must give an empty
// text: 32830 follows the last relay time, 1025 would be day 00 or address 00, and 1025 + 0x80
// would be address 80. The heading's id 0 gives an empty text as well.
void TestEditors::choiceText_data() {
  QTest::addColumn<EFieldEditor>("editor");
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("text");
  const QList<std::tuple<EFieldEditor, int, const char *>> cases = {
      {EFieldEditor::RelayTime, 32822, "1"},
      {EFieldEditor::RelayTime, 32823, "2"},
      {EFieldEditor::RelayTime, 32824, "4"},
      {EFieldEditor::RelayTime, 32825, "8"},
      {EFieldEditor::RelayTime, 32826, "16"},
      {EFieldEditor::RelayTime, 32827, "32"},
      {EFieldEditor::RelayTime, 32828, "64"},
      {EFieldEditor::RelayTime, 32829, "128"},
      {EFieldEditor::RelayTime, 32830, ""},
      {EFieldEditor::RelayTime, 1025, ""},
      {EFieldEditor::Year, 1035, "Any"},
      {EFieldEditor::Year, 1025, "0"},
      {EFieldEditor::Year, 1034, "9"},
      {EFieldEditor::Month, 1037, "Any"},
      {EFieldEditor::Month, 1025, "January"},
      {EFieldEditor::Month, 1036, "December"},
      {EFieldEditor::Day, 1057, "Any"},
      {EFieldEditor::Day, 1026, "01"},
      {EFieldEditor::Day, 1056, "31"},
      {EFieldEditor::Day, 1025, ""},
      {EFieldEditor::DayOfWeek, 1032, "Any"},
      {EFieldEditor::DayOfWeek, 1025, "Sunday"},
      {EFieldEditor::DayOfWeek, 1031, "Saturday"},
      {EFieldEditor::Hour, 1049, "Any"},
      {EFieldEditor::Hour, 1025, "00"},
      {EFieldEditor::Hour, 1032, "07"},
      {EFieldEditor::Hour, 1048, "23"},
      {EFieldEditor::Minute, 1085, "Any"},
      {EFieldEditor::Minute, 1084, "59"},
      {EFieldEditor::AuxAddress, 0, ""},
      {EFieldEditor::AuxAddress, 1025, ""},
      {EFieldEditor::AuxAddress, 1026, "01"},
      {EFieldEditor::AuxAddress, 1025 + 0x4A, "4A"},
      {EFieldEditor::AuxAddress, 1025 + 0x7F, "7F"},
      {EFieldEditor::AuxAddress, 1025 + 0x80, ""},
      {EFieldEditor::AuxFunction, 1025, "Function 00"},
      {EFieldEditor::AuxFunction, 1032, "Function 07"},
      {EFieldEditor::AuxFrequency, 1032, "07"},
      {EFieldEditor::AuxEventCode, 1025, "00"},
      {EFieldEditor::AuxEventCode, 1039, "14"},
      {EFieldEditor::AuxEventCode, 1040, ""},
      {EFieldEditor::AuxIDEvent, 1025, "1"},
      {EFieldEditor::AuxIDEvent, 1028, "4"},
      {EFieldEditor::AuxIDEvent, 1029, ""},
  };
  // Rows are named by editor number and id, so a failure at "4/1032" points to the weekday
  // editor's Any.
  for (const auto &[editor, id, text] : cases)
    QTest::addRow("%d/%d", int(editor), id) << editor << id << QString::fromUtf8(text);
}

void TestEditors::choiceText() {
  QFETCH(EFieldEditor, editor);
  QFETCH(int, id);
  QFETCH(QString, text);
  QCOMPARE(EditorChoiceText(editor, id), text);
  // The word has to be one that LabelCode() reads back as the code for any value, or a choice of
  // Any could not be stored as such.
  if (text == QStringLiteral("Any"))
    QCOMPARE(LabelCode(text), kAnyCode);
}

void TestEditors::choicesAreTheValuesInMenuOrder() {
  // Goes through the whole enum by number. It takes for granted that the values are contiguous
  // from 0 and that AuxIDEvent is the last one; an editor added after it would be left out by this
  // loop and the others like it.
  for (int e = 0; e <= int(EFieldEditor::AuxIDEvent); ++e) {
    const auto editor = EFieldEditor(e);
    QStringList texts;
    // Lines and headings are passed over, because they are no choices. What remains has to equal
    // EditorChoices() in content and in order.
    for (const SEditorItem &item : EditorItems(editor))
      if (item.kind == SEditorItem::Value)
        texts << EditorChoiceText(editor, item.id);
    QCOMPARE(EditorChoices(editor), texts);
  }
  const QStringList addresses = EditorChoices(EFieldEditor::AuxAddress);
  // 0x01 to 0x7F are 127 addresses. One more would mean that 00 or the heading had slipped in.
  QCOMPARE(addresses.size(), 127);
  QCOMPARE(addresses.first(), QStringLiteral("01"));
  QCOMPARE(addresses.last(), QStringLiteral("7F"));
  QVERIFY(!addresses.contains(QStringLiteral("00")));
  QVERIFY(!addresses.contains(QStringLiteral("Addr")));
  QCOMPARE(EditorItems(EFieldEditor::AuxAddress).back().text, QStringLiteral("7F"));
}

void TestEditors::hourTwoDigitsWhereTheLoadShowsOne() {
  // The document shows hour 7 as "7" while the menu writes "07", so a highlight found by comparing
  // plain texts would miss it. Both spellings have to lead to id 1032, which is 1025 + 7.
  CCnfDoc doc;
  doc.NewImage();
  doc.SetValue(130, 0x0700);
  QCOMPARE(FieldText(doc, 130, 43), QStringLiteral("7"));
  QCOMPARE(EditorChoiceText(EFieldEditor::Hour, 1025 + 7), QStringLiteral("07"));
  // The editor highlights the value it shows, also where the menu writes it
  // with a leading zero.
  CColumnMenu *menu = Editor(EFieldEditor::Hour)->Menu();
  menu->SetCurrentText(QStringLiteral("07"));
  QCOMPARE(menu->CurrentId(), 1032);
  menu->SetCurrentText(QStringLiteral("7"));
  QCOMPARE(menu->CurrentId(), 1032);
  menu->SetCurrentText(QStringLiteral("Any"));
  QCOMPARE(menu->Items()[size_t(menu->Current())].text, QStringLiteral("Any"));
  menu->SetCurrentText(QStringLiteral("whatever"));
  // A text that fits no item leaves nothing highlighted, and CurrentId() then reports 0.
  QCOMPARE(menu->CurrentId(), 0);
}

void TestEditors::translatedNames() {
  CStringTable german;
  QVERIFY(german.Parse(kGerman));
  SetLanguageStrings(&german);
  const QStringList days = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                            "Donnerstag", "Freitag", "Samstag"};
  // Any leads the list in the translated wording, followed by the names in the order of the table,
  // Sunday first.
  QCOMPARE(EditorChoices(EFieldEditor::DayOfWeek), QStringList{"Beliebig"} + days);
  QCOMPARE(EditorChoiceText(EFieldEditor::Month, 1027), QStringLiteral("März"));
  QCOMPARE(EditorItems(EFieldEditor::AuxAddress).front().text, QStringLiteral("Adr."));
  // What a choice sets is what the store reads back.
  QCOMPARE(LabelCode(EditorChoiceText(EFieldEditor::DayOfWeek, 1031)), 6);
  QCOMPARE(LabelCode(EditorChoiceText(EFieldEditor::Month, 1036)), 12);
  QCOMPARE(LabelCode(EditorChoiceText(EFieldEditor::Year, 1035)), kAnyCode);

  // An editor made now offers and sets the translated names.
  CEditDOW weekday(m_window.get());
  m_answer = 1031;
  // This editor is not in m_editors, but its menu goes through the same handler, so m_answer and
  // m_shown serve it as well.
  QTest::mouseClick(&weekday, Qt::LeftButton);
  QCOMPARE(m_shown, (Columns{QStringList{"Beliebig=1032", "-"} + Texts(days, 1025)}));
  QCOMPARE(weekday.text(), QStringLiteral("Samstag"));
}

// One row per language file, named by its tag, so a failing translation is named in the test's
// output and the others still run.
void TestEditors::choicesReadBackInEveryLanguage_data() {
  QTest::addColumn<QString>("file");
  for (const QString &file : ShippedLanguageFiles())
    QTest::newRow(qPrintable(LanguageTag(file))) << file;
}

// A choice is stored by its text, so two equal names in a translation, or a name that LabelCode()
// does not know, would store a wrong value. This looks for both in each language file.
void TestEditors::choicesReadBackInEveryLanguage() {
  QFETCH(QString, file);
  CLanguageScope language(file);
  QVERIFY(language.Loaded());
  // Each menu offers distinct texts, none empty.
  for (int e = 0; e <= int(EFieldEditor::AuxIDEvent); ++e) {
    const QStringList choices = EditorChoices(EFieldEditor(e));
    QVERIFY2(!choices.contains(QString()), qPrintable(choices.join(u'|')));
    // A set keeps equal texts once, so the sizes differ as soon as a translation uses one name
    // twice in a menu.
    QCOMPARE(QSet<QString>(choices.begin(), choices.end()).size(), choices.size());
  }
  // A store reads back the code of every name a choice sets.
  const QStringList days = EditorChoices(EFieldEditor::DayOfWeek);
  const QStringList months = EditorChoices(EFieldEditor::Month);
  const QStringList functions = EditorChoices(EFieldEditor::AuxFunction);
  // Any takes the first place, which makes 8 entries for 7 days and 13 for 12 months.
  QCOMPARE(days.size(), 8);
  QCOMPARE(months.size(), 13);
  QCOMPARE(LabelCode(days[0]), kAnyCode);
  QCOMPARE(LabelCode(months[0]), kAnyCode);
  // Any at index 0 shifts the weekdays by one, so days[1] has code 0. Months count from 1 and
  // therefore match their index, and the functions have no Any and match theirs from 0.
  for (int day = 0; day < 7; ++day)
    QCOMPARE(LabelCode(days[day + 1]), day);
  for (int month = 1; month <= 12; ++month)
    QCOMPARE(LabelCode(months[month]), month);
  for (int function = 0; function < 8; ++function)
    QCOMPARE(LabelCode(functions[function]), function);
}

void TestEditors::namedEditors() {
  for (int e = 0; e <= int(EFieldEditor::AuxIDEvent); ++e) {
    CFieldEdit *editor = m_editors[size_t(e)];
    QCOMPARE(editor->Editor(), EFieldEditor(e));
    QCOMPARE(editor->BackgroundColor(), QColor(255, 255, 255));
    QCOMPARE(editor->TextColor(), QColor(0, 0, 0));
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(255, 255, 255));
    QVERIFY(editor->isReadOnly());
    QVERIFY(editor->hasFrame());
    QVERIFY(editor->focusPolicy() & Qt::TabFocus);
  }
  // className() names the nearest class that has its own Q_OBJECT macro. A subclass without it
  // would report its base class here, and code that looks the class up by name would not find it.
  QCOMPARE(m_editors[0]->metaObject()->className(), "CEditRelayTime");
  QCOMPARE(m_editors[11]->metaObject()->className(), "CAuxIDEventEdit");
  // What is drawn: the middle of an empty editor is white.
  const QImage image = Editor(EFieldEditor::Hour)->grab().toImage();
  // No text has been set on this editor, so no letter covers the middle pixel.
  QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(255, 255, 255));
  // Tab reaches the editors in their order.
  m_other->setFocus();
  QTest::keyClick(m_other, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), m_editors[0]);
  QTest::keyClick(m_editors[0], Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), m_editors[1]);
}

void TestEditors::pressOpensMenuAndIsUsedUp() {
  CFieldEdit *editor = Editor(EFieldEditor::Minute);
  editor->setText(QStringLiteral("42"));
  editor->setCursorPosition(0);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    // A point away from the corner shows that a mouse press opens the menu at the mouse; the
    // keyboard opens it at the field's lower edge instead.
    const QPoint at(7, 4);
    QTest::mousePress(editor, button, {}, at);
    QTest::mouseRelease(editor, button, {}, at);
    QCOMPARE(m_menuPos, editor->mapToGlobal(at));
  }
  QCOMPARE(m_menus, 2);
  // The presses must not have reached the line edit's own handling, which would take the focus
  // from m_other, move the caret from 0 or start a selection in "42".
  QCOMPARE(QApplication::focusWidget(), m_other);
  QCOMPARE(editor->cursorPosition(), 0);
  QVERIFY(!editor->hasSelectedText());
  // A quick second press opens the menu again rather than selecting a word.
  QTest::mouseDClick(editor, Qt::LeftButton);
  QVERIFY(!editor->hasSelectedText());
  QCOMPARE(QApplication::focusWidget(), m_other);
}

void TestEditors::choiceSetsTextOnce_data() {
  QTest::addColumn<EFieldEditor>("editor");
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("text");
  QTest::newRow("relay time 128") << EFieldEditor::RelayTime << 32829 << "128";
  QTest::newRow("hour 07") << EFieldEditor::Hour << 1032 << "07";
  QTest::newRow("day Any") << EFieldEditor::Day << 1057 << "Any";
  QTest::newRow("address 7F") << EFieldEditor::AuxAddress << 1025 + 0x7F << "7F";
  QTest::newRow("function 05") << EFieldEditor::AuxFunction << 1030 << "Function 05";
  QTest::newRow("event code 14") << EFieldEditor::AuxEventCode << 1039 << "14";
}

// The editors are empty after init(), so each choice changes the text and must be signalled. A
// count of 2 would mean that an intermediate text was set on the way.
void TestEditors::choiceSetsTextOnce() {
  QFETCH(EFieldEditor, editor);
  QFETCH(int, id);
  QFETCH(QString, text);
  QSignalSpy changed(Editor(editor), &QLineEdit::textChanged);
  m_answer = id;
  QTest::mouseClick(Editor(editor), Qt::LeftButton);
  QCOMPARE(Editor(editor)->text(), text);
  QCOMPARE(changed.size(), 1);
}

void TestEditors::dismissAndHeadingChangeNothing() {
  for (CFieldEdit *editor : m_editors) {
    editor->setText(QStringLiteral("whatever"));
    // Made after setText(), so that it counts only what the three answers cause. All three have to
    // leave the text alone, though 0 and 99999 arrive as an answer and not as a dismissal.
    QSignalSpy changed(editor, &QLineEdit::textChanged);
    // Dismissed, the heading's command 0, and an id of another editor.
    for (std::optional<int> answer :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(99999)}) {
      m_answer = answer;
      QTest::mouseClick(editor, Qt::RightButton);
    }
    QCOMPARE(editor->text(), QStringLiteral("whatever"));
    QCOMPARE(changed.size(), 0);
  }
}

// Unlike the cycling label cells, these editors do not step on Up and Down. "07" is a value that
// the hour and event code menus offer, so a step to a neighbouring value would show there.
void TestEditors::keysChangeNothing() {
  for (CFieldEdit *editor : m_editors) {
    editor->setText(QStringLiteral("07"));
    editor->setFocus();
    QSignalSpy changed(editor, &QLineEdit::textChanged);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_1, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up,
                        Qt::Key_Down, Qt::Key_Left, Qt::Key_End})
      QTest::keyClick(editor, key);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("07"));
    QCOMPARE(changed.size(), 0);
  }
  QCOMPARE(m_menus, 0);
}

void TestEditors::menuKeyAndShiftF10OpenUnderTheField() {
  CFieldEdit *address = Editor(EFieldEditor::AuxAddress);
  address->setFocus();
  // 1025 + 0x42 is the id of address 42, which is the text expected below.
  m_answer = 1025 + 0x42;
  // The event carries the field's top left corner, yet the menu has to open at its lower left. For
  // a keyboard event the editor must therefore work out the place from its own height and not take
  // the event's position.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                          address->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(address, &event);
  QCOMPARE(m_menus, 1);
  QCOMPARE(address->text(), QStringLiteral("42"));
  QCOMPARE(m_menuPos, address->mapToGlobal(QPoint(0, address->height())));

  CFieldEdit *month = Editor(EFieldEditor::Month);
  month->setFocus();
  m_answer = 1027;
  // F10 alone must not open a menu, so the count stays at 1 from the address editor. With Shift it
  // becomes 2, and id 1027, the third month, sets March.
  QTest::keyClick(month, Qt::Key_F10);
  QCOMPARE(m_menus, 1);
  QTest::keyClick(month, Qt::Key_F10, Qt::ShiftModifier);
  QCOMPARE(m_menus, 2);
  QCOMPARE(month->text(), QStringLiteral("March"));
  QCOMPARE(m_menuPos, month->mapToGlobal(QPoint(0, month->height())));
}

// The painted items reach a screen reader as a menu of items: values that can
// be pressed, headings that cannot, the current one focused.
void TestEditors::menuIsReadAndChosenByAScreenReader() {
  CColumnMenu *menu = OpenPopup(EFieldEditor::Hour, QStringLiteral("7"));
  QVERIFY(menu);
  QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(menu);
  QVERIFY(popup);
  QCOMPARE(popup->role(), QAccessible::PopupMenu);
  // Lines count as children as well, so that a child's index equals the item's index in Items().
  // The loop and the call to child(nine) below depend on that.
  QCOMPARE(popup->childCount(), int(menu->Items().size()));
  QStringList values;
  for (int i = 0; i < popup->childCount(); ++i) {
    QAccessibleInterface *item = popup->child(i);
    QVERIFY(item && item->isValid());
    QCOMPARE(popup->indexOfChild(item), i);
    QCOMPARE(item->text(QAccessible::Name), menu->Items()[size_t(i)].text);
    // Asking twice has to yield the same interface. A new one for each call would leave assistive
    // technology with several objects for one item.
    QVERIFY(popup->child(i) == item);
    const bool value = menu->Items()[size_t(i)].kind == SEditorItem::Value;
    // An item that cannot be chosen is reported as disabled and offers no action, so a screen
    // reader does not present the line as something to press.
    QCOMPARE(item->state().disabled, !value);
    QCOMPARE(item->actionInterface()->actionNames().isEmpty(), !value);
    if (value)
      values << item->text(QAccessible::Name);
  }
  QVERIFY(values.contains(QStringLiteral("Any")));
  for (int h = 0; h < 24; ++h)
    QVERIFY(values.contains(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'))));
  QAccessibleInterface *focused = popup->focusChild();
  QVERIFY(focused);
  // The menu was opened with the text "7", and the item that has the focus is the one written
  // "07".
  QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("07"));
  QVERIFY(focused->state().focused);

  QSignalSpy chosen(menu, &CColumnMenu::Chosen);
  const int nine = menu->IndexOfId(1025 + 9);
  // The press action has to do what a click does: signal the choice once, here with 1025 + 9 =
  // 1034, and close the menu.
  popup->child(nine)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(chosen.size(), 1);
  QCOMPARE(chosen.first().first().toInt(), 1025 + 9);
  QVERIFY(!menu->isVisible());
}

// Keys and modifiers travel as int and are cast back in the test. Enter carries the keypad
// modifier, as it does when it comes from the number pad.
void TestEditors::comboKeysOpenUnderTheField_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
  QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

// The keys a combo box opens on open every editor's menu under the field.
void TestEditors::comboKeysOpenUnderTheField() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  int opened = 0;
  for (CFieldEdit *editor : m_editors) {
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Each editor must add exactly one menu. The count grows across the loop, so a second menu
    // from one editor fails at that editor.
    QCOMPARE(m_menus, ++opened);
    QCOMPARE(m_menuPos, editor->mapToGlobal(QPoint(0, editor->height())));
  }
}

// Measures the menu without opening it, so the positions must be ready as soon as the editor hands
// the menu out. The address menu is used because it has eight columns and a heading.
void TestEditors::popupLaysOutColumns() {
  CColumnMenu *menu = Editor(EFieldEditor::AuxAddress)->Menu();
  // Column starts: the heading, then 10, 20, ... 70.
  std::vector<QString> starts;
  for (int index : menu->ColumnStarts())
    starts.push_back(menu->Items()[size_t(index)].text);
  QCOMPARE(starts, (std::vector<QString>{"Addr", "10", "20", "30", "40", "50", "60", "70"}));
  // Columns stand side by side with room for the bar between them; within a
  // column the items stand one below the other from the top.
  const std::vector<int> columnStarts = menu->ColumnStarts();
  for (size_t c = 0; c < columnStarts.size(); ++c) {
    const int first = columnStarts[c];
    // A column ends where the next one starts, and the last one ends with the list.
    const int end = c + 1 < columnStarts.size() ? columnStarts[c + 1] : int(menu->Items().size());
    QCOMPARE(menu->ItemRect(first).top(), menu->ItemRect(0).top());
    // QRect::right() is the last pixel inside the rectangle, so being greater than right() + 2
    // leaves at least two free pixels between the columns for the bar.
    if (c > 0)
      QVERIFY(menu->ItemRect(first).left() > menu->ItemRect(columnStarts[c - 1]).right() + 2);
    for (int i = first + 1; i < end; ++i) {
      QCOMPARE(menu->ItemRect(i).left(), menu->ItemRect(first).left());
      // bottom() is the last pixel row inside as well, so the next item starts at bottom() + 1: no
      // gap where the mouse would hit nothing, and no overlap.
      QCOMPARE(menu->ItemRect(i).top(), menu->ItemRect(i - 1).bottom() + 1);
    }
  }
  // The last item of the last column has to lie inside the widget, or it could be neither seen nor
  // clicked.
  QVERIFY(menu->rect().contains(menu->ItemRect(int(menu->Items().size()) - 1)));
  // Menus without breaks are one column.
  QCOMPARE(Editor(EFieldEditor::Month)->Menu()->ColumnStarts(), std::vector<int>{0});
}

// Right and Left go by height, where Any or the heading counts as a full step and the line does
// not. Hour 00 is second in its column and leads to 09, the second of the next. Hour 16 is ninth,
// but the last column has seven values, so it leads to 23. From 23, the seventh, Right wraps to
// 05.
void TestEditors::popupKeys_data() {
  QTest::addColumn<EFieldEditor>("editor");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QStringList>("keys");
  QTest::addColumn<QString>("to");
  const auto row = [](const char *name, EFieldEditor editor, const char *from, QStringList keys,
                      const char *to) {
    QTest::newRow(name) << editor << QString::fromUtf8(from) << keys << QString::fromUtf8(to);
  };
  row("nothing, Down: first", EFieldEditor::Hour, "", {"Down"}, "Any");
  row("nothing, Up: last", EFieldEditor::Hour, "", {"Up"}, "23");
  row("Down skips the line", EFieldEditor::Hour, "Any", {"Down"}, "00");
  row("Down into the next column", EFieldEditor::Hour, "07", {"Down"}, "08");
  row("Up into the previous column", EFieldEditor::Hour, "08", {"Up"}, "07");
  row("Down wraps", EFieldEditor::Hour, "23", {"Down"}, "Any");
  row("Tab as Down", EFieldEditor::Minute, "09", {"Tab"}, "10");
  row("Right to the same height", EFieldEditor::Hour, "00", {"Right"}, "09");
  row("Right to a shorter column", EFieldEditor::Hour, "16", {"Right"}, "23");
  row("Left to the top", EFieldEditor::Hour, "08", {"Left"}, "Any");
  row("Right wraps", EFieldEditor::Hour, "23", {"Right"}, "05");
  row("address Right", EFieldEditor::AuxAddress, "01", {"Right"}, "11");
  // Address 10 stands at the height of the heading, which cannot be highlighted, so the move ends
  // on the nearest value, 01. Up from 01 passes the heading in the same way and wraps to 7F.
  row("address Left past the heading", EFieldEditor::AuxAddress, "10", {"Left"}, "01");
  row("address Left wraps", EFieldEditor::AuxAddress, "01", {"Left"}, "71");
  row("address Up wraps past the heading", EFieldEditor::AuxAddress, "01", {"Up"}, "7F");
  row("address Down across", EFieldEditor::AuxAddress, "0F", {"Down"}, "10");
  row("address Home", EFieldEditor::AuxAddress, "42", {"Home"}, "01");
  row("address End", EFieldEditor::AuxAddress, "42", {"End"}, "7F");
  row("one column: Right stays", EFieldEditor::Month, "May", {"Right"}, "May");
  // Typed characters add up to a prefix: 4 then 2 finds 42, and j then u finds June, not January,
  // which j alone would match. The same letter twice moves to the next match instead, from Sunday
  // to Saturday. A letter that matches nothing leaves the highlight alone.
  row("typing a number", EFieldEditor::AuxAddress, "", {"4", "2"}, "42");
  row("typing hex", EFieldEditor::AuxAddress, "", {"6", "e"}, "6E");
  row("typing a name", EFieldEditor::Month, "", {"j", "u"}, "June");
  row("same letter goes on", EFieldEditor::DayOfWeek, "", {"s", "s"}, "Saturday");
  row("typing Any", EFieldEditor::Minute, "30", {"a"}, "Any");
  row("typing nothing known", EFieldEditor::Minute, "30", {"x"}, "30");
}

void TestEditors::popupKeys() {
  QFETCH(EFieldEditor, editor);
  QFETCH(QString, from);
  QFETCH(QStringList, keys);
  QFETCH(QString, to);
  CColumnMenu *menu = OpenPopup(editor, from);
  QVERIFY(menu);
  // The pop-up is the active one and so gets the keys.
  QCOMPARE(QApplication::activePopupWidget(), menu);
  // Names found here are sent as special keys. Everything else in a row is typed as characters,
  // which is how "e" can find "6E".
  const QHash<QString, Qt::Key> named = {{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
                                         {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
                                         {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
                                         {"Tab", Qt::Key_Tab}};
  for (const QString &key : keys) {
    if (named.contains(key))
      QTest::keyClick(menu, named[key]);
    else
      QTest::keyClicks(menu, key);
  }
  const int current = menu->Current();
  QCOMPARE(current >= 0 ? menu->Items()[size_t(current)].text : QString(), to);
  // Moving and typing only change the highlight; the menu must still be up for the user to
  // confirm.
  QVERIFY(menu->isVisible());
  menu->close();
}

void TestEditors::popupEnterChoosesEscapeDismisses() {
  CColumnMenu *menu = OpenPopup(EFieldEditor::Minute);
  QVERIFY(menu);
  QSignalSpy chosen(menu, &CColumnMenu::Chosen);
  QSignalSpy closed(menu, &CColumnMenu::Closed);
  // Nothing highlighted: Enter chooses nothing and the menu stays.
  QTest::keyClick(menu, Qt::Key_Return);
  QVERIFY(menu->isVisible());
  QCOMPARE(chosen.size(), 0);
  // End moves to the last minute, 59, so that the Enter after it has something to choose: 1025 +
  // 59 = 1084.
  QTest::keyClick(menu, Qt::Key_End);
  QTest::keyClick(menu, Qt::Key_Enter, Qt::KeypadModifier);
  QVERIFY(!menu->isVisible());
  QCOMPARE(chosen.size(), 1);
  QCOMPARE(chosen[0][0].toInt(), 1025 + 59);
  // Closed is signalled after a choice too, not only after a dismissal, and once for each closing.
  QCOMPARE(closed.size(), 1);

  // The editor hands out the same menu again, so both spies keep counting: Escape adds a second
  // Closed and no further Chosen.
  menu = OpenPopup(EFieldEditor::Minute, QStringLiteral("30"));
  QVERIFY(menu);
  QTest::keyClick(menu, Qt::Key_Escape);
  QVERIFY(!menu->isVisible());
  QCOMPARE(chosen.size(), 1);
  QCOMPARE(closed.size(), 2);
}

void TestEditors::popupMouse() {
  CColumnMenu *menu = OpenPopup(EFieldEditor::AuxAddress);
  QVERIFY(menu);
  QSignalSpy chosen(menu, &CColumnMenu::Chosen);
  const int heading = 0;
  const int item42 = menu->IndexOfId(1025 + 0x42);
  const int item7F = menu->IndexOfId(1025 + 0x7F);
  // The item under the mouse is highlighted; a heading or a line is not.
  QTest::mouseMove(menu, menu->ItemRect(item42).center());
  // The move may arrive by way of the event loop, so the check is repeated until it holds or times
  // out.
  QTRY_COMPARE(menu->Current(), item42);
  QTest::mouseMove(menu, menu->ItemRect(heading).center());
  QTRY_COMPARE(menu->Current(), -1);
  // Item 1 is the line below the heading. Moving onto it has to leave nothing highlighted, just as
  // the heading does.
  QTest::mouseMove(menu, menu->ItemRect(1).center());
  QTRY_COMPARE(menu->Current(), -1);
  // A click on the heading or a line chooses nothing and leaves the menu up.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->ItemRect(heading).center());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->ItemRect(1).center());
  QVERIFY(menu->isVisible());
  QCOMPARE(chosen.size(), 0);
  // Either button chooses on its release.
  QTest::mouseClick(menu, Qt::RightButton, {}, menu->ItemRect(item7F).center());
  QVERIFY(!menu->isVisible());
  QCOMPARE(chosen.size(), 1);
  QCOMPARE(chosen[0][0].toInt(), 1025 + 0x7F);

  // A press outside dismisses.
  menu = OpenPopup(EFieldEditor::AuxAddress);
  QVERIFY(menu);
  // Made after the menu was opened again, so its count of 1 belongs to the press outside alone.
  // The spy on Chosen is the earlier one and must stay at 1.
  QSignalSpy closed(menu, &CColumnMenu::Closed);
  // The point is relative to the menu and lies above and to the left of it. An open pop-up
  // receives presses outside itself as well, and this one has to close on them without choosing.
  QTest::mousePress(menu, Qt::LeftButton, {}, QPoint(-20, -20));
  QTRY_VERIFY(!menu->isVisible());
  QCOMPARE(closed.size(), 1);
  QCOMPARE(chosen.size(), 1);
}

void TestEditors::popupStaysOnScreen_data() {
  QTest::addColumn<QString>("corner");
  for (const char *corner : {"top left", "top right", "bottom left", "bottom right", "middle"})
    QTest::newRow(corner) << QString::fromLatin1(corner);
}

void TestEditors::popupStaysOnScreen() {
  QFETCH(QString, corner);
  CColumnMenu *menu = Editor(EFieldEditor::AuxAddress)->Menu();
  const QRect area = m_window->screen()->availableGeometry();
  // The centre is the starting point, and each word in the row's name pulls one coordinate to
  // within 2 pixels of that edge. The row "middle" matches no word and keeps the centre.
  QPoint at = area.center();
  if (corner.contains(QStringLiteral("left")))
    at.setX(area.left() + 2);
  if (corner.contains(QStringLiteral("right")))
    at.setX(area.right() - 2);
  if (corner.contains(QStringLiteral("top")))
    at.setY(area.top() + 2);
  if (corner.contains(QStringLiteral("bottom")))
    at.setY(area.bottom() - 2);
  menu->Popup(at);
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  // Where the menu was put; the offscreen platform adds a frame around every
  // window, which a real pop-up does not have.
  const QMargins frame = menu->windowHandle()->frameMargins();
  const QRect shown = menu->geometry().translated(-frame.left(), -frame.top());
  QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                .arg(shown.x())
                                                .arg(shown.y())
                                                .arg(shown.width())
                                                .arg(shown.height())));
  // Where there is room the menu opens at the point, else it opens towards
  // the inside of the screen from the point.
  if (corner.contains(QStringLiteral("right")))
    QCOMPARE(shown.right(), at.x() - 1);
  else
    QCOMPARE(shown.left(), at.x());
  if (corner.contains(QStringLiteral("bottom")))
    QCOMPARE(shown.bottom(), at.y() - 1);
  else
    QCOMPARE(shown.top(), at.y());
  menu->close();
}

void TestEditors::keyboardMenuKeepsItsFieldInSight() {
  m_prompts->ShowMenusForReal(true);
  // The last field close to the bottom of the screen: no room below it.
  const QRect area = m_window->screen()->availableGeometry();
  // Puts the window's last pixel row on the last row of the usable area: with area.bottom() at 599
  // and a frame 400 high, the top goes to 200 and the bottom is 200 + 400 - 1 = 599.
  m_window->move(area.left() + 10, area.bottom() + 1 - m_window->frameGeometry().height());
  // The window system may move the window later or slightly differently, hence the repeated check
  // and the 4 pixels of tolerance. The field's position is read only after this.
  QTRY_VERIFY(m_window->frameGeometry().bottom() >= area.bottom() - 4);
  CFieldEdit *editor = m_editors.back();
  const QRect field(editor->mapToGlobal(QPoint(0, 0)), editor->size());
  QRect shown;
  // Fires while the menu is up, notes where it stands and closes it, which lets keyClick() below
  // return. If no menu is found, shown stays an invalid rectangle and the check after the key
  // press fails.
  QTimer::singleShot(50, [&shown] {
    auto *menu = qobject_cast<CColumnMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return;
    const QMargins frame = menu->windowHandle()->frameMargins();
    shown = menu->geometry().translated(-frame.left(), -frame.top());
    menu->close();
  });
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier);
  QVERIFY(shown.isValid());
  // With no room below, the menu stands directly above the field, its last pixel row touching the
  // field's first, and still starts at the field's left edge. It must not cover the value being
  // edited.
  QCOMPARE(shown.bottom(), field.top() - 1);
  QCOMPARE(shown.left(), field.left());
}

void TestEditors::realMenuThroughTheEditor() {
  m_prompts->ShowMenusForReal(true);
  CFieldEdit *address = Editor(EFieldEditor::AuxAddress);
  address->setText(QStringLiteral("42"));
  int highlighted = -1;
  // The menu waits for the user: answer it once it is up.
  const auto answer = [&highlighted](QList<Qt::Key> keys) {
    QTimer::singleShot(50, [keys, &highlighted] {
      auto *menu = qobject_cast<CColumnMenu *>(QApplication::activePopupWidget());
      if (!menu)
        return;
      highlighted = menu->CurrentId();
      for (Qt::Key key : keys)
        QTest::keyClick(menu, key);
      // A menu that did not take the keys must not keep the test waiting.
      if (menu->isVisible())
        menu->close();
    });
  };
  QSignalSpy changed(address, &QLineEdit::textChanged);
  // Right moves from 42 to the same height one column on, which is 52, and Return chooses it.
  answer({Qt::Key_Right, Qt::Key_Return});
  QTest::mouseClick(address, Qt::LeftButton);
  // Opened on the value it shows, the menu moved one column on.
  QCOMPARE(highlighted, 1025 + 0x42);
  QCOMPARE(address->text(), QStringLiteral("52"));
  QCOMPARE(changed.size(), 1);
  // Down moves the highlight off 52 before Escape closes the menu, so this shows that a highlight
  // alone does not set the text.
  answer({Qt::Key_Down, Qt::Key_Escape});
  QTest::mouseClick(address, Qt::RightButton);
  QCOMPARE(address->text(), QStringLiteral("52"));
  QCOMPARE(changed.size(), 1);
  QVERIFY(!QApplication::activePopupWidget());
  QCOMPARE(QApplication::focusWidget(), m_other);

  // Press on the editor, drag to an item and let go there: that item.
  QTimer::singleShot(50, [] {
    auto *menu = qobject_cast<CColumnMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return;
    const QPoint at = menu->ItemRect(menu->IndexOfId(1025 + 0x0C)).center();
    QTest::mouseMove(menu, at);
    QTest::mouseRelease(menu, Qt::LeftButton, {}, at);
    if (menu->isVisible())
      menu->close();
  });
  // The press does not return until the menu has closed, so the release is not sent from here. The
  // timer above delivers it to the menu, over the item 1025 + 0x0C, and the text can be read on
  // the next line.
  QTest::mousePress(address, Qt::LeftButton, {}, QPoint(4, 4));
  QCOMPARE(address->text(), QStringLiteral("0C"));
  QCOMPARE(changed.size(), 2);
}

void TestEditors::editorGoesWhileItsMenuIsOpen() {
  m_prompts->ShowMenusForReal(true);
  // QPointer turns null when the editor is destroyed, which is how the test can ask about it
  // afterwards.
  QPointer<CFieldEdit> hour = Editor(EFieldEditor::Hour);
  // Deletes the window, and with it the editor, while ShowMenu() is still waiting for its menu.
  // ShowMenu() then has to return without touching its own object again. The later reset in
  // cleanup() finds nothing left to delete.
  QTimer::singleShot(50, [this] { m_window.reset(); });
  hour->ShowMenu(hour->mapToGlobal(QPoint(2, 2)));
  QVERIFY(!hour);
  QVERIFY(!QApplication::activePopupWidget());
}

// The window and its open menu as the screen shows them.
static QPixmap WindowWithMenu(QWidget &window, QWidget &menu) {
  const QRect windowArea(window.mapToGlobal(QPoint(0, 0)), window.size());
  const QRect all = windowArea.united(menu.geometry()).adjusted(0, 0, 12, 12);
  QPixmap picture(all.size());
  picture.fill(window.palette().color(QPalette::Window));
  QPainter painter(&picture);
  painter.drawPixmap(windowArea.topLeft() - all.topLeft(), window.grab());
  painter.drawPixmap(menu.geometry().topLeft() - all.topLeft(), menu.grab());
  return picture;
}

// Writes pictures for a person to look at, and runs only when TCX_SCREENSHOTS names a folder.
// Otherwise it is reported as skipped and not as passed.
void TestEditors::screenshots() {
  const QString folder = qEnvironmentVariable("TCX_SCREENSHOTS");
  if (folder.isEmpty())
    QSKIP("TCX_SCREENSHOTS is not set");
  QDir().mkpath(folder);
  // A failed QVERIFY in here returns from the lambda only. The failure is recorded, and the
  // pictures after it are still attempted.
  const auto shoot = [&folder](EFieldEditor kind, const char *caption, const QString &value,
                               const char *name) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QString::fromLatin1(caption)));
    auto *editor = new CFieldEdit(kind);
    editor->setText(value);
    editor->setFixedWidth(80);
    layout->addWidget(editor);
    layout->addStretch();
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CColumnMenu *menu = editor->Menu();
    menu->SetCurrentText(value);
    menu->Popup(editor->mapToGlobal(QPoint(0, editor->height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Gives the event loop time to finish painting and layout before the widgets are grabbed.
    QTest::qWait(50);
    QVERIFY(WindowWithMenu(window, *menu).save(QDir(folder).filePath(QString::fromLatin1(name))));
    menu->close();
  };
  shoot(EFieldEditor::AuxAddress, "Address", QStringLiteral("42"), "editor-menu-address.png");
  shoot(EFieldEditor::Minute, "Minute", QStringLiteral("30"), "editor-menu-minute.png");

  // The hour editor's menu as F4 opens it: under the field, at the hour shown.
  m_prompts->ShowMenusForReal(true);
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Hour (F4)")));
  auto *hour = new CFieldEdit(EFieldEditor::Hour);
  hour->setText(QStringLiteral("7"));
  hour->setFixedWidth(80);
  layout->addWidget(hour);
  layout->addStretch();
  window.resize(200, 60);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  hour->setFocus();
  bool saved = false;
  // Takes the picture while keyClick() below waits for the menu, so the local variables it refers
  // to are still alive. Closing the menu ends that wait. The variable saved stays false if the
  // menu was not visible or the file could not be written.
  QTimer::singleShot(300, [&] {
    CColumnMenu *menu = hour->Menu();
    saved = menu->isVisible() &&
            WindowWithMenu(window, *menu)
                .save(QDir(folder).filePath(QStringLiteral("editor-menu-hour-f4.png")));
    menu->close();
  });
  QTest::keyClick(hour, Qt::Key_F4);
  QVERIFY(saved);
}

TCX_TEST_MAIN(TestEditors)
#include "tst_editors.moc"
