#include "TestMain.h"

#include "link/TerminalStatus.h"
#include "link/Transfer.h"
#include "sim/CSimTerminal.h"
#include "sim/CVirtualLine.h"

using namespace Protocol;

namespace {

// A full read or write of the transferred range through the whole component,
// without retries: how many addresses failed.
int FullRead(CVirtualLine &line, CSimTerminal &terminal, int *wrong) {
  int failed = 0;
  line.PrepareRead1();
  line.PrepareRead2();
  for (int a = kTransferFirst; a <= kTransferLast; ++a) {
    if (line.ReadAddress(qint16(a)) != 0) {
      ++failed;
      continue;
    }
    if (line.AddressText(qint16(a)).toUInt(nullptr, 16) != terminal.Words()[size_t(a)])
      ++*wrong;
  }
  return failed;
}

int FullWrite(CVirtualLine &line, quint16 base) {
  int failed = 0;
  for (int a = kTransferFirst; a <= kTransferLast; ++a)
    failed += line.WriteAddress(qint16(a), quint16(base + a)) != 0;
  return failed;
}

SFaultRates NoFaults() { return {}; }

} // namespace

// Version 3 and the fall-backs, the time limits at their edges and the status
// record's fields, through the editor's whole component on a virtual line.
class TestVersion3 : public QObject {
  Q_OBJECT

private slots:
  // Each terminal is served in the version it reports; block writes only from
  // version 3 on; a terminal that refuses a block kind is served word by word
  // for the rest of the session without a failed address.
  void versionsAndFallBacks_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("noBlockRead");
    QTest::addColumn<bool>("noBlockWrite");
    QTest::addColumn<int>("spoken");
    QTest::addColumn<bool>("blockReads");
    QTest::addColumn<bool>("blockWrites");
    QTest::newRow("version 1") << 1 << false << false << 1 << false << false;
    QTest::newRow("version 2") << 2 << false << false << 2 << true << false;
    QTest::newRow("version 3") << 3 << false << false << 3 << true << true;
    QTest::newRow("version 2, block read refused") << 2 << true << false << 2 << false << false;
    QTest::newRow("version 3, block read refused") << 3 << true << false << 3 << false << true;
    QTest::newRow("version 3, block write refused") << 3 << false << true << 3 << true << false;
    QTest::newRow("version 3, both refused") << 3 << true << true << 3 << false << false;
  }
  void versionsAndFallBacks() {
    QFETCH(int, protocol);
    QFETCH(bool, noBlockRead);
    QFETCH(bool, noBlockWrite);
    QFETCH(int, spoken);
    QFETCH(bool, blockReads);
    QFETCH(bool, blockWrites);
    CSimTerminal terminal;
    terminal.SetProtocol(protocol);
    CSimTerminal::SFaults faults;
    faults.noBlockRead = noBlockRead;
    faults.noBlockWrite = noBlockWrite;
    terminal.SetFaults(faults);
    CVirtualLine line(&terminal, 9600, NoFaults(), 1);

    QCOMPARE(FullWrite(line, 0x8100), 0);
    QCOMPARE(line.SpokenVersion(), spoken);
    QCOMPARE(line.UsesBlockWrite(), blockWrites);
    for (int a = kTransferFirst; a <= kTransferLast; ++a)
      QCOMPARE(terminal.Words()[size_t(a)], quint16(0x8100 + a));
    const qint64 writeExchanges = line.Exchanges();
    // A check, then 3 blocks (8, 128, 96 words) or one exchange a word; a
    // refused block costs one exchange more.
    QCOMPARE(writeExchanges, blockWrites ? 4 : 1 + kTransferCount + (noBlockWrite ? 1 : 0));

    int wrong = 0;
    QCOMPARE(FullRead(line, terminal, &wrong), 0);
    QCOMPARE(wrong, 0);
    QCOMPARE(line.UsesBlockRead(), blockReads);
    const qint64 readExchanges = line.Exchanges() - writeExchanges;
    QCOMPARE(readExchanges,
             2 + (blockReads ? 2 : kTransferCount + (noBlockRead && protocol >= 2 ? 1 : 0)));
  }

  // A block write is taken whole or not at all; one the terminal cannot take
  // is refused, and a terminal before version 3 does not know the frame.
  void blockWriteTakenWholeOrNotAtAll_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("answer"); // the reply's operation; -1 none
    QTest::newRow("whole block") << 3 << 10 << kMaxBlock << int(EOp::BlockWriteReply);
    QTest::newRow("to the end") << 3 << 255 << 1 << int(EOp::BlockWriteReply);
    QTest::newRow("past the end") << 3 << 200 << 57 << int(EOp::Nak);
    QTest::newRow("version 2 terminal") << 2 << 10 << 4 << -1;
  }
  void blockWriteTakenWholeOrNotAtAll() {
    QFETCH(int, protocol);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, answer);
    CSimTerminal terminal;
    terminal.SetProtocol(protocol);
    const std::array<quint16, 256> before = terminal.Words();
    // The payload is built by hand: the codec's own limits would refuse it.
    QByteArray payload = BlockPayload(quint8(first), quint8(count));
    for (int i = 0; i < count; ++i)
      payload.append("\x12\x34", 2);
    const CSimTerminal::SReply reply = terminal.Respond(
        SFrame{.op = EOp::BlockWrite, .sequence = 5, .payload = payload, .version = kVersion2});
    if (answer < 0) {
      QVERIFY(reply.bytes.isEmpty());
      QCOMPARE(terminal.Words(), before);
      return;
    }
    CFrameDecoder decoder(ESide::Editor, kVersions2);
    decoder.Feed(reply.bytes);
    const std::optional<SFrame> frame = decoder.Next();
    QVERIFY(frame);
    QCOMPARE(int(frame->op), answer);
    const bool taken = frame->op == EOp::BlockWriteReply;
    if (taken)
      QCOMPARE(frame->payload, BlockPayload(quint8(first), quint8(count)));
    for (int a = 0; a < 256; ++a) {
      const bool inBlock = a >= first && a < first + count;
      QCOMPARE(terminal.Words()[size_t(a)], taken && inBlock ? quint16(0x1234) : before[size_t(a)]);
    }
  }

  // --fail-count N leaves exactly N requests for the address unanswered, for
  // every kind of request that touches it.
  void failCountIsExact_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("count");
    for (int n : {1, 3}) {
      QTest::addRow("version 1 read, %d", n) << 1 << int(EOp::Read) << n;
      QTest::addRow("version 1 write, %d", n) << 1 << int(EOp::Write) << n;
      QTest::addRow("version 2 read, %d", n) << 2 << int(EOp::Read) << n;
      QTest::addRow("version 2 write, %d", n) << 2 << int(EOp::Write) << n;
      QTest::addRow("version 2 block read, %d", n) << 2 << int(EOp::BlockRead) << n;
      QTest::addRow("version 3 block write, %d", n) << 2 << int(EOp::BlockWrite) << n;
    }
  }
  void failCountIsExact() {
    QFETCH(int, version);
    QFETCH(int, op);
    QFETCH(int, count);
    CSimTerminal terminal;
    CSimTerminal::SFaults faults;
    faults.failAddress = 100;
    faults.failCount = count;
    terminal.SetFaults(faults);
    QByteArray payload;
    switch (EOp(op)) {
    case EOp::Read: payload = AddressPayload(100); break;
    case EOp::Write: payload = WritePayload(100, 0x8123); break;
    case EOp::BlockRead: payload = BlockPayload(90, 20); break;
    default: payload = BlockWritePayload(99, {0x8001, 0x8002}); break;
    }
    int unanswered = 0;
    qint64 now = 0;
    for (int attempt = 0; attempt < count + 3; ++attempt) {
      now += 1000000;
      const QByteArray bytes = Encode(EOp(op), quint8(attempt), payload, quint8(version));
      QList<CSimTerminal::SReply> replies = terminal.Receive(bytes, now);
      if (version == 1)
        replies += terminal.Tick(terminal.NextTickUs());
      QCOMPARE(replies.size(), 1);
      if (replies[0].bytes.isEmpty())
        ++unanswered;
      else
        QVERIFY2(unanswered == count, "answered before the failures were used up");
    }
    QCOMPARE(unanswered, count);
  }

  // A reply 1 ms inside the documented limit is taken and one 1 ms past it is
  // not, at both speeds, with the limit counted from the request's last byte on
  // the wire, also when a slow port hands the request over late.
  void limitEdges_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>(
        "kind"); // 0 read of 10, 1 write of 20, 2 block read of 138, 3 block write
    QTest::addColumn<qint32>("baud");
    QTest::addColumn<bool>("slowPort");
    for (qint32 baud : {9600, 4800}) {
      for (bool slow : {false, true}) {
        const char *port = slow ? ", slow port" : "";
        QTest::addRow("version 1 read, %d%s", baud, port) << 1 << 0 << baud << slow;
        QTest::addRow("version 1 write, %d%s", baud, port) << 1 << 1 << baud << slow;
        QTest::addRow("version 2 write, %d%s", baud, port) << 2 << 1 << baud << slow;
        QTest::addRow("block read of 104, %d%s", baud, port) << 2 << 2 << baud << slow;
        QTest::addRow("block write of 8, %d%s", baud, port) << 3 << 3 << baud << slow;
      }
    }
  }
  void limitEdges() {
    QFETCH(int, protocol);
    QFETCH(int, kind);
    QFETCH(qint32, baud);
    QFETCH(bool, slowPort);
    for (const qint64 offUs : {-1000, 1000}) {
      CSimTerminal terminal;
      terminal.SetProtocol(protocol);
      CVirtualLine line(&terminal, baud, NoFaults(), 1);
      // The check goes first, with sequence 1, at the usual turnaround; the
      // request under test has sequence 2.
      line.PrepareRead2();
      const quint8 version = protocol == 1 ? kVersion1 : kVersion2;
      SFrame request{.sequence = 2, .version = version};
      SFrame reply{.sequence = 2, .version = version};
      switch (kind) {
      case 0:
        request.op = EOp::Read;
        request.payload = AddressPayload(10);
        reply.op = EOp::ReadReply;
        reply.payload = WordPayload(10, terminal.Words()[10]);
        break;
      case 1:
        request.op = EOp::Write;
        request.payload = WritePayload(20, 0x8001);
        reply.op = EOp::WriteReply;
        reply.payload = AddressPayload(20);
        break;
      case 2: {
        request.op = EOp::BlockRead;
        request.payload = BlockPayload(138, 104);
        reply.op = EOp::BlockReadReply;
        reply.payload = BlockReplyPayload(
            138, QList<quint16>(terminal.Words().begin() + 138, terminal.Words().begin() + 242));
        break;
      }
      default:
        request.op = EOp::BlockWrite;
        request.payload = BlockWritePayload(234, QList<quint16>(8, 0x8001));
        reply.op = EOp::BlockWriteReply;
        reply.payload = BlockPayload(234, 8);
        break;
      }
      const qint64 limitUs = ReplyLimitUs(request, baud, 25);
      const qint64 quietUs = protocol == 1 ? SilenceLimitUs(baud) : 0;
      const qint64 replyUs = LineMicroseconds(Encode(reply).size(), baud);
      // The reply's last byte lands at the limit plus the offset.
      line.SetTurnaroundUs(limitUs - quietUs - replyUs + offUs);
      if (slowPort)
        line.SetPortUs(3 * LineMicroseconds(Encode(request).size(), baud) + 5000);
      qint16 result = -1;
      switch (kind) {
      case 0: result = line.ReadAddress(10); break;
      case 1: result = line.WriteAddress(20, 0x8001); break;
      case 2: result = line.ReadAddress(138); break;
      default:
        for (int a = 234; a <= 241; ++a)
          result = line.WriteAddress(qint16(a), 0x8001);
        break;
      }
      QCOMPARE(result, qint16(offUs < 0 ? CSerialComm::ResultOk : CSerialComm::ResultNoReply));
    }
  }

  // Fields of the status record out of their ranges are shown as not known,
  // each on its own; the rest of the record is shown as it came.
  void statusFieldsOutOfRange_data() {
    QTest::addColumn<QByteArray>("clock"); // year - 2000, month, day, hour, minute, second, weekday
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("dayOfWeek");
    QTest::newRow("in range") << QByteArray::fromHex("1a0c120e3a1e04") << "18.12.26 14:58"
                              << "Friday";
    QTest::newRow("month 13") << QByteArray::fromHex("1a0d120e3a1e04") << "18.X.26 14:58"
                              << "Friday";
    QTest::newRow("day 40") << QByteArray::fromHex("1a0c280e3a1e04") << "X.12.26 14:58"
                            << "Friday";
    QTest::newRow("day 0") << QByteArray::fromHex("1a0c000e3a1e04") << "X.12.26 14:58"
                           << "Friday";
    QTest::newRow("hour 25") << QByteArray::fromHex("1a0c12193a1e04") << "18.12.26 X:58"
                             << "Friday";
    QTest::newRow("minute 61") << QByteArray::fromHex("1a0c120e3d1e04") << "18.12.26 14:X"
                               << "Friday";
    QTest::newRow("weekday 9") << QByteArray::fromHex("1a0c120e3a1e09") << "18.12.26 14:58"
                               << "X";
    QTest::newRow("all wrong") << QByteArray::fromHex("1a0d28193dff09") << "X.X.26 X:X"
                               << "X";
  }
  void statusFieldsOutOfRange() {
    QFETCH(QByteArray, clock);
    QFETCH(QString, dateTime);
    QFETCH(QString, dayOfWeek);
    CSimTerminal terminal;
    terminal.SetStatusClock(clock);
    terminal.Status().buffered = 12;
    CVirtualLine line(&terminal, 9600, NoFaults(), 1);
    QCOMPARE(line.ReadStatus(), qint16(0));
    const SStatusTexts texts = StatusTextsOf(line);
    QCOMPARE(texts.dateTime, dateTime);
    QCOMPARE(texts.dayOfWeek, dayOfWeek);
    QCOMPARE(texts.buffered, QStringLiteral("12"));
    QCOMPARE(texts.firmware, terminal.Status().firmware);
  }
};

TCX_TEST_MAIN_CORE(TestVersion3)
#include "tst_version3.moc"
