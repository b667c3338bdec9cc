/*
 * Runs the simulated terminal in process: request bytes go in through Receive with a time in
 * microseconds, and replies come back either from that call or from a later Tick. The protocol
 * tests pass in their own times, so they check the limits to the microsecond without waiting.
 * Replies are decoded as the editor would read them. The clock test is different and follows the
 * PC's real time.
 */
#include "TestMain.h"

#include "sim/CSimTerminal.h"

#include <QThread>

using namespace Protocol;

// The simulated terminal's side of the protocol, in process.
class TestSimTerminal : public QObject {
  Q_OBJECT

  static QList<SFrame> Replies(const QList<CSimTerminal::SReply> &replies, quint8 version) {
    // One decoder takes the replies in order, limited to a single version, so a reply sent in the
    // other version yields no frame and the comparison fails.
    CFrameDecoder decoder(ESide::Editor, quint8(1 << version));
    for (const CSimTerminal::SReply &r : replies)
      decoder.Feed(r.bytes);
    QList<SFrame> frames;
    while (std::optional<SFrame> f = decoder.Next())
      frames << *f;
    return frames;
  }

private slots:
  void versionTwoAnswersAtOnceVersionOneAfterAQuietLine() {
    CSimTerminal sim;
    // Both bytes need escaping in a version-2 reply.
    sim.Words()[20] = 0x7E7D;
    const QByteArray v2 = Encode(EOp::Read, 1, AddressPayload(20), kVersion2);
    const SFrame expected{.op = EOp::ReadReply,
                          .sequence = 1,
                          .payload = WordPayload(20, 0x7E7D),
                          .version = kVersion2};
    QCOMPARE(Replies(sim.Receive(v2, 0), kVersion2), QList<SFrame>{expected});
    const QByteArray v1 = Encode(EOp::Read, 2, AddressPayload(20));
    QVERIFY(sim.Receive(v1, 1000000).isEmpty());
    // A version-1 request is held until the line has been quiet for the silence limit. One
    // microsecond earlier, Tick still returns nothing.
    QCOMPARE(sim.NextTickUs(), 1000000 + SilenceLimitUs(9600));
    QVERIFY(sim.Tick(sim.NextTickUs() - 1).isEmpty());
    QCOMPARE(Replies(sim.Tick(sim.NextTickUs()), kVersion1).size(), 1);
    // A byte right behind a version-1 request makes it ambiguous: no answer.
    QVERIFY(sim.Receive(v1, 2000000).isEmpty());
    // Only 100 microseconds later, when a single byte at 9600 baud takes about 1040, so the line
    // was not quiet. The waiting answer is dropped, not postponed: -1 means that no tick is due.
    QVERIFY(sim.Receive("\x01", 2000100).isEmpty());
    QCOMPARE(sim.NextTickUs(), qint64(-1));
    QCOMPARE(sim.Ambiguous(), 1);
  }

  void versionOneTerminalTakesNoVersionTwoFrames() {
    CSimTerminal sim;
    sim.SetProtocol(1);
    QVERIFY(sim.Receive(Encode(EOp::Read, 1, AddressPayload(20), kVersion2), 0).isEmpty());
    // Hello goes out in version-1 framing, so this terminal takes it and answers on the next tick,
    // naming version 1.
    QVERIFY(
        sim.Receive(Encode(EOp::Hello, 2, QByteArray(1, char(kHelloCheck))), 1000000).isEmpty());
    const QList<SFrame> hello = Replies(sim.Tick(sim.NextTickUs()), kVersion1);
    QCOMPARE(hello.size(), 1);
    QCOMPARE(hello[0].payload, QByteArray(1, char(kVersion1)));
  }

  void blockReadOutsideItsLimitsIsRefused_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("answered");
    QTest::newRow("whole block") << 10 << kMaxBlock << true;
    QTest::newRow("up to the last address") << 255 << 1 << true;
    QTest::newRow("no words") << 10 << 0 << false;
    QTest::newRow("past the limit") << 10 << kMaxBlock + 1 << false;
    // 250 + 7 = 257, one past the end, while 255 + 1 = 256 in the row above still fits.
    QTest::newRow("past the last address") << 250 << 7 << false;
  }
  void blockReadOutsideItsLimitsIsRefused() {
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, answered);
    CSimTerminal sim;
    const QByteArray request =
        Encode(EOp::BlockRead, 3, BlockPayload(quint8(first), quint8(count)), kVersion2);
    const QList<SFrame> got = Replies(sim.Receive(request, 0), kVersion2);
    // A refused block still gets exactly one reply, a Nak, so the editor need not wait for its
    // timeout.
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].op, answered ? EOp::BlockReadReply : EOp::Nak);
    if (answered) {
      const QList<quint16> words = BlockWords(got[0].payload);
      QCOMPARE(words.size(), count);
      QCOMPARE(words.front(), sim.Words()[size_t(first)]);
    }
  }

  // After a SetClock with the PC's time the terminal's seconds change when the
  // PC's do, not up to a second later.
  void clockTicksWithThePc() {
    CSimTerminal sim;
    // Waits for the first half of a second, so that reading the time and setting the clock do not
    // straddle a change of second.
    while (QTime::currentTime().msec() > 500)
      QThread::msleep(20);
    const QDateTime now = QDateTime::currentDateTime();
    // Cuts the time to whole seconds, as a clock payload carries no milliseconds. Set at .300, a
    // clock that began its second at this call would change at .300 too; 20 ms into the next
    // second it would still show the old one, and the comparison would fail.
    sim.SetClock(now.addMSecs(-now.time().msec()));
    QThread::msleep(quint64(1000 - QTime::currentTime().msec() + 20)); // into the next second
    const QDateTime pc = QDateTime::currentDateTime();
    QCOMPARE(sim.Clock().toString(QStringLiteral("HH:mm:ss")),
             pc.toString(QStringLiteral("HH:mm:ss")));
  }
};

TCX_TEST_MAIN_CORE(TestSimTerminal)
#include "tst_simterminal.moc"
