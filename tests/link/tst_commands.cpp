/*
 * Runs the terminal commands with a real main window and progress dialog, a scripted terminal and
 * scripted answers to the message boxes. A command returns only when it is finished, so answers
 * are queued before the call, and anything that must happen midway, such as a click, is hooked to
 * a terminal request with OnCall. Afterwards the tests check the messages, the terminal's log and,
 * where it matters, that the window is enabled and the cursor restored. Window, document and
 * prompts are made anew for each test.
 */
#include "ScriptedPrompts.h"
#include "ScriptedTerminal.h"
#include "TestMain.h"
#include "document/CCnfDoc.h"
#include "linkui/CProgressDlg.h"
#include "linkui/CWidgetLinkUi.h"
#include "linkui/TerminalCommands.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

// The terminal commands as the main window runs them, with the message boxes
// answered by the scripted prompts.
class TestCommands : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void readShowsProgressAndCancels();
  void writeFailureMessage();
  void setTimeAsksFirst();
  void directCommandMessage();
  void statusReport();

private:
  std::unique_ptr<CScriptedPrompts> m_prompts;
  // The answers of the next questions.
  void Answer(const QList<QMessageBox::StandardButton> &buttons) {
    // Answers are used in the order given, the first button for the first question.
    for (QMessageBox::StandardButton b : buttons)
      m_prompts->ThenButton(b);
  }
  // Owns the other two: m_owner as its central widget and m_doc through the parent passed to it.
  // cleanup therefore deletes the window and nothing else.
  QMainWindow *m_main = nullptr;
  QWidget *m_owner = nullptr;
  CCnfDoc *m_doc = nullptr;
};

void TestCommands::init() {
  m_prompts = std::make_unique<CScriptedPrompts>();
  m_main = new QMainWindow;
  m_owner = new QWidget;
  m_main->setCentralWidget(m_owner);
  m_main->show();
  m_doc = new CCnfDoc(m_main);
  m_doc->SetPort(QStringLiteral("/dev/ttyS1"));
  m_doc->SetBaudRate(4800);
  m_doc->SetRetryCount(1);
  m_doc->SetRetryPause(0);
}

void TestCommands::cleanup() {
  // The prompts go before the window, the reverse of the order in init.
  m_prompts.reset();
  delete m_main;
}

// The hooks run inside ReadConfiguration, which is the only time the dialog can be seen and
// clicked. They store what they find in locals, and the checks follow once the call has returned.
void TestCommands::readShowsProgressAndCancels() {
  CScriptedTerminal terminal;
  bool disabledDuringTransfer = false;
  QString caption, half;
  CProgressDlg *dlg = nullptr;
  // Address 10 is the first request, so the dialog is looked up here and the pointer kept for the
  // later hooks.
  terminal.OnCall("ReadAddress 10", [&] {
    dlg = m_main->findChild<CProgressDlg *>();
    disabledDuringTransfer = !m_main->isEnabled();
    caption = dlg ? dlg->windowTitle() : QString();
  });
  // When 126 is asked for, addresses 10 to 125 are done: 116 of 232, which is 50%.
  terminal.OnCall("ReadAddress 126", [&] {
    half = dlg->findChild<QLabel *>(QString::number(CProgressDlg::IDC_PERCENT))->text();
    QTest::mouseClick(dlg->findChild<QPushButton *>("2"), Qt::LeftButton);
  });
  // The click at 126 gets No and the one at 150 gets Yes. Both answers must be queued before the
  // read starts.
  Answer({QMessageBox::No, QMessageBox::Yes});
  terminal.OnCall("ReadAddress 150",
                  [&] { QTest::mouseClick(dlg->findChild<QPushButton *>("2"), Qt::LeftButton); });

  QVERIFY(!ReadConfiguration(m_owner, *m_doc, terminal));

  QVERIFY(disabledDuringTransfer);
  QCOMPARE(caption, QStringLiteral("Reading configuration"));
  QCOMPARE(half, QStringLiteral("50%"));
  QCOMPARE(m_prompts->messages.size(), 2);
  QCOMPARE(m_prompts->messages[0].text, QStringLiteral("Stop reading?"));
  QCOMPARE(m_prompts->messages[0].icon, QMessageBox::Question);
  QCOMPARE(m_prompts->messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
  // Compares the pointer only; the dialog itself is not used any more after the transfer.
  QCOMPARE(m_prompts->messages[0].parent, dlg);
  // No went on with 127; Yes stopped before 151.
  QCOMPARE(terminal.Calls("ReadAddress").last(), QStringLiteral("ReadAddress 150"));
  QCOMPARE(terminal.Log().last(), QStringLiteral("ClosePort"));
  QVERIFY(m_main->isEnabled());
  // overrideCursor gives null once no override is left. One left behind would stay on the whole
  // application.
  QVERIFY(!QApplication::overrideCursor());
  // Entries up to 150 had been asked for, yet a read that was stopped must not mark the document
  // as modified.
  QVERIFY(!m_doc->IsModified());
}

void TestCommands::writeFailureMessage() {
  CScriptedTerminal terminal;
  terminal.FailFrom(12);
  QVERIFY(!WriteConfiguration(m_owner, *m_doc, terminal));
  QCOMPARE(m_prompts->messages.size(), 1);
  QCOMPARE(m_prompts->messages[0].icon, QMessageBox::Critical);
  // The failure says where the trace of what went over the line is saved.
  QCOMPARE(m_prompts->messages[0].text,
           QStringLiteral("Some errors occured during the transmission. Try again!\n\n"
                          "Configuration > Save transfer trace... keeps what went over the line, "
                          "for support."));
  QVERIFY(m_main->isEnabled());
  QVERIFY(!terminal.IsOpen());

  // A complete write shows nothing.
  m_prompts->messages.clear();
  CScriptedTerminal good;
  QVERIFY(WriteConfiguration(m_owner, *m_doc, good));
  QVERIFY(m_prompts->messages.isEmpty());
}

void TestCommands::setTimeAsksFirst() {
  CScriptedTerminal terminal;
  Answer({QMessageBox::No});
  SetTerminalTime(m_owner, *m_doc, terminal);
  QCOMPARE(m_prompts->messages.size(), 1);
  QCOMPARE(m_prompts->messages[0].text,
           QStringLiteral("Are you sure you want to set your terminal's clock?"));
  // After No the log is empty, so not even the port was opened.
  QVERIFY(terminal.Log().isEmpty());

  m_prompts->messages.clear();
  Answer({QMessageBox::Yes});
  terminal.setClockResult = 1;
  SetTerminalTime(m_owner, *m_doc, terminal);
  // The question and the error make two messages; the result 1 set above is what brings the
  // second.
  QCOMPARE(m_prompts->messages.size(), 2);
  QCOMPARE(m_prompts->messages[1].text, QStringLiteral("Error! Time not written."));
  QCOMPARE(m_prompts->messages[1].icon, QMessageBox::Critical);
  QVERIFY(terminal.Log().contains("SetClock"));
  QVERIFY(!QApplication::overrideCursor());
}

void TestCommands::directCommandMessage() {
  CScriptedTerminal terminal;
  terminal.sendCommandResult = 4;
  // The caller counts commands from 1, the terminal from 0, so 8 goes out as 7.
  TestDirectCommand(m_owner, *m_doc, terminal, 8);
  QCOMPARE(terminal.Calls("SendCommand"), QStringList{"SendCommand 7"});
  QCOMPARE(m_prompts->messages.size(), 1);
  QCOMPARE(m_prompts->messages[0].text, QStringLiteral("Busy or not connected"));
  QCOMPARE(m_prompts->messages[0].icon, QMessageBox::Critical);
  QCOMPARE(m_prompts->messages[0].parent, m_owner);

  m_prompts->messages.clear();
  terminal.openFails = true;
  TestDirectCommand(m_owner, *m_doc, terminal, 1);
  QCOMPARE(m_prompts->messages.size(), 1);
  QCOMPARE(m_prompts->messages[0].text, QStringLiteral("Unable to open COM port."));
  // The same terminal served both calls, so the one entry is from the first: without an open port
  // no command is sent.
  QCOMPARE(terminal.Calls("SendCommand").size(), 1);
}

void TestCommands::statusReport() {
  CScriptedTerminal terminal;
  terminal.dipSwitch = 0x00C5;
  const SStatusReport report = RunStatus(m_owner, *m_doc, terminal);
  QVERIFY(report.ok);
  QCOMPARE(report.texts.language, QStringLiteral("Gre"));
  QVERIFY(m_prompts->messages.isEmpty());
  // The rate comes from the document set up in init and must be passed to the terminal exactly
  // once.
  QCOMPARE(terminal.Calls("BaudRate"), QStringList{"BaudRate 4800"});
}

TCX_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
