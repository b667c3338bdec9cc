/*
 * Sends mouse and key events to the action, condition and LED cells and checks the menus they
 * offer, the texts they end up with and their colours. Before every test init() builds a new
 * window and installs a menu handler. An event on a cell reaches that handler, which records the
 * menu in m_menuPos, m_title and m_items, counts it in m_menus and answers with the id in
 * m_chosen. A test therefore sets m_chosen before the event and reads the records after it. Two
 * tests switch the prompts to real menus and answer those from a timer.
 */
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "cells/CLabelEdit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

// The three label cells on their own, in a small window with a field before
// them that holds the focus.
class TestCells : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void menus_data();
  void menus();
  void choiceSetsTheLabelNotTheItemText_data();
  void choiceSetsTheLabelNotTheItemText();
  void pressOpensMenuWithoutFocusOrCaret();
  void dismissChangesNothing();
  void arrows_data();
  void arrows();
  void otherKeysChangeNothing();
  void menuKeyOpensMenu();
  void comboKeysOpenOnlyTheCellsThatDoNotCycle();
  void realMenuStartsAtTheCurrentLabel();
  void colours();
  void realMenuAnswersItsAccelerators();

private:
  // The window is the parent of the field and the cells, so deleting it deletes them. These plain
  // pointers are valid from init() until cleanup().
  QWidget *m_window = nullptr;
  QLineEdit *m_other = nullptr;
  CExEdit *m_action = nullptr;
  CYellowEdit *m_cond1 = nullptr;
  CYellowEdit *m_cond2 = nullptr;
  CLedEdit *m_led = nullptr;
  CLabelEdit *Cell(int kind);

  // The id that the next menu is answered with. Every test starts at -1, an id that none of the
  // listed menu items has.
  int m_chosen = -1;
  int m_menus = 0;
  std::unique_ptr<CScriptedPrompts> m_prompts;
  QPoint m_menuPos;
  QStringList m_items;
  QString m_title;
};

// The test functions share one TestCells object, so the answer and the counter are reset here
// along with the widgets. The field gets the focus once the window is active, which gives the
// press test a focus owner that a click on a cell could displace.
void TestCells::init() {
  m_window = new QWidget;
  auto *layout = new QVBoxLayout(m_window);
  m_other = new QLineEdit(m_window);
  m_action = new CExEdit(m_window);
  m_cond1 = new CYellowEdit(1, m_window);
  m_cond2 = new CYellowEdit(2, m_window);
  m_led = new CLedEdit(m_window);
  for (QWidget *w : {static_cast<QWidget *>(m_other), static_cast<QWidget *>(m_action),
                     static_cast<QWidget *>(m_cond1), static_cast<QWidget *>(m_cond2),
                     static_cast<QWidget *>(m_led)})
    layout->addWidget(w);
  m_window->show();
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  m_other->setFocus();
  m_chosen = -1;
  m_menus = 0;
  m_prompts = std::make_unique<CScriptedPrompts>();
  m_prompts->AnswerMenus([this](const SMenuPrompt &menu) -> std::optional<int> {
    ++m_menus;
    m_menuPos = menu.globalPos;
    m_title = menu.title;
    m_items.clear();
    for (const SMenuItem &item : menu.items)
      m_items << QStringLiteral("%1=%2").arg(item.text).arg(item.id);
    // Choose() is called anew for each menu, so it takes the value m_chosen has at that moment and
    // not the -1 it had when the handler was installed.
    return CScriptedPrompts::Choose(m_chosen)(menu);
  });
}

void TestCells::cleanup() {
  m_prompts.reset();
  delete m_window;
}

// Kind 0 is the action cell, 1 and 2 are the condition cells of those relays, and every other
// number yields the LED cell. The data tables and the loops rely on this numbering: a loop that
// stops before 3 covers just the cells that cycle.
CLabelEdit *TestCells::Cell(int kind) {
  switch (kind) {
  case 0: return m_action;
  case 1: return m_cond1;
  case 2: return m_cond2;
  default: return m_led;
  }
}

// The expected items are written the way the handler in init() records them: the text with its
// ampersand, an equals sign, the command id. The LED ids do not run in menu order, 32790 stands
// before 32788, so an id worked out from an item's position would fail here.
void TestCells::menus_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("items");
  QTest::newRow("action 133") << 0 << "Relay Action"
                              << QStringList{"&No effect=32782", "&Off=32783", "Relay &Time=32784",
                                             "On=32785"};
  QTest::newRow("relay 1 condition 131")
      << 1 << "Relay1 Condition"
      << QStringList{"&Always=32774", "S1 = &0=32775", "S1 = &1=32776", "S1 = &E1=32777"};
  QTest::newRow("relay 2 condition 132")
      << 2 << "Relay2 Condition"
      << QStringList{"&Always=32778", "S2 = &0=32779", "S2 = &1=32780", "S2 = &E2=32781"};
  QTest::newRow("LED 140") << 3 << "LED States"
                           << QStringList{"---___------=32786", "---_---------=32787",
                                          "__------__=32790", "__--____=32788"};
}

void TestCells::menus() {
  QFETCH(int, kind);
  QFETCH(QString, title);
  QFETCH(QStringList, items);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mouseClick(Cell(kind), button);
    QCOMPARE(m_title, title);
    QCOMPARE(m_items, items);
  }
  // One menu for each of the two clicks. A cell that opened a menu on the press and again on the
  // release would give 4.
  QCOMPARE(m_menus, 2);
}

// The ampersand marks the accelerator in the menu and must not reach the cell: command 32784 is
// listed as "Relay &Time" and has to set "Relay Time".
void TestCells::choiceSetsTheLabelNotTheItemText_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("command");
  QTest::addColumn<QString>("text");
  QTest::newRow("Relay &Time") << 0 << 32784 << "Relay Time";
  QTest::newRow("&No effect") << 0 << 32782 << "No effect";
  QTest::newRow("S1 = &E1") << 1 << 32777 << "S1 = E1";
  QTest::newRow("S2 = &0") << 2 << 32779 << "S2 = 0";
  QTest::newRow("__--____") << 3 << 32788 << "__--____";
  QTest::newRow("__------__") << 3 << 32790 << "__------__";
}

void TestCells::choiceSetsTheLabelNotTheItemText() {
  QFETCH(int, kind);
  QFETCH(int, command);
  QFETCH(QString, text);
  QSignalSpy changed(Cell(kind), &QLineEdit::textChanged);
  m_chosen = command;
  QTest::mouseClick(Cell(kind), Qt::LeftButton);
  QCOMPARE(Cell(kind)->text(), text);
  // One signal means one change of text. Setting the item text first and then the text without its
  // ampersand would count 2.
  QCOMPARE(changed.size(), 1);
}

void TestCells::pressOpensMenuWithoutFocusOrCaret() {
  m_action->setText(QStringLiteral("On"));
  m_action->setCursorPosition(0);
  const QPoint at(5, 5);
  QTest::mousePress(m_action, Qt::LeftButton, {}, at);
  QTest::mouseRelease(m_action, Qt::LeftButton, {}, at);
  QCOMPARE(m_menus, 1);
  QCOMPARE(m_menuPos, m_action->mapToGlobal(at));
  QCOMPARE(QApplication::focusWidget(), m_other);
  QCOMPARE(m_action->cursorPosition(), 0);
  QVERIFY(!m_action->hasSelectedText());
  // Tab still reaches the cell.
  QVERIFY(m_action->focusPolicy() & Qt::TabFocus);
  QVERIFY(m_action->isReadOnly());
  QVERIFY(m_action->hasFrame());
}

void TestCells::dismissChangesNothing() {
  for (int kind = 0; kind < 4; ++kind) {
    Cell(kind)->setText(QStringLiteral("whatever"));
    // The spy is made after setText(), so the set-up is not counted. The menu is answered with -1,
    // as init() left it.
    QSignalSpy changed(Cell(kind), &QLineEdit::textChanged);
    QTest::mouseClick(Cell(kind), Qt::RightButton);
    QCOMPARE(Cell(kind)->text(), QStringLiteral("whatever"));
    QCOMPARE(changed.size(), 0);
  }
}

void TestCells::arrows_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("to");
  // The keys step through the labels in menu order, No effect, Off, Relay Time, On, with the ends
  // joined: Down from On gives No effect, Up from No effect gives On.
  QTest::newRow("On down wraps") << 0 << "On" << int(Qt::Key_Down) << "No effect";
  QTest::newRow("No effect up wraps") << 0 << "No effect" << int(Qt::Key_Up) << "On";
  QTest::newRow("Off down") << 0 << "Off" << int(Qt::Key_Down) << "Relay Time";
  QTest::newRow("relay 2 Always up") << 2 << "Always" << int(Qt::Key_Up) << "S2 = E2";
  QTest::newRow("relay 1 Always down") << 1 << "Always" << int(Qt::Key_Down) << "S1 = 0";
  QTest::newRow("relay 1 S1 = E1 down") << 1 << "S1 = E1" << int(Qt::Key_Down) << "Always";
  // A text that is not one of the cell's own labels has no place to step from and stays. The match
  // is exact: "S2 = 1" belongs to the other relay, and "on" differs from "On" in case.
  QTest::newRow("other relay's label") << 1 << "S2 = 1" << int(Qt::Key_Down) << "S2 = 1";
  QTest::newRow("no label") << 0 << "on" << int(Qt::Key_Up) << "on";
  QTest::newRow("empty") << 0 << "" << int(Qt::Key_Down) << "";
  QTest::newRow("LED does not cycle") << 3 << "__--____" << int(Qt::Key_Down) << "__--____";
}

void TestCells::arrows() {
  QFETCH(int, kind);
  QFETCH(QString, from);
  QFETCH(int, key);
  QFETCH(QString, to);
  Cell(kind)->setText(from);
  Cell(kind)->setFocus();
  QTest::keyClick(Cell(kind), Qt::Key(key));
  QCOMPARE(Cell(kind)->text(), to);
  QCOMPARE(m_menus, 0);
}

// Space and Return do open a menu on the LED cell, but it is answered with -1 and the text stays.
// The number of menus is therefore not 0 here, and the texts alone are compared.
void TestCells::otherKeysChangeNothing() {
  for (int kind = 0; kind < 4; ++kind) {
    CLabelEdit *cell = Cell(kind);
    cell->setText(QStringLiteral("Relay Time"));
    cell->setFocus();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Return,
                        Qt::Key_Left, Qt::Key_End})
      QTest::keyClick(cell, key);
    QTest::keyClick(cell, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cell->text(), QStringLiteral("Relay Time"));
  }
  // Caret keys still move the caret.
  m_action->setCursorPosition(0);
  QTest::keyClick(m_action, Qt::Key_End);
  QCOMPARE(m_action->cursorPosition(), m_action->text().size());
}

void TestCells::menuKeyOpensMenu() {
  m_led->setFocus();
  m_chosen = 32787;
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                          m_led->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(m_led, &event);
  QCOMPARE(m_menus, 1);
  QCOMPARE(m_led->text(), QStringLiteral("---_---------"));
  // Shift+F10 is the other keyboard way to a menu; F10 alone is not.
  m_cond2->setFocus();
  // Set before both key presses, so that a menu opened by F10 alone would show in the count as
  // well as in the text.
  m_chosen = 32781;
  QTest::keyClick(m_cond2, Qt::Key_F10);
  QCOMPARE(m_menus, 1);
  QTest::keyClick(m_cond2, Qt::Key_F10, Qt::ShiftModifier);
  QCOMPARE(m_menus, 2);
  QCOMPARE(m_cond2->text(), QStringLiteral("S2 = E2"));
  QCOMPARE(m_menuPos, m_cond2->mapToGlobal(QPoint(0, m_cond2->height())));
}

// An LED cell has no keys of its own: the keys that open a combo box open its
// menu under it. The cycling cells keep theirs and open nothing on them.
void TestCells::comboKeysOpenOnlyTheCellsThatDoNotCycle() {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Space, Qt::NoModifier},
                                                            {Qt::Key_Return, Qt::NoModifier},
                                                            {Qt::Key_Enter, Qt::KeypadModifier},
                                                            {Qt::Key_F4, Qt::NoModifier},
                                                            {Qt::Key_Down, Qt::AltModifier}};
  int opened = 0;
  for (const auto &[key, modifiers] : keys) {
    m_led->setFocus();
    QTest::keyClick(m_led, key, modifiers);
    QCOMPARE(m_menus, ++opened);
    QCOMPARE(m_menuPos, m_led->mapToGlobal(QPoint(0, m_led->height())));
    // The cycling cells get the same key while they hold the focus and must leave the count where
    // the LED cell put it. That includes Alt+Down, although Down without Alt makes them step.
    for (int kind = 0; kind < 3; ++kind) {
      Cell(kind)->setFocus();
      QTest::keyClick(Cell(kind), key, modifiers);
      QCOMPARE(m_menus, opened);
    }
  }
}

void TestCells::realMenuStartsAtTheCurrentLabel() {
  m_prompts->ShowMenusForReal(true);
  m_action->setText(QStringLiteral("Relay Time"));
  QString active;
  // Started before the key press, because keyClick() returns only after the menu has closed. If no
  // menu is up when the timer fires, active stays empty and the comparison at the end fails.
  QTimer::singleShot(50, [&active] {
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
      active = menu->activeAction() ? menu->activeAction()->text() : QString();
      QTest::keyClick(menu, Qt::Key_Escape);
    }
  });
  m_action->setFocus();
  QTest::keyClick(m_action, Qt::Key_F10, Qt::ShiftModifier);
  // The item's text still has its accelerator mark, "Relay &Time", so the ampersand is taken out
  // before the comparison.
  QVERIFY2(active.remove(u'&') == QStringLiteral("Relay Time"), qPrintable(active));
}

void TestCells::colours() {
  QCOMPARE(m_action->BackgroundColor(), QColor(255, 255, 255));
  QCOMPARE(m_cond1->BackgroundColor(), QColor(255, 255, 210));
  QCOMPARE(m_cond2->BackgroundColor(), QColor(255, 255, 210));
  QCOMPARE(m_led->BackgroundColor(), QColor(255, 255, 255));
  QCOMPARE(m_cond1->Relay(), 1);
  QCOMPARE(m_cond2->Relay(), 2);
  for (int kind = 0; kind < 4; ++kind) {
    QCOMPARE(Cell(kind)->TextColor(), QColor(0, 0, 0));
    // A line edit fills its text area with the palette's Base colour, so BackgroundColor() alone
    // would not prove what the user sees.
    QCOMPARE(Cell(kind)->palette().color(QPalette::Base), Cell(kind)->BackgroundColor());
  }
  // What is drawn: the middle of an empty condition cell is light yellow.
  m_cond1->clear();
  const QImage image = m_cond1->grab().toImage();
  // The point comes from the image's own size, so it is the middle on a scaled screen too. The
  // cell was cleared first, or a letter could cover that pixel.
  QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(255, 255, 210));
}

void TestCells::realMenuAnswersItsAccelerators() {
  m_prompts->ShowMenusForReal(true);
  // The menu runs modally: answer it once it is up.
  const auto answer = [](Qt::Key key) {
    QTimer::singleShot(50, [key] {
      if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        QTest::keyClick(menu, key);
    });
  };
  m_action->setText(QStringLiteral("Off"));
  // T is the accelerator in "Relay &Time", so this one key chooses the item and closes the menu.
  // It has to be queued before the click, which does not return while the menu is up.
  answer(Qt::Key_T);
  QTest::mouseClick(m_action, Qt::LeftButton);
  QCOMPARE(m_action->text(), QStringLiteral("Relay Time"));
  answer(Qt::Key_Escape);
  QTest::mouseClick(m_action, Qt::RightButton);
  QCOMPARE(m_action->text(), QStringLiteral("Relay Time"));
  QVERIFY(!QApplication::activePopupWidget());
}

TCX_TEST_MAIN(TestCells)
#include "tst_cells.moc"
