/*
 * Starts the simulator with chosen fault options and judges them by the result codes CSerialComm
 * returns, with fault-free rows as the counter-check. Each test or data row builds a fresh SLink,
 * so counted faults and random sequences begin anew. SLink::Open must succeed before the
 * connection is used.
 */
#include "SimProcess.h"
#include "TestMain.h"

#include "link/CSerialComm.h"

// Every fault the simulator offers, checked by what the serial component sees:
// a fault option that is silently ignored would leave the tests that rely on
// it testing nothing.
class TestSimFaults : public QObject {
  Q_OBJECT

  struct SLink {
    // Members are destroyed in reverse order, so comm goes first, while the simulator object still
    // exists.
    CSimProcess sim;
    CSerialComm comm;
    bool Open(const QStringList &faults) {
      if (!sim.Start(QStringList{QStringLiteral("--no-line-time")} + faults))
        return false;
      if (!comm.OpenPort(sim.Device(), false))
        return false;
      comm.BaudRate(9600);
      return true;
    }
  };

private slots:
  void readAddress_data() {
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("answers");
    QTest::newRow("none") << QStringList{} << true;
    QTest::newRow("--silent") << QStringList{"--silent"} << false;
    QTest::newRow("--busy") << QStringList{"--busy"} << false;
    // Rates of 1 and 0 leave nothing to chance: 1 hits each reply, and the 0 row shows that naming
    // the option alone does no harm.
    QTest::newRow("--drop 1") << QStringList{"--drop", "1"} << false;
    QTest::newRow("--corrupt 1") << QStringList{"--corrupt", "1"} << false;
    QTest::newRow("--drop 0") << QStringList{"--drop", "0"} << true;
  }
  void readAddress() {
    QFETCH(QStringList, faults);
    QFETCH(bool, answers);
    SLink link;
    QVERIFY(link.Open(faults));
    // This compares success with failure and leaves the exact code open; the busy code has its own
    // test below.
    QCOMPARE(link.comm.ReadAddress(20) == 0, answers);
    QCOMPARE(link.comm.WriteAddress(20, 0x8001) == 0, answers);
  }

  void busyIsReportedAsBusy() {
    SLink link;
    QVERIFY(link.Open({"--busy"}));
    QCOMPARE(link.comm.ReadAddress(20), qint16(CSerialComm::ResultBusy));
  }

  void failAddressFailsOnlyThatAddressThatOften() {
    SLink link;
    QVERIFY(link.Open({"--fail-address", "20", "--fail-count", "2"}));
    // The read of 21 comes first and must not use up one of the two failures set for address 20.
    QCOMPARE(link.comm.ReadAddress(21), qint16(0));
    QVERIFY(link.comm.ReadAddress(20) != 0);
    QVERIFY(link.comm.ReadAddress(20) != 0);
    QCOMPARE(link.comm.ReadAddress(20), qint16(0));
    QCOMPARE(link.comm.ReadAddress(20), qint16(0));
  }

  // A damaged reply is refused, never taken as a word: with a part of the
  // replies corrupted every answer that is accepted is the true word.
  void corruptRepliesAreNeverTaken() {
    SLink link;
    // The fixed seed makes the same replies go bad in each run.
    QVERIFY(link.Open({"--corrupt", "0.5", "--seed", "3"}));
    int refused = 0;
    for (int i = 0; i < 20; ++i) {
      if (link.comm.ReadAddress(99) != 0)
        ++refused;
      else
        QCOMPARE(link.comm.AddressText(99), QStringLiteral("2222"));
    }
    // Both bounds are needed: with no refusal nothing was corrupted, and with 20 refusals no
    // accepted word was ever compared.
    QVERIFY(refused > 0);
    QVERIFY(refused < 20);
  }

  void directCommandFaults_data() {
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("result");
    QTest::newRow("none") << QStringList{} << 0;
    QTest::newRow("--no-ack-header") << QStringList{"--no-ack-header"} << 1;
    QTest::newRow("--refuse-command") << QStringList{"--refuse-command"} << 2;
    QTest::newRow("--no-ack-command") << QStringList{"--no-ack-command"} << 3;
    QTest::newRow("--busy") << QStringList{"--busy"} << 4;
  }
  void directCommandFaults() {
    QFETCH(QStringList, faults);
    QFETCH(int, result);
    SLink link;
    QVERIFY(link.Open(faults));
    QCOMPARE(int(link.comm.SendCommand(1)), result);
  }
};

TCX_TEST_MAIN_CORE(TestSimFaults)
#include "tst_simfaults.moc"
