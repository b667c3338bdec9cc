#include "ScriptedPrompts.h"
#include "ScriptedTerminal.h"
#include "TestMain.h"

#include "PageWidgetTexts.h"
#include "document/CConfigFile.h"
#include "document/ImageMap.h"
#include "rules/PageList.h"

#include "document/CCnfDoc.h"
#include "link/CTR46Comm2.h"
#include "linkui/CWidgetLinkUi.h"
#include "pages/CCommonView.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/ShellPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// The pages as the user meets them: in the real main window, chosen in the
// tree, edited with the keyboard and the real pop-up menus, reset from the
// menu and refreshed by a read from a terminal.
class TestMainWindow : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void editResetAndReadInTheMainWindow();
  void everyPageReloads_data();
  void everyPageReloads();

private:
  // Answers the next pop-up menu with `key` once it is up.
  static void AnswerMenu(Qt::Key key);
  QLineEdit *Cell(int id) const;
  // The image as it stands, for comparing everything but the words an action touches.
  QStringList Image() const;

  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<CScriptedTerminal> m_terminal;
  std::unique_ptr<CScriptedPrompts> m_prompts;
};

void TestMainWindow::init() {
  m_doc = std::make_unique<CCnfDoc>();
  m_doc->NewImage();
  m_doc->SetPort(QStringLiteral("/dev/ttyS1"));
  m_doc->SetBaudRate(9600);
  m_doc->SetRetryCount(1);
  m_doc->SetRetryPause(0);
  SetAppDoc(m_doc.get());
  m_prompts = std::make_unique<CScriptedPrompts>();
  // The menus here are answered with keys, as a user would.
  m_prompts->ShowMenusForReal(true);
  m_frame = std::make_unique<CMainFrame>(*m_doc);
  m_terminal = std::make_unique<CScriptedTerminal>();
  m_frame->SetComm(m_terminal.get());
  // The direct command test reaches the terminal through the application's component.
  SetAppComm(m_terminal.get());
  m_frame->resize(1000, 600);
  m_frame->show();
  m_frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
}

void TestMainWindow::cleanup() {
  m_frame.reset();
  SetAppComm(nullptr);
  m_terminal.reset();
  SetAppDoc(nullptr);
  m_doc.reset();
  m_prompts.reset();
}

void TestMainWindow::AnswerMenu(Qt::Key key) {
  QTimer::singleShot(50, [key] {
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
      QTest::keyClick(menu, key);
  });
}

QLineEdit *TestMainWindow::Cell(int id) const {
  return m_frame->Page()->Form()->findChild<QLineEdit *>(QString::number(id));
}

QStringList TestMainWindow::Image() const {
  QStringList image;
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    image << m_doc->Entry(a);
  return image;
}

void TestMainWindow::editResetAndReadInTheMainWindow() {
  CLeftView *tree = m_frame->LeftView();
  tree->setFocus();
  tree->setCurrentItem(tree->FindItem(2));
  QPointer<CCommonView> page = m_frame->Page();
  QCOMPARE(page->ClassName(), QStringLiteral("CTK3Page"));
  QVERIFY(!m_doc->IsModified());
  QStringList expected = Image();

  // Keyboard only: Tab leaves the tree for the first cell of row T3.
  QTest::keyClick(tree, Qt::Key_Tab);
  QLineEdit *action = Cell(1095);
  QCOMPARE(QApplication::focusWidget(), action);
  QTest::keyClick(action, Qt::Key_Down);
  QCOMPARE(action->text(), QStringLiteral("Off"));
  QVERIFY(m_doc->IsModified());
  expected[26] = QStringLiteral("0001");
  QCOMPARE(Image(), expected);
  // Shift+F10 opens the cell's menu; its accelerator picks "Relay &Time".
  AnswerMenu(Qt::Key_T);
  QTest::keyClick(action, Qt::Key_F10, Qt::ShiftModifier);
  QCOMPARE(action->text(), QStringLiteral("Relay Time"));
  expected[26] = QStringLiteral("0002");
  QCOMPARE(Image(), expected);
  // The mouse: a press on the relay 1 If cell opens its menu without taking the focus.
  AnswerMenu(Qt::Key_E);
  QTest::mouseClick(Cell(1111), Qt::LeftButton);
  QCOMPARE(Cell(1111)->text(), QStringLiteral("S1 = E1"));
  // A closing pop-up hands the focus back when the window is active again.
  // The window system may tell the activation late, or on a slow machine
  // (a sanitizer build under load) in the wrong order: the test makes it
  // active again as the window system would.
  QTRY_VERIFY(!QApplication::activePopupWidget());
  if (!m_frame->isActiveWindow())
    m_frame->activateWindow();
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), action, 20000);
  expected[26] = QStringLiteral("0602");
  QCOMPARE(Image(), expected);

  // "Reset current page" writes the reader's four words and shows them.
  m_doc->SetValue(28, 0x0155);
  m_doc->SetModified(false);
  expected = Image();
  m_frame->Action(32777)->trigger();
  QVERIFY(m_doc->IsModified());
  for (int w : {26, 28, 30, 32})
    expected[w] = QStringLiteral("0000");
  QCOMPARE(Image(), expected);
  QCOMPARE(action->text(), QStringLiteral("No effect"));
  QCOMPARE(Cell(1111)->text(), QStringLiteral("Always"));

  // A complete read shows the terminal's words on the same page, unasked.
  m_doc->SetModified(false);
  m_terminal->memory[26] = 0x3527;
  m_terminal->memory[30] = 0x0100;
  m_frame->Action(32772)->trigger();
  QVERIFY(m_prompts->messages.isEmpty());
  QCOMPARE(m_frame->Page(), page.data());
  QCOMPARE(m_doc->Entry(26), QStringLiteral("3527"));
  QCOMPARE(action->text(), QStringLiteral("On"));
  QCOMPARE(Cell(1111)->text(), QStringLiteral("S1 = 1"));
  QCOMPARE(Cell(1112)->text(), QStringLiteral("S2 = E2"));
  QVERIFY(page->Form()->findChild<QCheckBox *>(QStringLiteral("1119"))->isChecked());
  QVERIFY(page->Form()->findChild<QCheckBox *>(QStringLiteral("1121"))->isChecked());
  QVERIFY(!m_doc->IsModified());

  // The direct command page's Test goes to the terminal and leaves the document alone.
  tree->setCurrentItem(tree->FindItem(15));
  QVERIFY(page.isNull());
  expected = Image();
  m_terminal->Log().clear();
  QTest::mouseClick(m_frame->Page()->Form()->findChild<QPushButton *>(QStringLiteral("1490")),
                    Qt::LeftButton);
  QCOMPARE(m_terminal->Calls(QStringLiteral("SendCommand")),
           QStringList{QStringLiteral("SendCommand 7")});
  QVERIFY(!m_terminal->IsOpen());
  QVERIFY(m_prompts->messages.isEmpty());
  QCOMPARE(Image(), expected);
  QVERIFY(!m_doc->IsModified());
}

void TestMainWindow::everyPageReloads_data() {
  QTest::addColumn<int>("item");
  for (int item : PageItems())
    QTest::newRow(qPrintable(QString::number(item))) << item;
}

void TestMainWindow::everyPageReloads() {
  // Each of Reset current page, a complete Read, Open and New leaves the page
  // shown with what the image then holds.
  QFETCH(int, item);
  CLeftView *tree = m_frame->LeftView();
  tree->setCurrentItem(tree->FindItem(item));
  QCOMPARE(m_frame->Page()->TitleId(), PageDef(item)->titleId);
  const auto shows = [this, item] {
    const QString differs = PageShowsTexts(*m_frame->Page(), item, *m_doc);
    if (!differs.isEmpty())
      qWarning("%s", qPrintable(differs));
    return differs.isEmpty();
  };
  const auto varied = [](int seed) {
    ConfigWords words{};
    for (int a = 0; a < 256; ++a)
      words[size_t(a)] = quint16(0x1111 * ((a + seed) % 15) + 37 * a + seed);
    return words;
  };

  for (int a = 0; a < 256; ++a)
    m_doc->SetValue(a, varied(1)[size_t(a)]);
  m_frame->Action(32777)->trigger();
  for (const SWordDefault &word : PageWords(*PageDef(item)))
    QCOMPARE(m_doc->Value(word.word), word.value);
  QVERIFY(shows());

  m_doc->SetModified(false);
  m_terminal->memory = varied(2);
  m_frame->Action(32772)->trigger();
  QVERIFY(m_prompts->messages.isEmpty());
  QCOMPARE(m_doc->Value(126), varied(2)[126]);
  QVERIFY(shows());

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("other.4x10"));
  QCOMPARE(CConfigFile::Write(path, varied(3)), EFileResult::Ok);
  m_prompts->AnswerFiles([path](bool) { return path; });
  m_frame->Action(57601)->trigger();
  QCOMPARE(m_doc->Value(126), varied(3)[126]);
  QVERIFY(shows());

  m_frame->Action(57600)->trigger();
  QCOMPARE(m_doc->Value(99), quint16(0x2222));
  QVERIFY(shows());
  QVERIFY(m_prompts->messages.isEmpty());
}

TCX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
