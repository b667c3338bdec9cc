/*
 * Runs the Read command over a real serial link against a simulator process that misbehaves in a
 * chosen way, then saves the transfer trace and searches its text. Each test starts the simulator
 * first, because the document's port is the device it offers. The scripted prompts answer the
 * failure message and the file dialog and must be filled before the command that opens them. A
 * cause of failure is recognised both by marks that must be in the trace and by marks that must
 * not.
 */
#include "ScriptedPrompts.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "link/CSerialComm.h"
#include "shell/CMainFrame.h"

#include <QFile>
#include <QTemporaryDir>

// Save transfer trace... in the Configuration menu, after a read that failed:
// the saved trace tells the causes apart as the protocol page says.
class TestTraceMenu : public QObject {
  Q_OBJECT

  static constexpr int kRead = 32772;
  // The menu numbers of the two commands used here, the read and the saving of its trace.
  static constexpr int kSaveTrace = 32852;

private slots:
  void disabledBeforeAnyTerminalCommand() {
    CCnfDoc doc;
    doc.NewImage();
    CMainFrame frame(doc);
    CSerialComm comm;
    frame.SetComm(&comm);
    // Brings the enabled state of the commands up to date before it is checked.
    frame.UpdateCommands();
    // The link exists but has carried nothing yet, so there is no trace to save.
    QVERIFY(!frame.Action(kSaveTrace)->isEnabled());
  }

  // The failure message offers the trace at once: Save asks for the file.
  void failureMessageSavesTheTrace() {
    QTemporaryDir dir;
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--no-line-time"), QStringLiteral("--busy")}));
    CCnfDoc doc;
    doc.NewImage();
    // The device is known only once the simulator has started.
    doc.SetPort(sim.Device());
    doc.SetRetryCount(0);
    doc.SetRetryPause(1);
    CMainFrame frame(doc);
    CSerialComm comm;
    frame.SetComm(&comm);
    CScriptedPrompts prompts;
    const QString path = dir.filePath(QStringLiteral("offered.txt"));
    // Two answers for one command: the button in the failure message, then the file dialog this
    // button leads to.
    prompts.ThenButton(QMessageBox::Save);
    prompts.ThenFile(path);
    frame.Action(kRead)->trigger();
    // Compared before messages[0] is used; it also shows that saving the trace raised no message
    // of its own.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages[0].buttons & QMessageBox::Save);
    QCOMPARE(prompts.files.size(), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("| Busy v"));
  }

  void failedReadTellsItsCause_data() {
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // With a silent line nothing is received, so not a single " <- " entry may appear.
    QTest::newRow("cut cable") << QStringList{QStringLiteral("--silent")}
                               << QStringList{QStringLiteral("| no answer within")}
                               << QStringList{QStringLiteral(" <- ")};
    // Bytes do arrive but are dropped, so neither an accepted answer nor a rejected one may be
    // noted.
    QTest::newRow("wrong baud rate")
        << QStringList{QStringLiteral("--wrong-baud")}
        << QStringList{QStringLiteral(" <- "), QStringLiteral("| dropped ")}
        << QStringList{QStringLiteral(": answer"), QStringLiteral("not an answer")};
    // The absent mark does not clash with the present one: in ": not an answer" the colon is
    // followed by "not", so ": answer" is not part of it.
    QTest::newRow("second program on the line")
        << QStringList{QStringLiteral("--other-host")}
        << QStringList{QStringLiteral(" <- "), QStringLiteral(": not an answer to this request")}
        << QStringList{QStringLiteral(": answer")};
    QTest::newRow("busy terminal")
        << QStringList{QStringLiteral("--busy")} << QStringList{QStringLiteral("| Busy v")}
        << QStringList{QStringLiteral("no answer within")};
  }
  void failedReadTellsItsCause() {
    QFETCH(QStringList, simArgs);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    CSimProcess sim;
    QVERIFY2(sim.Start(QStringList{QStringLiteral("--no-line-time")} + simArgs),
             qPrintable(sim.ErrorText()));
    CCnfDoc doc;
    doc.NewImage();
    doc.SetPort(sim.Device());
    doc.SetBaudRate(9600);
    doc.SetRetryCount(1);
    doc.SetRetryPause(1);
    CMainFrame frame(doc);
    CSerialComm comm;
    frame.SetComm(&comm);
    CScriptedPrompts prompts;
    // The offer to save in the failure message is not taken, so the trace is saved through the
    // menu below.
    prompts.AnswerQuestions(QMessageBox::No);
    frame.Action(kRead)->trigger();
    QVERIFY(!prompts.messages.isEmpty());
    // The last message is the one that has to name the menu command.
    QVERIFY2(prompts.messages.back().text.contains(QStringLiteral("Save transfer trace...")),
             qPrintable(prompts.messages.back().text));

    frame.UpdateCommands();
    QVERIFY(frame.Action(kSaveTrace)->isEnabled());
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    prompts.ThenFile(path);
    frame.Action(kSaveTrace)->trigger();
    // One file dialog in all: the failed read itself must not have asked for a file.
    QCOMPARE(prompts.files.size(), 1);
    QVERIFY(prompts.files[0].save);
    // Named with the date, the time and the port.
    QVERIFY2(prompts.files[0].selected.value(0).contains(QStringLiteral("transfer-trace-")),
             qPrintable(prompts.files[0].selected.value(0)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("# tcx4611 transfer trace\n")));
    // The marks are looked for in the entries, below the heading's comments.
    QString trace;
    // The heading's lines start with # and could hold the same words as the marks, so they are
    // left out of the search.
    for (const QString &line : text.split(u'\n'))
      if (!line.startsWith(u'#'))
        trace += line + u'\n';
    // The request must be in the trace whatever went wrong after it, which also shows that the
    // trace is not empty.
    QVERIFY(trace.contains(QStringLiteral(" -> 7E ")));
    for (const QString &mark : present)
      QVERIFY2(trace.contains(mark), qPrintable(mark + QStringLiteral(" missing:\n") + trace));
    for (const QString &mark : absent)
      QVERIFY2(!trace.contains(mark), qPrintable(mark + QStringLiteral(" present:\n") + trace));
  }
};

TCX_TEST_MAIN(TestTraceMenu)
#include "tst_tracemenu.moc"
