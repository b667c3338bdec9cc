/*
 * Checks undo and redo by comparing whole configuration images before and after each step. Changes
 * are made through named fields, label cells, a page reset, a terminal read or the document
 * itself; CEditHistory gathers each into one command on a QUndoStack, and Settle() closes the
 * current one so that the next change starts a new one. The same stack decides whether the
 * document counts as modified, so the tests also follow the saved state through Save, Open and
 * New. Most of them work through the main window's Undo and Redo actions, whose texts must name
 * the change.
 */
#include "ScriptedPrompts.h"
#include "ScriptedTerminal.h"
#include "TestMain.h"

#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "document/CSettings.h"
#include "pages/CCommonView.h"
#include "rules/PageNames.h"
#include "shell/CEditHistory.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

using Image = std::array<QString, 256>;

// Copies every entry as text, so two images can be compared with ==. The array has 256 places and
// is not range checked, so kEntryCount must not be larger.
Image Snapshot(const CCnfDoc &doc) {
  Image image;
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    image[size_t(a)] = doc.Entry(a);
  return image;
}

// The addresses where two images differ, for a readable failure.
QString Differences(const Image &a, const Image &b) {
  // Each difference reads address, first image, second image; an entry 10 that is 050B in one and
  // 0201 in the other gives "10: 050B/0201".
  QStringList out;
  for (int i = 0; i < CCnfDoc::kEntryCount; ++i)
    if (a[size_t(i)] != b[size_t(i)])
      out << QStringLiteral("%1: %2/%3").arg(i).arg(a[size_t(i)], b[size_t(i)]);
  return out.join(QStringLiteral(", "));
}

} // namespace

class TestUndo : public QObject {
  Q_OBJECT

  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<CScriptedPrompts> m_prompts;

  // Asked from the window at each call, because init() builds a new one with its own history for
  // every test.
  QUndoStack *Stack() const { return m_frame->History()->Stack(); }
  QAction *Undo() const { return m_frame->Action(57643); }
  QAction *Redo() const { return m_frame->Action(57644); }

  void ShowPage(int item) {
    CLeftView *tree = m_frame->LeftView();
    tree->setCurrentItem(tree->FindItem(item));
    QVERIFY(m_frame->Page());
  }

  // A label cell of the page on screen, by its position among the page's cells.
  CLabelEdit *Cell(int index) const {
    // The index follows the order in which findChildren() lists the cells. An index past the end
    // gives null.
    const QList<CLabelEdit *> cells = m_frame->Page()->Form()->findChildren<CLabelEdit *>();
    return index < cells.size() ? cells[index] : nullptr;
  }

private slots:
  void init() {
    CSettings::Sync();
    m_doc = std::make_unique<CCnfDoc>();
    m_doc->NewImage();
    SetAppDoc(m_doc.get());
    m_prompts = std::make_unique<CScriptedPrompts>();
    // Cancel is the standing answer; a test that needs a command to go on past a question changes
    // it.
    m_prompts->AnswerQuestions(QMessageBox::Cancel);
    m_frame = std::make_unique<CMainFrame>(*m_doc);
  }

  void cleanup() {
    // The window was built on the document and goes before it, and the application-wide pointer is
    // cleared in between.
    m_frame.reset();
    SetAppDoc(nullptr);
    m_doc.reset();
    m_prompts.reset();
  }

  // Every field of every page: a change through its page's store rule is one
  // command, and undo gives back exactly the words before it.
  void everyFieldIsUndoneWordForWord() {
    CEditHistory *history = m_frame->History();
    int changed = 0;
    for (const SNamedField &field : NamedFields()) {
      const QString now = NamedFieldText(*m_doc, field);
      QString other;
      // Takes the first choice that differs from the present text. A field without one cannot be
      // changed here and is skipped.
      for (const QString &choice : NamedFieldChoices(field))
        if (choice != now) {
          other = choice;
          break;
        }
      if (other.isEmpty())
        continue;
      const QString where =
          field.page + QLatin1Char('/') + field.row + QLatin1Char('/') + field.field;
      // Taken anew for each field, because the changes to earlier fields are still in the
      // document.
      const Image before = Snapshot(*m_doc);
      const int count = Stack()->count();
      // The change is made on the document and not in a cell, so the document is flagged as
      // changed by hand, as in stackIsBounded().
      m_doc->SetModified(true);
      QVERIFY2(SetNamedField(*m_doc, field, other), qPrintable(where));
      history->Settle();
      const Image after = Snapshot(*m_doc);
      // Another choice may be stored as the same words; then nothing changed and no command is
      // expected.
      if (after == before)
        continue;
      ++changed;
      QVERIFY2(Stack()->count() == count + 1, qPrintable(where));
      // The command's text must hold the new choice, or the page's name when the field has no
      // name.
      QVERIFY2(Stack()->undoText().contains(field.field.isEmpty() ? field.page : other),
               qPrintable(where + QStringLiteral(": ") + Stack()->undoText()));
      Undo()->trigger();
      QVERIFY2(Snapshot(*m_doc) == before,
               qPrintable(where + QStringLiteral(": ") + Differences(Snapshot(*m_doc), before)));
      QCOMPARE(NamedFieldText(*m_doc, field), now);
      // Redo leaves the change in place, so the fields are tested on an image that fills up as the
      // loop goes on.
      Redo()->trigger();
      QVERIFY2(Snapshot(*m_doc) == after, qPrintable(where));
    }
    // Guards against a loop that skips nearly everything and passes without having tested much.
    QVERIFY(changed > 100);
  }

  // A choice in a cell is named in page terms; undo shows the page with the
  // cell in focus, and the saved state is unmodified again.
  void cellChoiceUndoneFromTheMenu() {
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    ShowPage(0);
    CLabelEdit *cell = Cell(0);
    QVERIFY(cell);
    // The name is kept and not the pointer, as the page is left and shown again before the
    // comparison.
    const QString controlName = cell->objectName();
    const Image before = Snapshot(*m_doc);
    QVERIFY(!m_doc->IsModified());
    QVERIFY(!Undo()->isEnabled());
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_Down);
    // Settle() is not called here, so the check waits until the history has taken up the change by
    // itself.
    QTRY_VERIFY(Undo()->isEnabled());
    QVERIFY(m_doc->IsModified());
    QVERIFY2(Undo()->text().startsWith(QStringLiteral("&Undo Reader 1, ")),
             qPrintable(Undo()->text()));
    QVERIFY(Undo()->text().contains(QStringLiteral(" → ")));

    // Another page is shown first, so that undo has to bring back the one where the change was
    // made.
    ShowPage(4);
    Undo()->trigger();
    QCOMPARE(Snapshot(*m_doc), before);
    QVERIFY(!m_doc->IsModified());
    QCOMPARE(m_frame->LeftView()->currentItem(), m_frame->LeftView()->FindItem(0));
    // Without a focus widget the next line would use a null pointer.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), controlName);
    QVERIFY(m_frame->statusBar()->currentMessage().startsWith(QStringLiteral("Undone: ")));
    QVERIFY(Redo()->text().startsWith(QStringLiteral("&Redo Reader 1, ")));
    Redo()->trigger();
    QVERIFY(Snapshot(*m_doc) != before);
    QVERIFY(m_doc->IsModified());
  }

  // A reset of many words is one command named after the page.
  void resetIsOneCommand() {
    ShowPage(0);
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(Cell(i * 2), Qt::Key_Down);
      // Settling after each key keeps the three changes apart as three commands.
      m_frame->History()->Settle();
    }
    const Image edited = Snapshot(*m_doc);
    const int count = Stack()->count();
    QCOMPARE(count, 3);
    m_frame->Action(32777)->trigger();
    m_frame->History()->Settle();
    QCOMPARE(Stack()->count(), count + 1);
    QCOMPARE(Undo()->text(), QStringLiteral("&Undo Reset Reader 1"));
    Undo()->trigger();
    QCOMPARE(Snapshot(*m_doc), edited);
    // With the reset undone, the three single changes are still on the stack; taking them back
    // leads to the unmodified start.
    for (int i = 0; i < 3; ++i)
      Undo()->trigger();
    QVERIFY(!m_doc->IsModified());
  }

  // A read from the terminal, however long it runs, is one command.
  void readIsOneCommand() {
    CScriptedTerminal terminal;
    // Each address gets a word of its own, 0x0100 plus the address, so address 10 holds 010A as
    // checked below. A word read into the wrong place would show.
    for (int a = 10; a < 242; ++a)
      terminal.memory[size_t(a)] = quint16(0x0100 + a);
    m_doc->SetPort(QStringLiteral("/dev/pts/3"));
    m_doc->SetBaudRate(9600);
    m_frame->SetComm(&terminal);
    const Image before = Snapshot(*m_doc);
    m_frame->Action(32772)->trigger();
    QCOMPARE(m_doc->Entry(10), QStringLiteral("010A"));
    // Lets pending events run, so that the history can finish its command before the stack is
    // counted.
    QApplication::processEvents();
    QCOMPARE(Stack()->count(), 1);
    QCOMPARE(Undo()->text(), QStringLiteral("&Undo Read configuration from pts/3"));
    // A finished read leaves the document unmodified, although it can be undone.
    QVERIFY(!m_doc->IsModified());
    Undo()->trigger();
    QCOMPARE(Snapshot(*m_doc), before);
    Redo()->trigger();
    QCOMPARE(m_doc->Entry(10), QStringLiteral("010A"));
  }

  // Save marks where the user stands; Open and New leave nothing to undo.
  void cleanStateFollowsSaveOpenAndNew() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("door.4x10"));
    ShowPage(0);
    QTest::keyClick(Cell(0), Qt::Key_Down);
    m_frame->History()->Settle();
    QVERIFY(m_frame->SaveDocument(file));
    QVERIFY(!m_doc->IsModified());
    QTest::keyClick(Cell(0), Qt::Key_Down);
    m_frame->History()->Settle();
    QVERIFY(m_doc->IsModified());
    // Saving marked the state after one change and a second change followed. This undo returns to
    // the saved state, the next goes behind it and counts as modified, and one redo reaches it
    // again.
    Undo()->trigger();
    QVERIFY(!m_doc->IsModified());
    Undo()->trigger();
    QVERIFY(m_doc->IsModified());
    Redo()->trigger();
    QVERIFY(!m_doc->IsModified());

    QVERIFY(m_frame->OpenDocument(file));
    QCOMPARE(Stack()->count(), 0);
    QVERIFY(!Undo()->isEnabled());
    QTest::keyClick(Cell(0), Qt::Key_Down);
    m_frame->History()->Settle();
    QVERIFY(Undo()->isEnabled());
    // The standing Cancel from init() would stop New at the save question; No lets it go on and
    // drop the change.
    m_prompts->AnswerQuestions(QMessageBox::No);
    m_frame->OnNew();
    QCOMPARE(Stack()->count(), 0);
    QVERIFY(!m_doc->IsModified());
  }

  // The stack keeps the newest changes up to its bound.
  void stackIsBounded() {
    CCnfDoc doc;
    // A document and history of their own, without a window, so that the bound can be as small as
    // 3.
    CEditHistory history(doc, 3);
    for (int i = 1; i <= 5; ++i) {
      doc.SetModified(true);
      doc.SetValue(20, quint16(i));
      history.Settle();
    }
    QCOMPARE(history.Stack()->count(), 3);
    while (history.Stack()->canUndo())
      history.Stack()->undo();
    // The values 1 to 5 make five commands, of which the last three are kept. Undoing 5, 4 and 3
    // leaves 2, as the commands that led there are gone.
    QCOMPARE(doc.Value(20), quint16(2));
  }
};

TCX_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
