/*
 * Drives the main window as a user would, by triggering commands, choosing tree items and sending
 * keys, and checks what the document, page, status panel, status bar and stored settings hold
 * afterwards. A fresh document, set of scripted prompts and frame is built before a test runs and
 * taken down after it, frame first, because the frame works on the document by reference. The
 * prompts answer message boxes and file choosers with what the test has set and record what was
 * asked, so no test waits for a person. The serial link is either a scripted terminal handed to
 * the frame or the simulator in a process of its own. Commands are found by their number through
 * Action(), so those numbers tie the tests to the menus.
 */
#include "ScriptedPrompts.h"
#include "ScriptedTerminal.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "document/CSettings.h"
#include "pages/CCommonView.h"
#include "resources/Strings.h"
#include "shell/CElidedLabel.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CStatusPanel.h"
#include "shell/CTitleView.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QEnterEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

// Qt Test runs init() before and cleanup() after each test slot, and again for each data row, so
// no test finds another one's frame, document or recorded questions.
class TestMainFrame : public QObject {
  Q_OBJECT

  std::unique_ptr<CCnfDoc> m_doc;
  // Declared after the document it refers to, so even plain member destruction, which runs
  // backwards, takes the frame down first.
  std::unique_ptr<CMainFrame> m_frame;
  // Recorded texts pile up for the whole test: setting a new answer does not empty the list, so
  // tests compare the growing size of Questions().
  std::unique_ptr<CScriptedPrompts> m_prompts;
  QStringList Questions() const { return m_prompts->QuestionTexts(); }
  QStringList Messages() const { return m_prompts->MessageTexts(); }

  // The old frame is destroyed before the new one is built. Without the reset, make_unique would
  // construct the second frame while the first still lived, and the tests that use this as a
  // restart would have two windows at once.
  void MakeFrame() {
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>(*m_doc);
  }

  // The texts of the shown page's cells, in form order.
  QStringList PageTexts() const {
    // The page is looked up afresh at each call, because choosing an item or loading a document
    // may have replaced it; a kept page pointer could be stale.
    QStringList texts;
    for (const QLineEdit *cell : m_frame->Page()->Form()->findChildren<QLineEdit *>())
      texts << cell->text();
    return texts;
  }

  // The status bar's text while the pointer rests on `widget`, and after it left.
  QString PromptOver(QWidget *widget) {
    // sendEvent delivers at once, so the message can be read on the next line without running the
    // event loop. The leave event follows the reading, as it may clear the text.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &enter);
    const QString prompt = m_frame->statusBar()->currentMessage();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    return prompt;
  }

  // Menu contents as "text" per item and "-" per separator.
  static QStringList Items(QMenu *menu) {
    // Separators are listed too, so a comparison checks the grouping of a menu as well as its
    // items and their order.
    QStringList items;
    for (QAction *a : menu->actions())
      items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
  }

private slots:
  // The application's document is set before the frame is built, so code that reaches the document
  // that way finds it from the start. Cancel is the standing answer: a question the test did not
  // expect then declines the action instead of letting it go on.
  void init() {
    CSettings::Sync();
    m_doc = std::make_unique<CCnfDoc>();
    m_doc->NewImage();
    SetAppDoc(m_doc.get());
    m_prompts = std::make_unique<CScriptedPrompts>();
    m_prompts->AnswerQuestions(QMessageBox::Cancel);
    MakeFrame();
  }

  // The order matters: the frame holds a reference to the document and goes first, then the
  // application's pointer is cleared so that it never points at a deleted document. The prompts go
  // last and so are still in place while the frame shuts down.
  void cleanup() {
    m_frame.reset();
    SetAppDoc(nullptr);
    m_doc.reset();
    m_prompts.reset();
  }

  // Compares the complete lists, so adding, removing or moving a menu item means changing this
  // test as well.
  void menusHoldEveryItemInOrder() {
    const QList<QAction *> menus = m_frame->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QStringLiteral("&Configuration"));
    QCOMPARE(Items(menus[0]->menu()), QStringList({"Password...",
                                                   "-",
                                                   "&New",
                                                   "&Open...",
                                                   "&Save...",
                                                   "Save &As...",
                                                   "-",
                                                   "Pr&int...",
                                                   "Ex&port report...",
                                                   "-",
                                                   "&Communication...",
                                                   "Ask to read at startup",
                                                   "-",
                                                   "S&tatus",
                                                   "&Read configuration",
                                                   "&Write configuration",
                                                   "-",
                                                   "Compare with &file...",
                                                   "Compare with ter&minal...",
                                                   "-",
                                                   "S&et time",
                                                   "Sa&ve transfer trace...",
                                                   "-",
                                                   "E&xit"}));
    QCOMPARE(menus[1]->text(), QStringLiteral("&View"));
    QCOMPARE(Items(menus[1]->menu()),
             QStringList({"Toolbar", "Status bar", "-", "&Status info panel", "-",
                          "Reset &current page", "-", "Options...", "Language..."}));
    QCOMPARE(Items(menus[2]->menu()), QStringList({"&About Tcx4611..."}));
    QCOMPARE(m_frame->Action(57600)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(m_frame->Action(57601)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(m_frame->Action(57603)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(m_frame->Action(57665)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Tcx4611"));
  }

  // Toolbar actions carry their command number as object name, which lets the order be checked
  // without depending on the translated texts.
  void toolbarHasEightButtonsWithPromptsAndTips() {
    QStringList order;
    for (QAction *a : m_frame->ToolBar()->actions())
      order << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(order, QStringList({"57600", "57601", "57603", "-", "32771", "-", "32772", "32774",
                                 "-", "32780", "-", "32777"}));
    QCOMPARE(m_frame->Action(32780)->statusTip(),
             QStringLiteral("Copy PC Time to the active terminal"));
    QCOMPARE(m_frame->Action(32780)->toolTip(), QStringLiteral("Copy Time"));
    QCOMPARE(m_frame->Action(32777)->toolTip(), QStringLiteral("Default values"));
    QVERIFY(!m_frame->Action(32771)->icon().pixmap(32, QIcon::Active).isNull());
  }

  // Covers both sides: the three guarded commands go grey, while status, read, new, open and save
  // stay usable. Logging in again must bring them back.
  void loggedOutDisablesOnlyTheGuardedCommands() {
    m_frame->SetLoggedIn(false);
    for (int id : {32774, 32780, 32830})
      QVERIFY2(!m_frame->Action(id)->isEnabled(), qPrintable(QString::number(id)));
    for (int id : {32771, 32772, 57600, 57601, 57603})
      QVERIFY(m_frame->Action(id)->isEnabled());
    // The toolbar button is checked apart from its action, since it is the button that the user
    // sees and clicks.
    QWidget *writeButton = m_frame->ToolBar()->widgetForAction(m_frame->Action(32774));
    QVERIFY(writeButton && !writeButton->isEnabled());
    m_frame->SetLoggedIn(true);
    QVERIFY(m_frame->Action(32774)->isEnabled());
  }

  // The stored setting is the reverse of the check mark: 0 means ask and checked, 1 means do not
  // ask and unchecked. Starting at 0, the first trigger gives 1 and the second returns to 0, with
  // setting, mark and document agreeing at both steps.
  void askAtStartupTwiceChangesNothing() {
    CSettings::SetInt(ESetting::AutoLoadDontAsk, 0);
    m_doc->SetAskAtStartup(true);
    // The setting and the document were changed behind the frame's back, so the check mark has to
    // be refreshed before it is compared.
    m_frame->UpdateCommands();
    QAction *ask = m_frame->Action(32791);
    QVERIFY(ask->isChecked());
    ask->trigger();
    QCOMPARE(CSettings::Int(ESetting::AutoLoadDontAsk), 1);
    QVERIFY(!ask->isChecked());
    QVERIFY(!m_doc->AskAtStartup());
    ask->trigger();
    QCOMPARE(CSettings::Int(ESetting::AutoLoadDontAsk), 0);
    QVERIFY(ask->isChecked());
    QVERIFY(m_doc->AskAtStartup());
  }

  // An item's number is kept in its Qt::UserRole data and is what FindItem() and the tests go by.
  void treeStartsExpandedWithNothingSelected() {
    CLeftView *tree = m_frame->LeftView();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Configuration"));
    QCOMPARE(root->childCount(), 16);
    QTreeWidgetItem *aux = tree->FindText(QStringLiteral("AUX"));
    QVERIFY(root->isExpanded() && aux->isExpanded());
    QCOMPARE(aux->child(1)->text(0), QStringLiteral("AUX IDEvent Table"));
    // Numbers do not follow the rows inside a group: the second child of AUX has number 20, while
    // the sixteenth child of the root, at row 15, has number 15.
    QCOMPARE(aux->child(1)->data(0, Qt::UserRole).toInt(), 20);
    QCOMPARE(root->child(15)->data(0, Qt::UserRole).toInt(), 15);
    QVERIFY(tree->selectedItems().isEmpty());
    QCOMPARE(m_frame->TitleView()->Text(), QStringLiteral("Valdrane Tcx4611"));
  }

  // Items that merely group others have no form of their own, so the frame shows CCnfView for them
  // and the banner keeps the product title.
  void groupItemsShowTheEmptyPage() {
    CLeftView *tree = m_frame->LeftView();
    // Starts from a real page, so that the empty page has to be brought up by the selection and is
    // not simply the one shown at start.
    tree->setCurrentItem(tree->FindItem(0));
    for (const char *group : {"Configuration", "AUX"}) {
      tree->setCurrentItem(tree->FindText(QLatin1StringView(group)));
      QVERIFY(qobject_cast<CCnfView *>(m_frame->Page()));
      QCOMPARE(m_frame->TitleView()->Text(), QStringLiteral("Valdrane Tcx4611"));
    }
  }

  // The loop notes the page before each key press, so the list ends with the pages of the root,
  // item 0 and item 1. The page of item 2 is still on show and is not in it.
  void arrowKeysReplaceThePageAtEveryStep() {
    CLeftView *tree = m_frame->LeftView();
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0));
    // A QPointer turns null when its object is deleted, which makes the destruction visible
    // without touching freed memory.
    QList<QPointer<CCommonView>> seen;
    for (int step = 0; step < 3; ++step) {
      seen << m_frame->Page();
      QTest::keyClick(tree, Qt::Key_Down);
      QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toInt(), step);
    }
    for (const auto &page : seen)
      QVERIFY(page.isNull()); // every earlier page was destroyed
  }

  // Walks through the three cases in turn: Cancel keeps the edit and the modified mark, No drops
  // both, and an unmodified document is replaced without asking. The question count goes 1, 2 and
  // stays at 2.
  void newAfterEditsAsksToSave() {
    m_doc->SetEntry(10, QStringLiteral("00FF"));
    m_doc->SetModified(true);

    m_prompts->AnswerQuestions(QMessageBox::Cancel);
    m_frame->OnNew();
    QCOMPARE(Questions().size(), 1);
    // A document that has no file yet goes by the name New in the question.
    QCOMPARE(Questions()[0], QStringLiteral("Save changes to New?"));
    QCOMPARE(m_doc->Entry(10), QStringLiteral("00FF"));
    QVERIFY(m_doc->IsModified());

    m_prompts->AnswerQuestions(QMessageBox::No);
    m_frame->OnNew();
    QCOMPARE(m_doc->Entry(10), QStringLiteral("0000"));
    QVERIFY(!m_doc->IsModified());
    QCOMPARE(Questions().size(), 2);

    m_frame->OnNew(); // unmodified: no question
    QCOMPARE(Questions().size(), 2);
  }

  // The document has no path, so Yes has to go through the save chooser before New may clear the
  // image. Saving after clearing would write the defaults and lose the edit.
  void yesSavesUnderTheChosenName() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("door.4x10"));
    // A name is given for saving only; a chooser for opening would get an empty string, which
    // stands for a cancelled dialog.
    m_prompts->AnswerFiles([&](bool save) { return save ? path : QString(); });
    m_doc->SetEntry(10, QStringLiteral("0042"));
    m_doc->SetModified(true);
    m_prompts->AnswerQuestions(QMessageBox::Yes);
    m_frame->OnNew();
    QCOMPARE(QFileInfo(path).size(), 527);
    QCOMPARE(m_doc->Entry(10), QStringLiteral("0000"));
    // The name just chosen belongs to the saved file. Were it kept, the next Save of the new,
    // empty document would overwrite that file.
    QVERIFY(m_doc->PathName().isEmpty());
  }

  // A file must be found valid before anything of the current document is given up. Entry, path
  // and modified mark are all checked, since a load that fails halfway could disturb any one of
  // them.
  void refusedFileKeepsTheDocument() {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.4x10"));
    const QString bad = dir.filePath(QStringLiteral("bad.4x10"));
    m_doc->SetEntry(10, QStringLiteral("1234"));
    QCOMPARE(CConfigFile::Save(good, *m_doc), EFileResult::Ok);
    QByteArray data = CConfigFile::Encode(*m_doc);
    data[1] = 't'; // header case differs
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    // Closing flushes the bytes to disk; the frame opens the file by name and would otherwise not
    // be sure to find them all.
    file.close();

    QVERIFY(m_frame->OpenDocument(good));
    m_doc->SetEntry(10, QStringLiteral("5678"));
    m_doc->SetModified(true);
    m_prompts->AnswerFiles([&](bool) { return bad; });
    // No declines saving the edits, but that alone must not discard them: they go only when the
    // new file has been loaded, and here it is refused.
    m_prompts->AnswerQuestions(QMessageBox::No);
    m_frame->OnOpen();
    QCOMPARE(Messages(), QStringList{QStringLiteral("Invalid configuration data!")});
    QCOMPARE(m_doc->Entry(10), QStringLiteral("5678"));
    QCOMPARE(m_doc->PathName(), good);
    QVERIFY(m_doc->IsModified());
  }

  // Closing the first frame stores the layout, and the second frame, built from the stored
  // settings, must come up with it. Triggering the panel command once more then shows the panel
  // again, so the restored state can still be switched.
  void treeWidthAndHiddenPanelSurviveARestart() {
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QVERIFY(m_frame->StatusDock()->isVisible());
    auto *outer = m_frame->findChild<QSplitter *>(QStringLiteral("OuterSplitter"));
    // The two widths and the handle add up to the whole splitter. With any other sum QSplitter
    // would share out the difference and the tree would not be exactly 237 wide.
    outer->setSizes({237, outer->width() - 237 - outer->handleWidth()});
    QCOMPARE(m_frame->LeftView()->width(), 237);
    m_frame->Action(32789)->trigger();
    QVERIFY(!m_frame->StatusDock()->isVisible());
    QVERIFY(m_frame->close());
    QCOMPARE(CSettings::Int(ESetting::LeftView), 237);

    MakeFrame();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QCOMPARE(m_frame->LeftView()->width(), 237);
    // isHidden() is true for a widget that was hidden explicitly, so this tells a panel switched
    // off from one that merely has not appeared yet.
    QVERIFY(m_frame->StatusDock()->isHidden());
    QVERIFY(!m_frame->Action(32789)->isChecked());
    m_frame->Action(32789)->trigger();
    QVERIFY(m_frame->StatusDock()->isVisible());
    m_frame->close();
  }

  void defaultPlacementWithoutAStoredOne() {
    CSettings::Remove(ESetting::Placement);
    // Bytes that are no valid placement must be treated like none at all. The frame made by init()
    // was built before they were stored, hence the new one on the next line.
    CSettings::SetBytes(ESetting::Placement, QByteArray("not a placement"));
    MakeFrame();
    QSignalSpy shown(m_frame.get(), &CMainFrame::FirstShown);
    m_frame->show();
    // wait() counts signals that arrive while it runs, so FirstShown has to come from the event
    // loop after show() has returned; one sent from inside show() would make this time out.
    QVERIFY(shown.wait());
    // At least the old default; larger to show the widest page, within the screen.
    QVERIFY(m_frame->width() >= 760 && m_frame->height() >= 500);
    QVERIFY(m_frame->screen()->availableGeometry().contains(m_frame->geometry()));
    m_frame->hide();
    m_frame->show();
    // Gives a second signal, should showing again have queued one, the time to arrive before the
    // count is compared.
    QTest::qWait(20);
    QCOMPARE(shown.size(), 1);
  }

  // Goes through one panel in sequence, each report building on the last: a good answer, a text
  // too long for its field, the short text again, and a link that failed to open.
  void statusFillsThePanel() {
    CStatusPanel *panel = m_frame->StatusPanel();
    QCOMPARE(panel->ToolTipText(1043), QStringLiteral("Last check:  > Unknown"));
    QCOMPARE(panel->ToolTipText(1026), QString()); // captions have none
    QCOMPARE(panel->ToolTipText(1006), QStringLiteral("Number of buffered registrations"));

    SStatusReport report;
    report.checkTime = QStringLiteral("14:05:09");
    report.linkOpened = true;
    report.ok = true;
    report.texts.firmware = QStringLiteral("4611 V2.07");
    report.texts.resets = QStringLiteral("3");
    panel->ShowStatus(report);
    QCOMPARE(panel->FieldText(1003), QStringLiteral("4611 V2.07"));
    QCOMPARE(panel->FieldText(1050), QStringLiteral("3"));
    QCOMPARE(panel->Icon(), CStatusPanel::EIcon::Ok);
    QCOMPARE(panel->ToolTipText(1043), QStringLiteral("Last check: 14:05:09 > OK"));
    QCOMPARE(panel->Field(1043)->toolTip(), QStringLiteral("Last check: 14:05:09 > OK"));

    // The terminal's short date fits its field; a longer text shows cut, whole
    // in the tooltip.
    report.texts.dateTime = QStringLiteral("18.12.26 14:58");
    // FieldText() still returns the whole text when the label shows it cut, so what is checked on
    // the label and on the panel differs on purpose.
    report.texts.firmware = QStringLiteral("TR-4611 V2.07 build 2026-12-18 rev. C");
    panel->ShowStatus(report);
    auto *date = qobject_cast<CElidedLabel *>(panel->Field(1004));
    auto *firmware = qobject_cast<CElidedLabel *>(panel->Field(1003));
    QVERIFY(date && firmware);
    QVERIFY(!date->IsElided());
    QCOMPARE(date->toolTip(), QStringLiteral("Date and time"));
    QVERIFY(firmware->IsElided());
    QVERIFY(firmware->ShownText().endsWith(QChar(0x2026)));
    QCOMPARE(panel->FieldText(1003), QStringLiteral("TR-4611 V2.07 build 2026-12-18 rev. C"));
    QCOMPARE(firmware->toolTip(),
             QStringLiteral("Firmware\nTR-4611 V2.07 build 2026-12-18 rev. C"));
    report.texts.firmware = QStringLiteral("4611 V2.07");
    panel->ShowStatus(report);
    // The extra line in the tooltip has to go again once the text fits, or it would show an
    // outdated value.
    QCOMPARE(firmware->toolTip(), QStringLiteral("Firmware"));

    // A link that did not open only moves the check time.
    report.checkTime = QStringLiteral("14:06:00");
    report.linkOpened = false;
    // With the report's texts emptied, the firmware seen below can come only from what the panel
    // kept.
    report.texts = {};
    panel->ShowStatus(report);
    QCOMPARE(panel->FieldText(1003), QStringLiteral("4611 V2.07"));
    QCOMPARE(panel->ToolTipText(1043), QStringLiteral("Last check: 14:06:00 > OK"));
  }

  void statusCommandAsksTheTerminal_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("result");
    QTest::newRow("answered") << 0 << "4611 V2.07"
                              << "OK";
    QTest::newRow("no status") << 3 << "X"
                               << "Error";
  }

  // Either answer means the port opened, so both rows update the time. A result of 0 fills the
  // fields and gives OK; 3 puts X in the firmware field and gives Error, although the terminal has
  // a firmware text set.
  void statusCommandAsksTheTerminal() {
    QFETCH(int, answer);
    QFETCH(QString, firmware);
    QFETCH(QString, result);
    CScriptedTerminal terminal;
    terminal.readStatusResult = qint16(answer);
    terminal.firmware = QStringLiteral("4611 V2.07");
    m_doc->SetPort(QStringLiteral("/dev/ttyFAKE"));
    m_doc->SetBaudRate(9600);
    // The terminal is a local of the test, so the frame just borrows it and must not delete it.
    m_frame->SetComm(&terminal);
    m_frame->Action(32771)->trigger();
    CStatusPanel *panel = m_frame->StatusPanel();
    QCOMPARE(terminal.Calls(QStringLiteral("OpenPort")).size(), 1);
    QCOMPARE(panel->FieldText(1003), firmware);
    QCOMPARE(panel->LastCheckResult(), result);
    // The time comes from the clock and cannot be compared with a fixed text, so its format is
    // checked and the tooltip is compared against the panel's own value.
    QVERIFY(QTime::fromString(panel->LastCheckTime(), QStringLiteral("HH:mm:ss")).isValid());
    QCOMPARE(panel->ToolTipText(1043),
             QStringLiteral("Last check: %1 > %2").arg(panel->LastCheckTime(), result));
  }

  // Tool buttons, panel fields and menu items all report through the same status bar. The message
  // must vanish when the pointer leaves, leaving the permanent Ready label in view.
  void promptsShowWhileThePointerRests() {
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    auto *ready = m_frame->statusBar()->findChild<QLabel *>();
    QVERIFY(ready && ready->isVisible());
    QCOMPARE(ready->text(), QStringLiteral("Ready"));

    QWidget *button = m_frame->ToolBar()->widgetForAction(m_frame->Action(32780));
    QCOMPARE(PromptOver(button), QStringLiteral("Copy PC Time to the active terminal"));
    QCOMPARE(PromptOver(m_frame->StatusPanel()->Field(1006)),
             QStringLiteral("Number of buffered registrations"));
    QCOMPARE(PromptOver(m_frame->StatusPanel()->Field(1043)), QStringLiteral("Status"));
    QCOMPARE(PromptOver(m_frame->StatusPanel()->Field(1026)), QString()); // a caption
    QVERIFY(m_frame->statusBar()->currentMessage().isEmpty());
    QVERIFY(ready->isVisible());

    // Opened from the menu bar, as a click or Alt+C opens it.
    QMenu *config = m_frame->menuBar()->actions()[0]->menu();
    m_frame->menuBar()->setActiveAction(config->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(config));
    config->setActiveAction(m_frame->Action(57604));
    QCOMPARE(m_frame->statusBar()->currentMessage(),
             QStringLiteral("Save the configuration under a new name"));
    // Closing the menu sends no leave event to an item, so clearing the prompt here is a case
    // separate from the pointer tests above.
    config->hide();
    QVERIFY(m_frame->statusBar()->currentMessage().isEmpty());

    // Every menu item has a prompt of its own.
    for (QAction *menu : m_frame->menuBar()->actions())
      for (QAction *item : menu->menu()->actions())
        QVERIFY2(item->isSeparator() || !item->statusTip().isEmpty(), qPrintable(item->text()));
  }

  void newOpenAndExitAskFirst_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("New") << 57600;
    QTest::newRow("Open") << 57601;
    QTest::newRow("Exit") << 57665;
  }

  // All three commands would lose the edit, so each must ask before doing anything else. After
  // Cancel the file chooser has not been opened, the window is still up and the entry and modified
  // mark are unchanged.
  void newOpenAndExitAskFirst() {
    QFETCH(int, command);
    bool chooserAsked = false;
    // The answer function refers to a local variable, so it may be called only while this test
    // runs.
    m_prompts->AnswerFiles([&](bool) {
      chooserAsked = true;
      return QString();
    });
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    m_doc->SetEntry(10, QStringLiteral("00FF"));
    m_doc->SetModified(true);
    m_prompts->AnswerQuestions(QMessageBox::Cancel);
    m_frame->Action(command)->trigger();
    QCOMPARE(Questions(), QStringList{QStringLiteral("Save changes to New?")});
    QVERIFY(!chooserAsked);
    QVERIFY(m_frame->isVisible());
    QCOMPARE(m_doc->Entry(10), QStringLiteral("00FF"));
    QVERIFY(m_doc->IsModified());
  }

  // A disabled frame refuses to close and close() returns false; enabled again, it closes
  // normally. Closing during a transfer would take the window away while the transfer still uses
  // it.
  void closingWaitsForARunningTransfer() {
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    m_frame->setEnabled(false); // as the progress window leaves it
    QVERIFY(!m_frame->close());
    QVERIFY(m_frame->isVisible());
    m_frame->setEnabled(true);
    QVERIFY(m_frame->close());
  }

  // The tree item stays selected throughout, so a page that reloaded only on a selection change
  // would keep the old values and fail here.
  void newAndOpenReloadTheShownPage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reader.4x10"));
    m_doc->SetValue(10, 0x050B); // T1 of reader 1: relays on and off, S1 = 1
    QCOMPARE(CConfigFile::Save(path, *m_doc), EFileResult::Ok);
    // Prompts still answer Cancel, so New has to go through without a question. Otherwise the
    // image would keep 050B and the page would show On among the supposed defaults.
    m_frame->Action(57600)->trigger();
    CLeftView *tree = m_frame->LeftView();
    tree->setCurrentItem(tree->FindItem(0));
    const QStringList defaults = PageTexts();
    QVERIFY(!defaults.contains(QStringLiteral("On")));

    m_prompts->AnswerFiles([&](bool) { return path; });
    m_frame->Action(57601)->trigger();
    QVERIFY(PageTexts().contains(QStringLiteral("On")));
    QVERIFY(!m_doc->IsModified());
    m_frame->Action(57600)->trigger();
    QCOMPARE(PageTexts(), defaults);
  }

  // Status, Read and Write from the menus, through the window's own serial
  // component, against the terminal simulator.
  void statusReadAndWriteAgainstTheSimulator() {
    if (!QFileInfo::exists(CSimProcess::Program()))
      QSKIP("the terminal simulator is not built");
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("terminal.4x10"));
    m_doc->SetValue(10, 0x050B);
    QCOMPARE(CConfigFile::Save(image, *m_doc), EFileResult::Ok);
    // Returns the document to its defaults after writing the simulator's image, so that 050B found
    // later must have come over the link.
    m_doc->NewImage();
    const QString saved = dir.filePath(QStringLiteral("written.4x10"));
    m_prompts->AnswerQuestions(QMessageBox::No);
    // Collects messages and questions together; any text at all means a command did not run
    // straight through, and the text itself is printed as the reason for the failure.
    const auto linkMessages = [this] { return m_prompts->MessageTexts() + Questions(); };
    CSimProcess sim;
    QVERIFY2(
        sim.Start({QStringLiteral("--config"), image, QStringLiteral("--save"), saved,
                   QStringLiteral("--no-line-time"), QStringLiteral("--firmware"),
                   QStringLiteral("TR-4611 v3.1"), QStringLiteral("--dip"), QStringLiteral("C5"),
                   QStringLiteral("--buffered"), QStringLiteral("42"), QStringLiteral("--resets"),
                   QStringLiteral("70000"), QStringLiteral("--fatal-resets"), QStringLiteral("3")}),
        qPrintable(sim.ErrorText()));
    m_doc->SetPort(sim.Device());
    m_doc->SetBaudRate(9600);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));

    m_frame->Action(32771)->trigger();
    CStatusPanel *panel = m_frame->StatusPanel();
    QVERIFY2(linkMessages().isEmpty(), qPrintable(linkMessages().join(QLatin1Char('\n'))));
    QCOMPARE(panel->FieldText(1003), QStringLiteral("TR-4611 v3.1"));
    QCOMPARE(panel->FieldText(1006), QStringLiteral("42"));
    QCOMPARE(panel->FieldText(1049), QStringLiteral("C5"));
    // The counter is 16 bits wide by the time it is shown: 70000 - 65536 = 4464.
    QCOMPARE(panel->FieldText(1050), QStringLiteral("4464"));
    QCOMPARE(panel->FieldText(1051), QStringLiteral("3"));
    QCOMPARE(panel->FieldText(1052), QStringLiteral("Gre"));
    QVERIFY(StrList(170).contains(panel->FieldText(1005)));
    QVERIFY(!panel->FieldText(1004).isEmpty());
    QCOMPARE(panel->Icon(), CStatusPanel::EIcon::Ok);
    QVERIFY(QTime::fromString(panel->LastCheckTime(), QStringLiteral("HH:mm:ss")).isValid());
    QCOMPARE(panel->Field(1043)->toolTip(),
             QStringLiteral("Last check: %1 > OK").arg(panel->LastCheckTime()));

    // Read reloads the page on show without choosing it again.
    CLeftView *tree = m_frame->LeftView();
    tree->setCurrentItem(tree->FindItem(0));
    // Shows the starting state, so that On further down is known to be an effect of Read.
    QVERIFY(!PageTexts().contains(QStringLiteral("On")));
    m_frame->Action(32772)->trigger();
    QVERIFY2(linkMessages().isEmpty(), qPrintable(linkMessages().join(QLatin1Char('\n'))));
    QCOMPARE(m_doc->Entry(10), QStringLiteral("050B"));
    QVERIFY(PageTexts().contains(QStringLiteral("On")));
    QVERIFY(!m_doc->IsModified());

    // Write sends the edited image back.
    m_doc->SetValue(12, 0x0201);
    m_frame->Action(32774)->trigger();
    QVERIFY2(linkMessages().isEmpty(), qPrintable(linkMessages().join(QLatin1Char('\n'))));
    // The saved image is read only after the simulator has stopped, when it can no longer be
    // writing the file.
    QVERIFY(sim.Stop());
    ConfigWords words{};
    QCOMPARE(CConfigFile::Read(saved, words), EFileResult::Ok);
    // Event rows go out with bit 15 set and bit 14 clear.
    QCOMPARE(words[10], quint16(0x850B));
    // Worked out for this row: 0x0201 with bit 15, 0x8000, added is 0x8201.
    QCOMPARE(words[12], quint16(0x8201));
  }

  // Read, write, set time, save and open end with a word in the status bar;
  // a command that failed leaves it alone.
  void statusBarSaysWhatACommandDid() {
    CScriptedTerminal terminal;
    CSettings::SetInt(ESetting::BackupBeforeWrite, 0);
    m_doc->SetPort(QStringLiteral("/dev/pts/3"));
    m_doc->SetBaudRate(9600);
    m_frame->SetComm(&terminal);
    m_prompts->AnswerQuestions(QMessageBox::Yes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("door1.4x10"));
    m_prompts->AnswerFiles([&](bool) { return file; });
    QStatusBar *bar = m_frame->statusBar();
    // Save As stands before Open because both get the same file name from the prompts, and the
    // file has to exist by the time Open reads it. Reports leave out the /dev/ of the port and the
    // folder of the file.
    const std::pair<int, QString> commands[] = {
        {32772, QStringLiteral("Configuration read from pts/3: 232 words")},
        {32774, QStringLiteral("Written to pts/3")},
        {32780, QStringLiteral("Clock set on pts/3")},
        {57604, QStringLiteral("Saved door1.4x10")},
        {57601, QStringLiteral("Opened door1.4x10")},
    };
    for (const auto &[command, report] : commands) {
      // Emptied before each command, so a report left by the previous one cannot pass for this
      // one.
      bar->clearMessage();
      m_frame->Action(command)->trigger();
      QCOMPARE(bar->currentMessage(), report);
    }
    // From here on the port does not open, and the three commands that need it must leave the bar
    // empty.
    terminal.openFails = true;
    for (int command : {32772, 32774, 32780}) {
      bar->clearMessage();
      m_frame->Action(command)->trigger();
      QCOMPARE(bar->currentMessage(), QString());
    }
  }

  void fileDialogsStartInTheFolderLastUsed() {
    QCOMPARE(m_frame->FileDialogFolder(), QDir::homePath());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("door1.4x10"));
    QVERIFY(m_frame->SaveDocument(file));
    // Without a path the document can no longer supply the folder, so it must be remembered
    // elsewhere.
    m_doc->SetPathName(QString()); // New
    QCOMPARE(m_frame->FileDialogFolder(), QDir(dir.path()).absolutePath());
    // A new frame has nothing of the old one's memory, so the folder has to come back from what
    // was stored.
    MakeFrame(); // the next run
    QCOMPARE(m_frame->FileDialogFolder(), QDir(dir.path()).absolutePath());
  }

  // The banner writes the script of the language library's character set.
  void bannerFontFollowsTheCharacterSet() {
    QCOMPARE(CTitleView::WritingSystemOf(0), QFontDatabase::Latin);
    QCOMPARE(CTitleView::WritingSystemOf(238), QFontDatabase::Latin);
    QCOMPARE(CTitleView::WritingSystemOf(204), QFontDatabase::Cyrillic);
    QCOMPARE(CTitleView::WritingSystemOf(161), QFontDatabase::Greek);
    CTitleView *banner = m_frame->TitleView();
    // Taken before any change of character set; the size compared at the end shows that switching
    // scripts changes the family and not the point size.
    const QFont latin = banner->font();
    banner->SetCharSet(0);
    QCOMPARE(banner->font().pointSize(), 14);
    if (QFontDatabase::families(QFontDatabase::Cyrillic).isEmpty())
      QSKIP("no font with Cyrillic here");
    banner->SetCharSet(204);
    // QFontInfo tells which font is really used after matching, whereas the family in the QFont is
    // only what was asked for.
    QVERIFY(QFontDatabase::writingSystems(QFontInfo(banner->font()).family())
                .contains(QFontDatabase::Cyrillic));
    QCOMPARE(banner->font().pointSize(), latin.pointSize());
  }

  // Shortcuts reach a window only while it is active, hence the wait. The frame is closed and not
  // deleted, as the test still owns it and asks it afterwards.
  void ctrlQQuits() {
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    QTest::keyClick(m_frame.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!m_frame->isVisible());
  }

  // F6 goes from the tree into the page and Shift+F6 goes back. The page remembers its focused
  // cell: Tab moves from the first to the second, and returning with F6 lands on the second again.
  void f6MovesBetweenTreeAndPage() {
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    CLeftView *tree = m_frame->LeftView();
    tree->setFocus();
    tree->setCurrentItem(tree->FindItem(0));
    auto focusId = [] { return QApplication::focusWidget()->objectName(); };
    QTest::keyClick(m_frame.get(), Qt::Key_F6);
    const QString first = focusId(); // the page's first cell
    QVERIFY(m_frame->Page()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const QString second = focusId();
    QVERIFY(second != first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), tree);
    QTest::keyClick(tree, Qt::Key_F6);
    QCOMPARE(focusId(), second); // back where it left the page

    tree->setCurrentItem(tree->FindText(QStringLiteral("AUX")));
    QTest::keyClick(tree, Qt::Key_F6);
    // The page itself takes the focus here, so that F6 still has a widget to leave from and the
    // user is not stuck.
    QCOMPARE(QApplication::focusWidget(), m_frame->Page()); // the empty page has no controls
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), tree);
  }

  // Changing port or speed in the document does not by itself refresh the panel in this test;
  // ShowPortAndBaud() is called to carry both over.
  void communicationShowsPortAndBaud() {
    m_doc->SetPort(QStringLiteral("/dev/ttyUSB1"));
    m_doc->SetBaudRate(4800);
    m_frame->ShowPortAndBaud();
    QCOMPARE(m_frame->StatusPanel()->FieldText(1014), QStringLiteral("4800"));
#ifndef Q_OS_WIN
    // Outside Windows the port is shown without its /dev/ folder, so /dev/ttyUSB1 becomes ttyUSB1.
    QCOMPARE(m_frame->StatusPanel()->FieldText(1002), QStringLiteral("ttyUSB1"));
#endif
  }
};

// The class has Q_OBJECT but is defined in a .cpp, so the code moc generates for it is included
// below, where the full class is already known.
TCX_TEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
