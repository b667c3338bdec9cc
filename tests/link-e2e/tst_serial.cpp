#include "SimProcess.h"
#include "TestMain.h"

#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/Ports.h"

#include <QSerialPort>
#include <QTemporaryDir>

// The serial component against the simulator over a pseudo-terminal.
class TestSerial : public QObject {
  Q_OBJECT

private slots:
  void readsAndWritesWords() {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("sim.4x10"));
    CSimProcess sim;
    QVERIFY(sim.Start({QStringLiteral("--save"), saved, QStringLiteral("--no-line-time")}));
    CSerialComm comm;
    QVERIFY(comm.OpenPort(sim.Device(), false));
    comm.BaudRate(9600);
    comm.PrepareRead1();
    comm.PrepareRead2();
    QVERIFY(comm.TerminalAnswered());
    QCOMPARE(comm.TerminalVersion(), 1);
    QCOMPARE(comm.ReadAddress(99), qint16(0));
    QCOMPARE(comm.AddressText(99), QStringLiteral("2222"));
    QCOMPARE(comm.WriteAddress(20, 0xBFFF), qint16(0));
    QCOMPARE(comm.ReadAddress(20), qint16(0));
    QCOMPARE(comm.AddressText(20), QStringLiteral("BFFF"));
    QCOMPARE(comm.ReadAddress(256), qint16(CSerialComm::ResultBadArgument));
    QCOMPARE(comm.WriteAddress(20, 0x10000), qint16(CSerialComm::ResultBadArgument));
    comm.ClosePort();
    QVERIFY(sim.Stop());
    ConfigWords words{};
    QCOMPARE(CConfigFile::Read(saved, words), EFileResult::Ok);
    QCOMPARE(words[20], quint16(0xBFFF));
    QCOMPARE(words[99], quint16(0x2222));
  }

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
