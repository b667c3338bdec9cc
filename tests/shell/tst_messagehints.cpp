/*
 * Drives a real main window with scripted prompts and a scripted terminal, and compares the exact
 * texts of messages, status bar and fields. Before each test init() builds a document, the
 * prompts, the window and the terminal; a test queues its answers, triggers a menu command by
 * number or types into a page field, then reads what the prompts recorded. Answers must be queued
 * before the command is triggered, because its dialogs run inside that call. The window and the
 * application-wide pointers refer to objects owned by the test class, so cleanup() takes them down
 * in a fixed order.
 */
#include "ScriptedPrompts.h"
#include "ScriptedTerminal.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CSettings.h"
#include "link/CTR46Comm2.h"
#include "link/TraceStringIds.h"
#include "pages/CCommonView.h"
#include "resources/Strings.h"
#include "shell/CCommDialog.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

// Messages that say what to do, and the status bar that says what was done,
// through the main window's menus and pages as a user meets them.
class TestMessageHints : public QObject {
  Q_OBJECT

  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CScriptedPrompts> m_prompts;
  // The window and SetAppComm() get this as a raw pointer, so it has to outlive the window.
  std::unique_ptr<CScriptedTerminal> m_terminal;
  std::unique_ptr<CMainFrame> m_frame;

  // QAction ignores trigger() while it is explicitly disabled, so a test that uses this also
  // depends on the command being enabled.
  void Trigger(int command) { m_frame->Action(command)->trigger(); }
  // Selecting the tree item brings up its page; the field is then found by its control number,
  // which is its object name in decimal. The result is null if the page has no such line edit.
  QLineEdit *ShowField(int item, int id) {
    m_frame->LeftView()->setCurrentItem(m_frame->LeftView()->FindItem(item));
    return m_frame->Page()->Form()->findChild<QLineEdit *>(QString::number(id));
  }
  // Presses OK in the Communication dialog with `typed` as the port, and
  // leaves it with Cancel if it stays open.
  static CScriptedPrompts::DialogAnswer OkWithPort(const QString &typed, QString *placeholder) {
    // The answer runs later, inside the command that opens the dialog. So `typed` is copied into
    // it, while `placeholder` must still exist at that time; it may be null when the caller does
    // not want the text.
    return [typed, placeholder](QDialog &dialog) {
      auto *ports = dialog.findChild<QComboBox *>(QStringLiteral("1068"));
      // A combo box has a line edit only while it is editable, hence the check before the
      // placeholder is read.
      if (placeholder && ports && ports->lineEdit())
        *placeholder = ports->lineEdit()->placeholderText();
      if (ports)
        ports->setEditText(typed);
      // The dialog must be on screen before the click: below, being visible afterwards is the sign
      // that OK was refused.
      dialog.show();
      if (auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("1")))
        QTest::mouseClick(ok, Qt::LeftButton);
      // A refused OK leaves the dialog open, which is answered as Cancel; otherwise the dialog's
      // own result is passed on.
      return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
    };
  }

private slots:
  void init() {
    // Set anew for each test, because the write row below counts its messages exactly.
    CSettings::SetInt(ESetting::BackupBeforeWrite, 0);
    m_doc = std::make_unique<CCnfDoc>();
    m_doc->NewImage();
    // The status bar test expects the last part of this path, ttyS1, and the port tests check that
    // the whole path is left unchanged.
    m_doc->SetPort(QStringLiteral("/dev/ttyS1"));
    m_doc->SetBaudRate(9600);
    // One retry without a pause keeps the failing transfers short.
    m_doc->SetRetryCount(1);
    m_doc->SetRetryPause(0);
    SetAppDoc(m_doc.get());
    m_prompts = std::make_unique<CScriptedPrompts>();
    // A standing Yes lets a command that asks first carry on.
    m_prompts->AnswerQuestions(QMessageBox::Yes);
    m_frame = std::make_unique<CMainFrame>(*m_doc);
    m_terminal = std::make_unique<CScriptedTerminal>();
    // The window and the application-wide pointer are given the same terminal, so either way leads
    // to the calls and results scripted here.
    m_frame->SetComm(m_terminal.get());
    SetAppComm(m_terminal.get());
    m_frame->resize(1000, 600);
    m_frame->show();
    m_frame->activateWindow();
    // Keyboard focus exists only in an active window, and numberFieldNamesItsRange() checks the
    // focus widget.
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  }
  void cleanup() {
    // The window goes first because it was built on the document and holds the terminal. Each
    // application-wide pointer is cleared before the object behind it is destroyed.
    m_frame.reset();
    SetAppComm(nullptr);
    m_terminal.reset();
    SetAppDoc(nullptr);
    m_doc.reset();
    m_prompts.reset();
    // Cleared here and not in the tests, since cleanup() also runs after a check has failed
    // halfway through one.
    CCommDialog::SetPortSource({});
  }

  // The address, and what came back as the terminal component tells it.
  void failedTransferSaysWhatCameBack_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("hintId"); // 0: none known
    // The same cause must give the same hint for a read and a write: NoAnswer expects 41703 in
    // both rows. Unknown expects no hint line at all.
    QTest::newRow("read, nothing") << 32772 << int(ELinkFailure::NoAnswer) << 41703;
    QTest::newRow("read, undecoded") << 32772 << int(ELinkFailure::Undecoded) << 41704;
    QTest::newRow("read, busy") << 32772 << int(ELinkFailure::Busy) << 41705;
    QTest::newRow("read, unknown") << 32772 << int(ELinkFailure::Unknown) << 0;
    QTest::newRow("write, nothing") << 32774 << int(ELinkFailure::NoAnswer) << 41703;
  }
  void failedTransferSaysWhatCameBack() {
    QFETCH(int, command);
    QFETCH(int, failure);
    QFETCH(int, hintId);
    // The address given here has to turn up in the message, as "at address 57".
    m_terminal->FailFrom(57);
    // The cause travels through the data table as an int and is turned back into the enum here.
    m_terminal->failure = ELinkFailure(failure);
    Trigger(command);
    // The expected text is put together in the order shown to the user: the failure with its
    // address, the hint on a line of its own if there is one, then a blank line and the offer to
    // save the trace.
    QString expected = QStringLiteral("Some errors occured during the transmission. Try again!\n"
                                      "The transfer failed at address 57.");
    if (hintId)
      expected += u'\n' + Str(hintId);
    // The box offers to save the trace; a write that stopped part-way then
    // says what the terminal holds.
    expected += QStringLiteral("\n\n") + Str(IDS_TRACE_FAILURE_HINT);
    // Checked before the first message is indexed: a read gives one message, a write gives a
    // second one after it.
    QCOMPARE(m_prompts->messages.size(), command == 32774 ? 2 : 1);
    QCOMPARE(m_prompts->messages[0].text, expected);
    // The status bar reports what was done, so a failed transfer must leave it empty.
    QCOMPARE(m_frame->statusBar()->currentMessage(), QString());
  }

  void portThatDoesNotOpenSaysWhy() {
#ifdef Q_OS_WIN
    QSKIP("ports are chosen from the list on Windows");
#endif
    QTemporaryDir dir;
    // The temporary folder is new and empty, so nothing by this name exists and opening it must
    // fail.
    const QString device = dir.filePath(QStringLiteral("no-such-tty"));
    // With an empty list the typed name is the only port the dialog can use.
    CCommDialog::SetPortSource([] { return QStringList(); });
    m_prompts->Then(OkWithPort(device, nullptr));
    Trigger(32778);
    // value(0) gives an empty string when there was no message. The split then yields one line and
    // the size check fails, before lines[1] is touched.
    const QStringList lines = m_prompts->MessageTexts().value(0).split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], Str(40140).arg(device));
    // The system's reason after the port's name.
    QVERIFY2(lines[1].startsWith(device + QStringLiteral(": ")) &&
                 lines[1].size() > device.size() + 3,
             qPrintable(lines[1]));
    // The name was refused and the dialog left with Cancel, so the port from init() must still
    // stand.
    QCOMPARE(m_doc->Port(), QStringLiteral("/dev/ttyS1"));
  }

  void noPortFoundSaysANameCanBeTyped() {
#ifdef Q_OS_WIN
    QSKIP("ports are chosen from the list on Windows");
#endif
    CCommDialog::SetPortSource([] { return QStringList(); });
    QString placeholder;
    // OK is pressed with an empty name. The placeholder is picked up in the same run of the
    // dialog, before the click.
    m_prompts->Then(OkWithPort(QString(), &placeholder));
    Trigger(32778);
    QCOMPARE(placeholder, Str(41709));
    // The whole list is compared, so a second message would fail the test too.
    QCOMPARE(m_prompts->MessageTexts(), QStringList{Str(41708)});
    QCOMPARE(m_doc->Port(), QStringLiteral("/dev/ttyS1"));
  }

  // A wrong number names the field and its range, the focus stays in it,
  // and a replaced value is said.
  void numberFieldNamesItsRange_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("shown");
    // The field is checked while typing: 3 and 30 pass, and the third digit makes 300, which is
    // above 255 and is replaced by it.
    QTest::newRow("frequency 300")
        << 7 << 1219 << QStringLiteral("300")
        << QStringLiteral("300 is out of range; the field now holds 255.\n"
                          "\"Frequency\" takes a whole number from 0 to 255.")
        << QStringLiteral("255");
    QTest::newRow("frequency 255")
        << 7 << 1219 << QStringLiteral("255") << QString() << QStringLiteral("255");
    // This field reports the wrong number but keeps it: 16 is still shown after the message,
    // unlike 300 above.
    QTest::newRow("door time 16")
        << 10 << 1063 << QStringLiteral("16")
        << QStringLiteral("Please enter an integer between 0 and 15.\n"
                          "\"Door open MAX time \u2013 Door 1\" takes a whole number from 0 to 15.")
        << QStringLiteral("16");
  }
  void numberFieldNamesItsRange() {
    QFETCH(int, item);
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QLineEdit *edit = ShowField(item, id);
    QVERIFY(edit);
    edit->setFocus();
    // With the old value selected, the first key replaces it and the field holds just what was
    // typed.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Messages and questions are joined, so a box of either kind counts as something said.
    const QStringList said = m_prompts->MessageTexts() + m_prompts->QuestionTexts();
    QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit->text(), shown);
    QCOMPARE(QApplication::focusWidget(), edit);
    // After a complaint the whole text is selected, so the next key typed overwrites it.
    if (!message.isEmpty())
      QCOMPARE(edit->selectedText(), shown);
  }

  void directCommandTestSaysWhatItSent() {
    m_frame->LeftView()->setCurrentItem(m_frame->LeftView()->FindItem(15));
    auto *test = m_frame->Page()->Form()->findChild<QPushButton *>(QStringLiteral("1490"));
    QVERIFY(test);
    QTest::mouseClick(test, Qt::LeftButton);
    // The call counts commands from 0 and the status text from 1, so 7 here is DC8 below.
    QCOMPARE(m_terminal->Calls(QStringLiteral("SendCommand")),
             QStringList{QStringLiteral("SendCommand 7")});
    QCOMPARE(m_frame->statusBar()->currentMessage(),
             QStringLiteral("Direct command DC8 sent to ttyS1"));
    // A command the terminal did not take says nothing was done.
    m_frame->statusBar()->clearMessage();
    // A nonzero result makes the scripted terminal refuse the command. The status bar was emptied
    // first, or the text of the successful click would still be there.
    m_terminal->sendCommandResult = 4;
    QTest::mouseClick(test, Qt::LeftButton);
    QCOMPARE(m_prompts->MessageTexts(), QStringList{QStringLiteral("Busy or not connected")});
    QCOMPARE(m_frame->statusBar()->currentMessage(), QString());
  }

  void exportReportSaysWhereItWent() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Lobby.pdf"));
    // The answer refers to `pdf` by reference, which holds because the file dialog runs inside
    // Trigger() below.
    m_prompts->AnswerFiles([&](bool) { return pdf; });
    Trigger(32961);
    // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and an
    // empty report.
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(m_frame->statusBar()->currentMessage(),
             QStringLiteral("Report exported to Lobby.pdf"));
    // A report that could not be written says so instead.
    m_frame->statusBar()->clearMessage();
    // The folder in this path is never created, so the report cannot be written there.
    const QString blocked = dir.filePath(QStringLiteral("no-such-folder/Lobby.pdf"));
    m_prompts->AnswerFiles([&](bool) { return blocked; });
    Trigger(32961);
    // One message in all also shows that the successful export before it raised none.
    QCOMPARE(m_prompts->MessageTexts().size(), 1);
    QCOMPARE(m_frame->statusBar()->currentMessage(), QString());
  }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it.
TCX_TEST_MAIN(TestMessageHints)
#include "tst_messagehints.moc"
