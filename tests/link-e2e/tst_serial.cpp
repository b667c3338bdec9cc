/*
 * Calls CSerialComm directly, one request at a time, and checks the result codes, texts and
 * versions it reports. Each test starts its own simulator, with options that choose a protocol,
 * inject a fault or preset a value, and then opens that simulator's device, so no terminal state
 * passes from one test to the next. Data arrives in two steps: a read returns a code, 0 for
 * success, and the value is then fetched from an accessor such as AddressText or StatusFirmware.
 */
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/Ports.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

// The serial component against the simulator over a pseudo-terminal.
class TestSerial : public QObject {
  Q_OBJECT

private slots:
  // strayBytesDoNotJam_data calls this function too, so a row added here also runs in that test.
  void readsAndWritesWords_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
    QTest::newRow("version 3, a gathered write sent before the read") << 3;
  }
  void readsAndWritesWords() {
    QFETCH(int, protocol);
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("sim.4x10"));
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--save"), saved, QStringLiteral("--no-line-time"),
                       QStringLiteral("--protocol"), QString::number(protocol)}));
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    comm.BaudRate(9600);
    // The versions are checked right after these two calls. strayBytesDoNotJam leaves them out and
    // still expects the right spoken version after plain reads.
    comm.PrepareRead1();
    comm.PrepareRead2();
    QVERIFY(comm.TerminalAnswered());
    QCOMPARE(comm.TerminalVersion(), protocol);
    QCOMPARE(comm.SpokenVersion(), protocol);
    // No --config was given, so 2222 is a word the simulator holds from its start. The saved file
    // must show the same word at the end.
    QCOMPARE(comm.ReadAddress(99), qint16(0));
    QCOMPARE(comm.AddressText(99), QStringLiteral("2222"));
    // 0xBFFF has its top bit set, so it does not fit a positive qint16. The text and the saved
    // word must both bring it back unchanged.
    QCOMPARE(comm.WriteAddress(20, 0xBFFF), qint16(0));
    QCOMPARE(comm.ReadAddress(20), qint16(0));
    QCOMPARE(comm.AddressText(20), QStringLiteral("BFFF"));
    // Each value is the first one past its range: addresses end at 255, words at 0xFFFF. Cut to 16
    // bits, 0x10000 would be written as 0; the 0xBFFF in the saved file shows that address 20 was
    // left alone.
    QCOMPARE(comm.ReadAddress(256), qint16(CSerialComm::ResultBadArgument));
    QCOMPARE(comm.WriteAddress(20, 0x10000), qint16(CSerialComm::ResultBadArgument));
    comm.ClosePort();
    QVERIFY(sim.Stop());
    ConfigWords words{};
    QCOMPARE(CConfigFile::Read(saved, words), EFileResult::Ok);
    QCOMPARE(words[20], quint16(0xBFFF));
    QCOMPARE(words[99], quint16(0x2222));
  }

  // The results follow the steps of the exchange: 1 for a header without acknowledgement, 2 for a
  // command that is not taken, 3 for a command string without acknowledgement, 4 for busy. A
  // silent terminal gives 1 as well, because it already fails at the header.
  void sendCommandResults_data() {
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("result");
    QTest::newRow("done") << QStringList() << 3 << 0;
    QTest::newRow("header not acknowledged")
        << QStringList{QStringLiteral("--no-ack-header")} << 3 << 1;
    QTest::newRow("silent terminal") << QStringList{QStringLiteral("--silent")} << 3 << 1;
    QTest::newRow("terminal takes no command string")
        << QStringList{QStringLiteral("--refuse-command")} << 3 << 2;
    // No fault is set here, so the 2 comes from the number 300 alone.
    QTest::newRow("command number out of range") << QStringList() << 300 << 2;
    QTest::newRow("command string not acknowledged")
        << QStringList{QStringLiteral("--no-ack-command")} << 3 << 3;
    QTest::newRow("busy") << QStringList{QStringLiteral("--busy")} << 3 << 4;
  }
  void sendCommandResults() {
    QFETCH(QStringList, faults);
    QFETCH(int, command);
    QFETCH(int, result);
    CSimProcess sim;
    QVERIFY(sim.Start(faults));
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    QCOMPARE(comm.SendCommand(qint16(command)), qint16(result));
    comm.ClosePort();
    // Whatever the row gave before, a closed port gives 4, the code that a busy terminal gives
    // too.
    QCOMPARE(comm.SendCommand(qint16(command)), qint16(4)); // not connected
  }

  void statusValuesArrive() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--firmware"), QStringLiteral("TR-4611 v3.1"),
                       QStringLiteral("--dip"), QStringLiteral("C5"), QStringLiteral("--buffered"),
                       QStringLiteral("42"), QStringLiteral("--resets"), QStringLiteral("70000"),
                       QStringLiteral("--fatal-resets"), QStringLiteral("3")}));
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    comm.BaudRate(4800);
    QCOMPARE(comm.ReadStatus(), qint16(0));
    QCOMPARE(comm.StatusFirmware(), QStringLiteral("TR-4611 v3.1"));
    // The option is written in hexadecimal: C5 is 12 * 16 + 5 = 197.
    QCOMPARE(comm.StatusDipSwitch(), qint16(0xC5));
    QCOMPARE(comm.StatusBuffered(), QStringLiteral("42"));
    // 70000 is above 65535, so the counter must not pass through 16 bits on its way.
    QCOMPARE(comm.StatusResets(), 70000);
    QCOMPARE(comm.StatusFatalResets(), 3);
    const QDateTime now = QDateTime::currentDateTime();
    // The terminal's short form, to the minute; Qt reads "yy" as 19yy.
    const QDateTime shown =
        QDateTime::fromString(comm.StatusDateTime(), QStringLiteral("dd.MM.yy HH:mm"))
            .addYears(100);
    // The text carries no seconds, so it can lag by up to 59 of them: 10:15:59 is shown as 10:15.
    // The limit of 65 leaves about 5 seconds for the exchange itself.
    QVERIFY2(shown.isValid() && qAbs(shown.secsTo(now)) < 65, qPrintable(comm.StatusDateTime()));
    // Qt counts Monday as 1 and Sunday as 7, the terminal counts from 0, so Monday becomes 0 and
    // Sunday 6. The century must be corrected before this, since the same date in 19yy falls on
    // another weekday.
    QCOMPARE(comm.StatusDayOfWeek().toInt(), shown.date().dayOfWeek() - 1);
  }

  // Reading the status and setting the clock must both give ResultBusy, which a caller can tell
  // from the ResultNoReply of a lost answer.
  void statusFailsOnBusyTerminal() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--busy")}));
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    QCOMPARE(comm.ReadStatus(), qint16(CSerialComm::ResultBusy));
    QCOMPARE(comm.SetClock(), qint16(CSerialComm::ResultBusy));
  }

  // Starting from a fixed date in the past makes the effect of SetClock visible: the first status
  // shows the preset, the second must be close to this computer's time.
  void clockFollowsSetClock() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--clock"), QStringLiteral("2020-01-06 08:00:00")}));
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    QCOMPARE(comm.ReadStatus(), qint16(0));
    // Day first and without the seconds: 2020-01-06 08:00:00 becomes 06.01.20 08:00.
    QCOMPARE(comm.StatusDateTime(), QStringLiteral("06.01.20 08:00"));
    QCOMPARE(comm.StatusDayOfWeek(), QStringLiteral("0")); // a Monday
    QCOMPARE(comm.SetClock(), qint16(0));
    QCOMPARE(comm.ReadStatus(), qint16(0));
    const QDateTime shown =
        QDateTime::fromString(comm.StatusDateTime(), QStringLiteral("dd.MM.yy HH:mm"))
            .addYears(100);
    QVERIFY2(shown.isValid() && qAbs(shown.secsTo(QDateTime::currentDateTime())) < 65,
             qPrintable(comm.StatusDateTime()));
  }

  // A plain QSerialPort plays another program that holds the port. The last open comes after a
  // successful CanOpenPort, which shows that the probe does not keep the port for itself.
  void heldPortDoesNotOpen() {
    CSimProcess sim;
    QVERIFY(sim.Start());
    QSerialPort other;
    other.setPortName(sim.Device());
    QVERIFY(other.open(QIODevice::ReadWrite));
    CSerialComm comm;
    QVERIFY(!comm.OpenPort(sim.Device(), false));
    QVERIFY(!CanOpenPort(sim.Device()));
    other.close();
    QVERIFY(CanOpenPort(sim.Device()));
    QVERIFY(comm.OpenPort(sim.Device(), false));
  }

  // Only a leading /dev/ is dropped: pts/3 keeps its folder, and a path elsewhere stays whole. The
  // Windows form puts a space before the number.
  void portDisplayNames() {
#ifndef Q_OS_WIN
    QCOMPARE(PortDisplayName(QStringLiteral("/dev/ttyUSB0")), QStringLiteral("ttyUSB0"));
    QCOMPARE(PortDisplayName(QStringLiteral("/dev/pts/3")), QStringLiteral("pts/3"));
    QCOMPARE(PortDisplayName(QStringLiteral("/tmp/link")), QStringLiteral("/tmp/link"));
#else
    QCOMPARE(PortDisplayName(QStringLiteral("COM3")), QStringLiteral("COM 3"));
#endif
  }

  // Three stray bytes that look like the start of a long status reply once
  // jammed the terminal for 65 requests; now they cost at most one attempt.
  void strayBytesDoNotJam_data() { readsAndWritesWords_data(); }
  void strayBytesDoNotJam() {
    QFETCH(int, protocol);
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--protocol"), QString::number(protocol)}));
    {
      // The bytes are written before the component opens the port. The inner block closes the
      // device again, which matters because a held port does not open; Unbuffered hands the bytes
      // over at the write.
      QFile tty(sim.Device());
      QVERIFY(tty.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
      QCOMPARE(tty.write(QByteArray::fromHex("7e0bff")), qint64(3));
    }
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    int failed = 0;
    for (int a = 10; a < 40; ++a) {
      qint16 r = comm.ReadAddress(qint16(a));
      if (r != 0) {
        ++failed;
        // One repeat for each address. If it fails as well, the compare below ends the test, while
        // failed counts the first attempts lost over all 30 addresses.
        r = comm.ReadAddress(qint16(a));
      }
      QCOMPARE(r, qint16(0));
    }
    QVERIFY(failed <= 1);
    QCOMPARE(comm.SpokenVersion(), protocol);
  }

  // With a fail count of 1, the first request for address 30 is lost and the second is answered.
  // After the loss the text must be empty, so that it cannot be taken for a word; 0000 is a real
  // value.
  void lostReplyIsAFailedRead() {
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--fail-address"), QStringLiteral("30"),
                       QStringLiteral("--fail-count"), QStringLiteral("1")}));
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    QCOMPARE(comm.ReadAddress(30), qint16(CSerialComm::ResultNoReply));
    QVERIFY(comm.AddressText(30).isEmpty());
    QCOMPARE(comm.ReadAddress(30), qint16(0));
    QCOMPARE(comm.AddressText(30), QStringLiteral("0000"));
  }
};

TCX_TEST_MAIN_CORE(TestSerial)
#include "tst_serial.moc"
