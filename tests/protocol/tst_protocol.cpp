#include "TestMain.h"

#include "link/CSerialComm.h"
#include "link/Protocol.h"

using namespace Protocol;

Q_DECLARE_METATYPE(Protocol::SFrame)

namespace {

SFrame Frame(EOp op, quint8 seq, QByteArray payload = {}) { return SFrame{op, seq, payload}; }

// One frame of every kind the terminal sends, and the requests they answer.
QList<QByteArray> SampleFrames() {
  SStatus status;
  status.firmware = QStringLiteral("TR-4611 v2.07");
  status.buffered = 1234;
  status.resets = 70000;
  status.dipSwitch = 0x00C5;
  return {
      Encode(EOp::Read, 3, AddressPayload(10)),
      Encode(EOp::Write, 4, WritePayload(20, 0xBFFF)),
      Encode(EOp::ReadReply, 3, WordPayload(10, 0x7E7E)),
      Encode(EOp::WriteReply, 4, AddressPayload(20)),
      Encode(EOp::HeaderReply, 5, QByteArray(1, 1)),
      Encode(EOp::SetClockReply, 6),
      Encode(EOp::Busy, 7, QByteArray(1, char(EOp::Read))),
      Encode(EOp::StatusReply, 8, EncodeStatus(status)),
  };
}

bool Detected(const QByteArray &frame) {
  return Crc8(QByteArrayView(frame).first(frame.size() - 1)) != quint8(frame.back());
}

QList<SFrame> DecodeAll(const QByteArray &bytes) {
  CFrameDecoder decoder;
  decoder.Feed(bytes);
  QList<SFrame> frames;
  while (std::optional<SFrame> f = decoder.Next())
    frames << *f;
  return frames;
}

// The decoder may read a damaged command byte as a shorter frame of another
// kind; such a frame never carries the original command byte, so it is never
// taken for the awaited reply or for a request of the same kind.
bool NothingPassesForTheOriginal(const QByteArray &original, const QByteArray &damaged) {
  for (const SFrame &f : DecodeAll(damaged)) {
    if (Encode(f).at(1) == original.at(1))
      return false;
  }
  return true;
}

} // namespace

class TestProtocol : public QObject {
  Q_OBJECT

private slots:
  void readAndWriteStayWithinTenBytes() {
    QCOMPARE(FrameLength(EOp::Read) + FrameLength(EOp::ReadReply), 10);
    QCOMPARE(FrameLength(EOp::Write) + FrameLength(EOp::WriteReply), 10);
    QCOMPARE(Encode(EOp::Read, 1, AddressPayload(10)).size(), FrameLength(EOp::Read));
    QCOMPARE(Encode(EOp::Write, 1, WritePayload(10, 1)).size(), FrameLength(EOp::Write));
  }

  void roundTrip() {
    const SFrame reply = Frame(EOp::ReadReply, 9, WordPayload(241, 0x8100));
    const QList<SFrame> got = DecodeAll(Encode(reply));
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0], reply);
  }

  // Bytes fed to the decoder, and the frames that must come out of them.
  void decoderRefusesMalformed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames");
    const QByteArray good = Encode(EOp::ReadReply, 2, WordPayload(10, 0x1234));
    QByteArray badStart = good;
    badStart[0] = 0x7F;
    QByteArray badCheck = good;
    badCheck[good.size() - 1] = char(good.back() ^ 0x01);
    QByteArray badPayload = good;
    badPayload[3] = char(badPayload[3] ^ 0x40);
    // A read reply cut one byte short, so the length no longer fits the operation.
    const QByteArray shortFrame = good.left(good.size() - 2) + good.right(1);
    QByteArray statusTooLong = Encode(EOp::StatusReply, 1, QByteArray(10, 'a'));
    statusTooLong[2] = char(200);
    QTest::newRow("good") << good << 1;
    QTest::newRow("bad start") << badStart << 0;
    QTest::newRow("bad check") << badCheck << 0;
    QTest::newRow("damaged payload") << badPayload << 0;
    QTest::newRow("wrong length") << shortFrame << 0;
    QTest::newRow("truncated") << good.left(good.size() - 1) << 0;
    QTest::newRow("start byte only") << QByteArray(1, char(kStart)) << 0;
    QTest::newRow("status length past the end") << statusTooLong << 0;
    QTest::newRow("garbage before a frame") << QByteArray::fromHex("00ff7e7e1355") + good << 1;
    QTest::newRow("damaged frame, then a good one") << badCheck + good << 1;
    QTest::newRow("truncated frame, then a good one") << good.left(3) + good << 1;
    QTest::newRow("two frames") << good + good << 2;
  }
  void decoderRefusesMalformed() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);
    const QList<SFrame> got = DecodeAll(bytes);
    QCOMPARE(got.size(), frames);
    for (const SFrame &f : got)
      QCOMPARE(f, Frame(EOp::ReadReply, 2, WordPayload(10, 0x1234)));
  }

  void replyMustAnswerItsRequest_data() {
    QTest::addColumn<SFrame>("request");
    QTest::addColumn<SFrame>("reply");
    QTest::addColumn<bool>("answers");
    const SFrame read = Frame(EOp::Read, 5, AddressPayload(10));
    const SFrame cmd = Frame(EOp::CommandString, 5, QByteArray(1, 3));
    QTest::newRow("read") << read << Frame(EOp::ReadReply, 5, WordPayload(10, 1)) << true;
    QTest::newRow("late reply, earlier sequence")
        << read << Frame(EOp::ReadReply, 4, WordPayload(10, 1)) << false;
    QTest::newRow("other address") << read << Frame(EOp::ReadReply, 5, WordPayload(11, 1)) << false;
    QTest::newRow("reply of another operation")
        << read << Frame(EOp::WriteReply, 5, AddressPayload(10)) << false;
    QTest::newRow("echoed request") << read << read << false;
    QTest::newRow("busy") << read << Frame(EOp::Busy, 5, QByteArray(1, char(EOp::Read))) << true;
    QTest::newRow("busy for another operation")
        << read << Frame(EOp::Busy, 5, QByteArray(1, char(EOp::Write))) << false;
    QTest::newRow("command") << cmd << Frame(EOp::CommandStringReply, 5, QByteArray(1, 3)) << true;
    QTest::newRow("other command")
        << cmd << Frame(EOp::CommandStringReply, 5, QByteArray(1, 4)) << false;
  }
  void replyMustAnswerItsRequest() {
    QFETCH(SFrame, request);
    QFETCH(SFrame, reply);
    QFETCH(bool, answers);
    QCOMPARE(Answers(request, reply), answers);
  }

  void checkDetectsEverySingleByteError() {
    for (const QByteArray &frame : SampleFrames()) {
      for (qsizetype at = 0; at < frame.size(); ++at) {
        for (int flip = 1; flip < 256; ++flip) {
          QByteArray bad = frame;
          bad[at] = char(quint8(bad[at]) ^ flip);
          QVERIFY2(Detected(bad), qPrintable(QStringLiteral("%1 at %2 ^ %3")
                                                 .arg(QString::fromLatin1(frame.toHex()))
                                                 .arg(at)
                                                 .arg(flip)));
          QVERIFY(NothingPassesForTheOriginal(frame, bad));
        }
      }
    }
  }

  void checkDetectsEveryBurstUpToEightBits() {
    for (const QByteArray &frame : SampleFrames()) {
      const qsizetype bits = frame.size() * 8;
      for (int length = 1; length <= 8; ++length) {
        // A burst of `length` bits starts and ends with a flipped bit.
        const int inner = length > 2 ? 1 << (length - 2) : 1;
        for (int middle = 0; middle < inner; ++middle) {
          const quint32 pattern =
              length == 1 ? 1u : (1u << (length - 1)) | quint32(middle << 1) | 1u;
          for (qsizetype start = 0; start + length <= bits; ++start) {
            QByteArray bad = frame;
            for (int b = 0; b < length; ++b) {
              if (pattern & (1u << b)) {
                const qsizetype bit = start + b;
                bad[bit / 8] = char(quint8(bad[bit / 8]) ^ (0x80 >> (bit % 8)));
              }
            }
            QVERIFY(Detected(bad));
            QVERIFY(NothingPassesForTheOriginal(frame, bad));
          }
        }
      }
    }
  }

  void statusRecord() {
    SStatus s;
    s.firmware = QStringLiteral("FW 1.0");
    s.year = 25;
    s.month = 12;
    s.day = 31;
    s.hour = 23;
    s.minute = 59;
    s.second = 58;
    s.weekday = 2;
    s.buffered = 77;
    s.resets = 70000;
    s.fatalResets = 0xFFFFFFFF;
    s.dipSwitch = 0xC5;
    SStatus back;
    QVERIFY(DecodeStatus(EncodeStatus(s), &back));
    QCOMPARE(back, s);
    QCOMPARE(FormatDateTime(back), QStringLiteral("2025-12-31 23:59:58"));
    const QByteArray record = EncodeStatus(s);
    QVERIFY(!DecodeStatus(record.left(record.size() - 1), &back));
    QVERIFY(!DecodeStatus(record + 'x', &back));
    QByteArray control = record;
    control[1] = '\n';
    QVERIFY(!DecodeStatus(control, &back));
    QVERIFY(!DecodeStatus({}, &back));
  }

  void clockPayload() {
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 9));
    const QByteArray p = EncodeClock(when);
    QCOMPARE(p, QByteArray::fromHex("18021d0d050903")); // Thursday = 3
    QDateTime back;
    QVERIFY(DecodeClock(p, &back));
    QCOMPARE(back, when);
    QVERIFY(!DecodeClock(QByteArray::fromHex("18021e0d050903"), &back)); // 30 February
    QVERIFY(!DecodeClock(QByteArray::fromHex("18021d0d050904"), &back)); // wrong weekday
    QVERIFY(!DecodeClock(p.left(6), &back));
  }

  void lostReplyCostsTensOfMilliseconds() {
    CSerialComm comm;
    for (int baud : {4800, 9600}) {
      comm.BaudRate(baud);
      QVERIFY(comm.ReplyTimeout(FrameLength(EOp::Read), FrameLength(EOp::ReadReply)) < 100);
    }
  }

  void closedPortFailsEveryOperation() {
    CSerialComm comm;
    QCOMPARE(comm.ReadAddress(10), qint16(CSerialComm::ResultNotOpen));
    QVERIFY(comm.AddressText(10).isEmpty());
    QCOMPARE(comm.WriteAddress(10, 1), qint16(CSerialComm::ResultNotOpen));
    QCOMPARE(comm.ReadStatus(), qint16(CSerialComm::ResultNotOpen));
    QCOMPARE(comm.SetClock(), qint16(CSerialComm::ResultNotOpen));
    QCOMPARE(comm.SendCommand(1), qint16(4));
    QVERIFY(!comm.OpenPort(QStringLiteral("/nonexistent/tty"), false));
  }
};

TCX_TEST_MAIN_CORE(TestProtocol)
#include "tst_protocol.moc"
