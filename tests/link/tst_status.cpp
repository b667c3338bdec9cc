/*
 * Checks how terminal status values are turned into text, and how fetching the status, setting the
 * clock and sending a direct command behave on success, refusal and a port that does not open. The
 * conversion tests call plain functions from data tables. The others script a result into the
 * fixture's terminal, run one operation and compare its return value with the log, where the order
 * of wait cursor, port, command and error message is part of what is tested.
 */
#include "LinkFixture.h"
#include "TestMain.h"
#include "link/DirectCommand.h"
#include "link/TerminalClock.h"
#include "link/TerminalStatus.h"

#include <QRegularExpression>

class TestStatus : public QObject {
  Q_OBJECT

private slots:
  void dayOfWeek_data();
  void dayOfWeek();
  void dipSwitch_data();
  void dipSwitch();
  void counters();
  void statusSuccess();
  void statusFailure();
  void statusPortNotOpened();
  void setTime_data();
  void setTime();
  void directCommand_data();
  void directCommand();
  void directCommandPortNotOpened();
};

void TestStatus::dayOfWeek_data() {
  QTest::addColumn<QString>("terminal");
  QTest::addColumn<QString>("shown");
  QTest::newRow("0") << "0"
                     << "Monday";
  QTest::newRow("5") << "5"
                     << "Saturday";
  QTest::newRow("6") << "6"
                     << "Sunday";
  // Numbers wrap by the week: 13 % 7 = 6, the same day as "6".
  QTest::newRow("13") << "13"
                      << "Sunday";
  // The leading number decides and the text after it is ignored.
  QTest::newRow("number then text") << "2 (Wed)"
                                    << "Wednesday";
  // Text without a leading number counts as 0, so an empty string and "Fri" both give Monday.
  QTest::newRow("no number") << ""
                             << "Monday";
  QTest::newRow("letters") << "Fri"
                           << "Monday";
  QTest::newRow("leading blank") << " 1"
                                 << "Tuesday";
  QTest::newRow("minus zero") << "-0"
                              << "Monday";
  // A negative number matches no day and is shown as it is, while "-0" still counts as 0.
  QTest::newRow("negative") << "-1"
                            << "-1";
  // Too long for a 64-bit integer, so the remainder cannot come from a plain conversion. A 7
  // followed by zeros is divisible by 7, which leaves the final 1: Tuesday.
  QTest::newRow("very long") << "7000000000000000000000000000001"
                             << "Tuesday";
}

void TestStatus::dayOfWeek() {
  QFETCH(QString, terminal);
  QFETCH(QString, shown);
  QCOMPARE(DayOfWeekText(terminal), shown);
}

void TestStatus::dipSwitch_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("hex");
  QTest::addColumn<QString>("language");
  QTest::newRow("C5") << 0x00C5 << "C5"
                      << "Gre";
  QTest::newRow("80") << 0x0080 << "80"
                      << "English";
  // The hex text has no leading zeros, so zero is a single digit.
  QTest::newRow("0") << 0x0000 << "0"
                     << "Magyar";
  QTest::newRow("7F") << 0x007F << "7F"
                      << "Srpski";
  // As a qint16 this value is -1. The text must stay at four digits and not be sign-extended to
  // FFFFFFFF.
  QTest::newRow("all bits") << 0xFFFF << "FFFF"
                            << "Gre";
  // Bit 15 appears in the hex text but does not affect the language, which is the same as for 0.
  QTest::newRow("bit 15") << 0x8000 << "8000"
                          << "Magyar";
}

void TestStatus::dipSwitch() {
  QFETCH(int, value);
  QFETCH(QString, hex);
  QFETCH(QString, language);
  QCOMPARE(DipSwitchText(qint16(value)), hex);
  QCOMPARE(TerminalLanguageText(quint16(value)), language);
}

// Counters are shown as unsigned 16-bit values: 70000 - 65536 = 4464, and -1 wraps to 65535.
void TestStatus::counters() {
  QCOMPARE(CounterText(70000), QStringLiteral("4464"));
  QCOMPARE(CounterText(65535), QStringLiteral("65535"));
  QCOMPARE(CounterText(-1), QStringLiteral("65535"));
  QCOMPARE(CounterText(0), QStringLiteral("0"));
}

void TestStatus::statusSuccess() {
  SLinkFixture f;
  f.terminal.dipSwitch = 0x00C5;
  // Above 65535 on purpose, so the report shows that the fetch applies the same wrap as
  // CounterText.
  f.terminal.resets = 70000;
  f.terminal.fatalResets = 2;
  f.terminal.dayOfWeek = "6";
  const SStatusReport report = FetchTerminalStatus(f.doc, f.terminal, f.ui);
  QVERIFY(report.linkOpened);
  QVERIFY(report.ok);
  // The time of the check varies from run to run, so its form is tested and not its value.
  QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(report.checkTime).hasMatch());
  const SStatusTexts &t = report.texts;
  QCOMPARE(t.firmware, f.terminal.firmware);
  QCOMPARE(t.dateTime, f.terminal.dateTime);
  QCOMPARE(t.buffered, f.terminal.buffered);
  QCOMPARE(t.dayOfWeek, QStringLiteral("Sunday"));
  QCOMPARE(t.dipSwitch, QStringLiteral("C5"));
  QCOMPARE(t.resets, QStringLiteral("4464"));
  QCOMPARE(t.fatalResets, QStringLiteral("2"));
  QCOMPARE(t.language, QStringLiteral("Gre"));
  QCOMPARE(f.log, (QStringList{"WaitCursor on", "OpenPort /dev/ttyS0", "BaudRate 9600", "Wait 1000",
                               "ReadStatus", "ClosePort", "WaitCursor off"}));
}

// The port opens but reading the status fails. Each text becomes "X" and no error message is
// shown, so the caller learns of the failure from ok and the texts.
void TestStatus::statusFailure() {
  SLinkFixture f;
  f.terminal.readStatusResult = 1;
  const SStatusReport report = FetchTerminalStatus(f.doc, f.terminal, f.ui);
  QVERIFY(report.linkOpened);
  QVERIFY(!report.ok);
  const SStatusTexts &t = report.texts;
  for (const QString &field : {t.firmware, t.dateTime, t.dayOfWeek, t.buffered, t.dipSwitch,
                               t.resets, t.fatalResets, t.language})
    QCOMPARE(field, QStringLiteral("X"));
  QVERIFY(f.ui.Entries("Error").isEmpty());
  QVERIFY(!f.terminal.IsOpen());
}

// Without a link the texts stay empty instead of turning into "X", and the time of the check is
// filled in all the same. The log has no ClosePort, because the port was never open.
void TestStatus::statusPortNotOpened() {
  SLinkFixture f;
  f.terminal.openFails = true;
  const SStatusReport report = FetchTerminalStatus(f.doc, f.terminal, f.ui);
  QVERIFY(!report.linkOpened);
  QVERIFY(!report.checkTime.isEmpty());
  QVERIFY(report.texts.firmware.isEmpty());
  QCOMPARE(f.log, (QStringList{"WaitCursor on", "OpenPort /dev/ttyS0",
                               "Error Unable to open COM port.", "WaitCursor off"}));
}

void TestStatus::setTime_data() {
  QTest::addColumn<bool>("confirm");
  QTest::addColumn<bool>("answer");
  QTest::addColumn<bool>("openFails");
  QTest::addColumn<int>("clockResult");
  QTest::addColumn<int>("result");
  QTest::addColumn<QStringList>("log");
  const QString ask = "Ask Are you sure you want to set your terminal's clock?";
  const QStringList open{"WaitCursor on", "OpenPort /dev/ttyS0", "BaudRate 9600", "Wait 1000"};
  // Declining comes before anything else happens, so neither the wait cursor nor the port appears
  // in the log.
  QTest::newRow("declined") << true << false << false << 0 << int(EClockResult::Declined)
                            << QStringList{ask};
  QTest::newRow("set") << true << true << false << 0 << int(EClockResult::Set)
                       << QStringList{ask} + open +
                              QStringList{"SetClock", "ClosePort", "WaitCursor off"};
  // With confirm false no question is logged, and the prepared answer of No has no effect.
  QTest::newRow("not asked") << false << false << false << 0 << int(EClockResult::Set)
                             << open + QStringList{"SetClock", "ClosePort", "WaitCursor off"};
  // A nonzero result from the terminal counts as failure. Here the message appears while the port
  // is still open, unlike the direct command below, which closes the port first.
  QTest::newRow("refused") << true << true << false << 3 << int(EClockResult::Failed)
                           << QStringList{ask} + open +
                                  QStringList{"SetClock", "Error Error! Time not written.",
                                              "ClosePort", "WaitCursor off"};
  QTest::newRow("port") << true << true << true << 0 << int(EClockResult::LinkFailed)
                        << QStringList{ask, "WaitCursor on", "OpenPort /dev/ttyS0",
                                       "Error Unable to open COM port.", "WaitCursor off"};
}

void TestStatus::setTime() {
  QFETCH(bool, confirm);
  QFETCH(bool, answer);
  QFETCH(bool, openFails);
  QFETCH(int, clockResult);
  QFETCH(int, result);
  QFETCH(QStringList, log);
  SLinkFixture f;
  f.ui.answers = {answer};
  f.terminal.openFails = openFails;
  f.terminal.setClockResult = qint16(clockResult);
  QCOMPARE(int(SetTerminalClock(f.doc, f.terminal, f.ui, confirm)), result);
  QCOMPARE(f.log, log);
}

void TestStatus::directCommand_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("result");
  QTest::addColumn<QString>("message");
  QTest::newRow("DC1 done") << 1 << 0 << "";
  QTest::newRow("DC8 done") << 8 << 0 << "";
  QTest::newRow("1") << 3 << 1 << "No ACK after SOH";
  QTest::newRow("2") << 3 << 2 << "Unable to send command string";
  QTest::newRow("3") << 3 << 3 << "No ACK after command string sent";
  QTest::newRow("4") << 3 << 4 << "Busy or not connected";
  // A result without a message of its own is still returned to the caller, but nothing is shown.
  QTest::newRow("other") << 3 << 9 << "";
}

// Rows count from 1 and commands from 0, so row 8 sends command 7. The terminal's result is passed
// through unchanged, and a test command must leave the document unmodified.
void TestStatus::directCommand() {
  QFETCH(int, row);
  QFETCH(int, result);
  QFETCH(QString, message);
  SLinkFixture f;
  f.doc.SetModified(false);
  f.terminal.sendCommandResult = qint16(result);
  QCOMPARE(int(TestDirectCommandRow(f.doc, f.terminal, f.ui, row)), result);
  QStringList expected{"WaitCursor on",
                       "OpenPort /dev/ttyS0",
                       "BaudRate 9600",
                       "Wait 1000",
                       QStringLiteral("SendCommand %1").arg(row - 1),
                       "ClosePort"};
  if (!message.isEmpty())
    expected.append("Error " + message);
  expected.append("WaitCursor off");
  QCOMPARE(f.log, expected);
  QVERIFY(!f.doc.IsModified());
}

void TestStatus::directCommandPortNotOpened() {
  SLinkFixture f;
  f.terminal.openFails = true;
  // -1 stands for a link that did not open, which keeps it apart from 0 for success and the error
  // codes 1 to 4.
  QCOMPARE(int(TestDirectCommandRow(f.doc, f.terminal, f.ui, 1)), -1);
  QCOMPARE(f.ui.Entries("Error"), QStringList{"Error Unable to open COM port."});
  QVERIFY(f.terminal.Calls("SendCommand").isEmpty());
}

TCX_TEST_MAIN_CORE(TestStatus)
#include "tst_status.moc"
