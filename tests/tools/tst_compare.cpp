// The editor's comparisons through the real menu: against a configuration
// file and against the terminal simulator, with the way to the field.

#include "ScriptedPrompts.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/Transfer.h"
#include "pages/CCommonView.h"
#include "rules/ConfigDiff.h"
#include "rules/PageNames.h"
#include "shell/CCompareDlg.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Command ids for CMainFrame::Action(), which returns the menu's own action, so triggering it
// takes the same path as a user's choice.
enum { kFileCommand = 32850, kTerminalCommand = 32851, kWriteCommand = 32774 };

// A name that matches nothing ends the whole run through qFatal, so callers use the result without
// a check. FindNamedField returns a pointer, and the reference passes on that same entry, not a
// copy.
const SNamedField &Field(const char *page, const char *row, const char *field) {
  QString error;
  const SNamedField *found = FindNamedField(QLatin1StringView(page), QLatin1StringView(row),
                                            QLatin1StringView(field), &error);
  if (!found)
    qFatal("%s", qPrintable(error));
  return *found;
}

// Reads the texts as the table holds them, left to right. Every cell of the row needs an item,
// because QTableWidget::item() returns null for an unset cell.
QStringList Row(const QTableWidget *table, int row) {
  QStringList texts;
  for (int c = 0; c < table->columnCount(); ++c)
    texts << table->item(row, c)->text();
  return texts;
}

} // namespace

// Each test gets a fresh document, prompt script and main frame from init(). The temporary
// directory is shared by the whole run, so files keep their names from one test to the next and
// are overwritten when saved again.
class TestCompare : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // The frame is built on a reference to this document, so the document has to outlive it.
  // Declared first, it is also destroyed last if cleanup() has not run.
  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<CScriptedPrompts> m_prompts;

  // A file that differs from the new document in three fields and one word.
  QString OtherFile() {
    // The starting point is the same new image that init() gives m_doc, so these four edits are
    // the whole difference between the two.
    CCnfDoc other;
    other.NewImage();
    SetNamedField(other, Field("Reader 2", "TA2", "RELAY 3 Action"), QStringLiteral("Off"));
    SetNamedField(other, Field("Sensors", "Opened 3", "RELAY 1 If"), QStringLiteral("S1 = E1"));
    // The first offered text serves as a value other than the default. The counts of 4 in the
    // tests depend on that, so a change to the order of the choices or to the default shows up
    // there.
    SetNamedField(other, Field("Reader 1", "T1", "Registration"),
                  NamedFieldChoices(Field("Reader 1", "T1", "Registration")).first());
    // No page shows word 11, so this edit has to appear as a bare word and not as a field.
    other.SetValue(11, 0x0042);
    const QString path = m_dir.filePath(QStringLiteral("other.4x10"));
    // QVERIFY returns without a value and so cannot be used in a function returning QString.
    // qFatal stops the run instead.
    if (CConfigFile::Save(path, other) != EFileResult::Ok)
      qFatal("cannot save %s", qPrintable(path));
    return path;
  }

  // The path is queued before the trigger because the file prompt is answered while the action
  // runs. The result is null when the comparison was refused, as damagedFileIsRefused() expects.
  CCompareDlg *CompareWithFile(const QString &path) {
    m_prompts->ThenFile(path);
    m_frame->Action(kFileCommand)->trigger();
    return m_frame->CompareDialog();
  }

  // Keyboard focus belongs to the active window, so a test that looks at focusWidget() needs the
  // frame shown and active first.
  void ShowFrame() {
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  }

private slots:
  void init() {
    m_doc = std::make_unique<CCnfDoc>();
    m_doc->NewImage();
    SetAppDoc(m_doc.get());
    m_prompts = std::make_unique<CScriptedPrompts>();
    // Questions get a No from the script, so no message box waits for a person.
    m_prompts->AnswerQuestions(QMessageBox::No);
    m_frame = std::make_unique<CMainFrame>(*m_doc);
  }

  void cleanup() {
    // The frame goes first because it refers to the document and was built with the prompts in
    // place. The application's document pointer is cleared before the document it points to is
    // deleted.
    m_frame.reset();
    m_prompts.reset();
    SetAppDoc(nullptr);
    m_doc.reset();
  }

  void menuEntriesPromptInTheStatusBar() {
    QCOMPARE(m_frame->Action(kFileCommand)->statusTip(),
             QStringLiteral("Compare the configuration with a configuration file"));
    QCOMPARE(m_frame->Action(kTerminalCommand)->statusTip(),
             QStringLiteral("Compare the configuration with the one in the terminal"));
  }

  void fileDifferencesInPageTerms() {
    CCompareDlg *dialog = CompareWithFile(OtherFile());
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Compare with other.4x10"));
    QCOMPARE(dialog->Count(), 4);
    QCOMPARE(dialog->CountLabel()->text(), QStringLiteral("4 differences"));
    const QTableWidget *table = dialog->Table();
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("other.4x10"));
    // Page order first, then the words no page shows.
    QCOMPARE(Row(table, 0)[0], QStringLiteral("Reader 1"));
    // Columns 3 and 4 hold this document's text and the file's text, in that order.
    QCOMPARE(Row(table, 1), QStringList({"Reader 2", "TA2", "RELAY 3 Action", "No effect", "Off"}));
    QCOMPARE(Row(table, 2),
             QStringList({"Sensors", "Opened 3", "RELAY 1 If", "Always", "S1 = E1"}));
    // A word has no row or field name: its address takes the second column, the third stays empty,
    // and the values are four hex digits.
    QCOMPARE(Row(table, 3), QStringList({"Words no page shows", "Word 11", "", "0000", "0042"}));
    QVERIFY(m_prompts->messages.isEmpty());
    QVERIFY(!m_doc->IsModified());
  }

  void sortsByAnyColumnAndBack() {
    QTableWidget *table = CompareWithFile(OtherFile())->Table();
    table->horizontalHeader()->setSortIndicatorShown(true);
    // The click goes 5 pixels inside the left edge of column 4. The section position is relative
    // to the header's viewport, so the click is sent there and not to the header itself.
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
    QStringList other;
    for (int r = 0; r < table->rowCount(); ++r)
      other << table->item(r, 4)->text();
    QStringList sorted = other;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    // Either direction is accepted, since the test does not fix which one a first click on a
    // header gives.
    QVERIFY(other == sorted || other == QStringList(sorted.rbegin(), sorted.rend()));
    // Reader 1, Reader 2, Sensors, Words no page shows: these ascend in the alphabet as well as in
    // page order, so the first and last rows are known.
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Reader 1"));
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("Words no page shows"));
  }

  void noDifferencesSaysSo() {
    const QString path = m_dir.filePath(QStringLiteral("same.4x10"));
    QCOMPARE(CConfigFile::Save(path, *m_doc), EFileResult::Ok);
    CCompareDlg *dialog = CompareWithFile(path);
    QVERIFY(dialog);
    // Equal configurations still open the dialog, with an empty table and a sentence in place of a
    // number.
    QCOMPARE(dialog->Count(), 0);
    QCOMPARE(dialog->CountLabel()->text(), QStringLiteral("No differences."));
    QCOMPARE(dialog->Table()->rowCount(), 0);
  }

  void damagedFileIsRefused() {
    const QString path = m_dir.filePath(QStringLiteral("damaged.4x10"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Nine bytes in all, far too few for 256 words of 16 bits. The close that follows flushes them
    // to disk before the frame reads the file.
    file.write("\x07TCX4X10");
    file.close();
    QVERIFY(!CompareWithFile(path));
    QCOMPARE(m_prompts->MessageTexts(), QStringList{QStringLiteral("Invalid configuration data!")});
  }

  void enterAndDoubleClickGoToTheField_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double-click") << true;
  }

  void enterAndDoubleClickGoToTheField() {
    QFETCH(bool, doubleClick);
    ShowFrame();
    CCompareDlg *dialog = CompareWithFile(OtherFile());
    // The dialog must be laid out and on screen before cell rectangles and mouse events mean
    // anything.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTableWidget *table = dialog->Table();
    const SNamedField &field = Field("Sensors", "Opened 3", "RELAY 1 If");
    // Row 2 is the Sensors field in the order checked by fileDifferencesInPageTerms().
    table->setCurrentCell(2, 3);
    if (doubleClick) {
      const QRect cell = table->visualRect(table->currentIndex());
      // The first click of a double-click, as a person makes it.
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
      QTest::keyClick(table, Qt::Key_Return);
    }
    QVERIFY(dialog->isVisible()); // Enter belongs to the list, not to Close
    QVERIFY(m_frame->Page());
    QCOMPARE(m_frame->Page()->TitleId(), field.pageId);
    // Focus may arrive through the event loop after the page opens, so the check is retried. Page
    // controls carry their control id as object name, which is how the field is recognised.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString::number(field.controlId));
    QVERIFY(m_frame->Page()->isAncestorOf(QApplication::focusWidget()));

    // A word no page shows has no field to go to.
    const int before = m_frame->Page()->TitleId();
    table->setCurrentCell(3, 0);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(m_frame->Page()->TitleId(), before);
  }

  void followsTheDocumentsEdits() {
    CCompareDlg *dialog = CompareWithFile(OtherFile());
    QCOMPARE(dialog->Count(), 4);
    // The edit gives m_doc the file's own value, so one of the four differences goes away.
    // Refresh() is called because SetNamedField() is used here without any page or notification.
    SetNamedField(*m_doc, Field("Reader 2", "TA2", "RELAY 3 Action"), QStringLiteral("Off"));
    dialog->Refresh();
    QCOMPARE(dialog->Count(), 3);
    m_doc->NewImage();
    // Here no Refresh() follows: the notification alone has to make the open dialog count again,
    // and the new image brings the fourth difference back.
    m_doc->NotifyImageReplaced();
    QCOMPARE(dialog->Count(), 4);
  }

  void terminalThroughTheTransfer() {
    if (!QFileInfo::exists(CSimProcess::Program()))
      QSKIP("the terminal simulator is not built");
    const QString path = OtherFile();
    CSimProcess sim;
    QVERIFY2(sim.Start({QStringLiteral("--config"), path, QStringLiteral("--no-line-time")}),
             qPrintable(sim.ErrorText()));
    m_doc->SetPort(sim.Device());
    m_doc->SetBaudRate(9600);
    m_doc->SetRetryCount(1);
    m_doc->SetRetryPause(1);
    // A fifth difference on top of the four in the file. It also makes this document differ from a
    // new one, so overwriting it with the terminal's data would be noticed.
    SetNamedField(*m_doc, Field("Reader 4", "TC4", "RELAY 4 Action"), QStringLiteral("On"));
    // The edit above may have set the flag; clearing it lets the later check prove that comparing
    // leaves it alone.
    m_doc->SetModified(false);
    // A copy of all 256 entries, compared after the transfer to show that reading the terminal did
    // not touch the document.
    QStringList image;
    for (int a = 0; a < 256; ++a)
      image << m_doc->Entry(a);
    ShowFrame();

    m_frame->Action(kTerminalCommand)->trigger();
    QVERIFY2(m_prompts->messages.isEmpty(), qPrintable(m_prompts->MessageTexts().join(u'\n')));
    CCompareDlg *dialog = m_frame->CompareDialog();
    QVERIFY(dialog);
    for (int a = 0; a < 256; ++a)
      QCOMPARE(m_doc->Entry(a), image[a]);
    QVERIFY(!m_doc->IsModified());

    // What the simulator was started with, against this document.
    CCnfDoc file;
    QCOMPARE(CConfigFile::Open(path, file), EFileResult::Ok);
    QCOMPARE(dialog->Count(), int(DiffConfigurations(*m_doc, file).size()));
    QCOMPARE(dialog->Count(), 5);
    const QTableWidget *table = dialog->Table();
    // The Reader 4 row falls between the Reader 2 and Sensors rows, hence index 2.
    QCOMPARE(Row(table, 2), QStringList({"Reader 4", "TC4", "RELAY 4 Action", "On", "No effect"}));
    QCOMPARE(table->horizontalHeaderItem(4)->text(),
             QStringLiteral("terminal on %1").arg(sim.Device()));
    dialog->close();

    // After a write the terminal holds this document: nothing differs, though
    // the words went out with bit 15 set.
    m_frame->Action(kWriteCommand)->trigger();
    // The second comparison reads the terminal again, so it sees what the write stored there.
    m_frame->Action(kTerminalCommand)->trigger();
    QVERIFY2(m_prompts->messages.isEmpty(), qPrintable(m_prompts->MessageTexts().join(u'\n')));
    QCOMPARE(m_frame->CompareDialog()->Count(), 0);
    QCOMPARE(m_frame->CompareDialog()->CountLabel()->text(), QStringLiteral("No differences."));
  }

  // Makes a picture on request and is skipped unless TCX_SCREENSHOTS names a folder.
  void screenshot() {
    const QString folder = qEnvironmentVariable("TCX_SCREENSHOTS");
    if (folder.isEmpty())
      QSKIP("TCX_SCREENSHOTS is not set");
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    CCompareDlg *dialog = CompareWithFile(OtherFile());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->Table()->setCurrentCell(1, 0);
    // Lets the event loop run for 50 ms so the new selection is painted before the grab.
    QTest::qWait(50);
    QVERIFY(dialog->grab().save(QDir(folder).filePath(QStringLiteral("dialog-compare.png"))));
  }
};

TCX_TEST_MAIN(TestCompare)
#include "tst_compare.moc"
