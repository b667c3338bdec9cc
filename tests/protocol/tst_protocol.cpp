/*
 * Exercises the frame codec for wire versions 1 and 2: building frames, finding them in a byte
 * stream, matching replies to requests, reply time limits, and the status and clock records.
 * Sample frames come from the helpers at the top, get damaged or cut by the tests, and go back
 * through DecodeAll, which empties a buffer from the front. Where a slot has a twin ending in
 * _data, the twin lays out the rows and the slot fetches them by column name, so the names in both
 * must agree. Tests share no state, and no serial device is opened.
 */
#include "TestMain.h"

#include "link/CSerialComm.h"
#include "link/Protocol.h"

using namespace Protocol;

// Lets an SFrame travel through QVariant, which QTest uses to hold column values. The
// addColumn<SFrame> and QFETCH(SFrame, ...) uses below depend on it.
Q_DECLARE_METATYPE(Protocol::SFrame)

namespace {

// Sets no version, so the frame keeps the default of SFrame. Tests that need version 2 name the
// field themselves.
SFrame Frame(EOp op, quint8 seq, QByteArray payload = {}) { return SFrame{op, seq, payload}; }

// One frame of every kind the terminal sends, and the requests they answer.
QList<QByteArray> SampleFrames() {
  SStatus status;
  status.firmware = QStringLiteral("TR-4611 v2.07");
  status.buffered = 1234;
  // 70000 is above 65535, so a counter squeezed into 16 bits would lose its upper part.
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

// Recomputes CRC-8 over all bytes but the last, start byte included, and compares it with the last
// one. It bypasses the decoder, so it measures the check alone. The frame must not be empty.
bool Detected(const QByteArray &frame) {
  return Crc8(QByteArrayView(frame).first(frame.size() - 1)) != quint8(frame.back());
}

// Every frame a side takes from `bytes`, read from the front as a receiver does.
QList<SFrame> DecodeAll(QByteArrayView bytes, ESide side = ESide::Editor,
                        quint8 versions = kVersions1) {
  QList<SFrame> frames;
  while (!bytes.isEmpty()) {
    SFrame f;
    qsizetype used = 0;
    const EDecode r = DecodeFront(bytes, side, versions, &f, &used);
    // What is left is at most the beginning of a frame. It is dropped without a trace, so a cut
    // frame shows up in the tests as a missing one.
    if (r == EDecode::NeedMore)
      break;
    if (r == EDecode::Frame)
      frames << f;
    // Runs for a taken frame and for refused bytes alike, so the search goes on behind either. The
    // loop ends only if used is above zero here.
    bytes = bytes.sliced(used);
  }
  return frames;
}
// Takes a version number instead of a mask and turns it into one bit, so 2 becomes the mask 4.
// Both sides are tried because damage can turn a request into a reply. The editor's frames come
// first in the list, whatever their order in the bytes.
QList<SFrame> DecodeAll(QByteArrayView bytes, quint8 version) {
  QList<SFrame> frames = DecodeAll(bytes, ESide::Editor, quint8(1 << version));
  frames += DecodeAll(bytes, ESide::Terminal, quint8(1 << version));
  return frames;
}

// One frame of every kind in version 2, both directions.
QList<QByteArray> SampleFramesV2() {
  QList<quint16> words;
  // Gives 0x7E7D, 0x7F7E, 0x807F and 0x8180, so the block reply contains both the flag byte 0x7E
  // and the escape byte 0x7D and has to be escaped.
  for (int i = 0; i < 4; ++i)
    words << quint16(0x7E7D + i * 0x0101);
  return {
      Encode(EOp::Read, 3, AddressPayload(0x7E), kVersion2),
      Encode(EOp::ReadReply, 3, WordPayload(10, 0x7D7E), kVersion2),
      Encode(EOp::Write, 4, WritePayload(20, 0xBFFF), kVersion2),
      Encode(EOp::WriteReply, 4, AddressPayload(20), kVersion2),
      Encode(EOp::BlockRead, 5, BlockPayload(10, 4), kVersion2),
      Encode(EOp::BlockReadReply, 5, BlockReplyPayload(10, words), kVersion2),
      Encode(EOp::Busy, 7, QByteArray(1, char(EOp::BlockRead)), kVersion2),
  };
}

// The bit at `bit` in the order a UART sends it: bytes in turn, each from bit 0.
void FlipWireBit(QByteArray &bytes, qsizetype bit) {
  // Bit 11, for example, is mask 0x08 of byte 1. Flipping the same bit twice restores the byte,
  // which the burst test uses to undo its damage.
  bytes[bit / 8] = char(quint8(bytes[bit / 8]) ^ (1 << (bit % 8)));
}

// The decoder may read a damaged command byte as a shorter frame of another
// kind; such a frame never carries the original command byte, so it is never
// taken for the awaited reply or for a request of the same kind.
bool NothingPassesForTheOriginal(const QByteArray &original, const QByteArray &damaged) {
  // Whatever still decodes is encoded again and compared at byte 1, the one behind the start byte.
  // Frames of other kinds are tolerated here; the same command byte is not.
  for (const SFrame &f : DecodeAll(damaged, kVersion1)) {
    if (Encode(f).at(1) == original.at(1))
      return false;
  }
  return true;
}

} // namespace

// QTest runs the private slots as tests. Each one builds its own frames, decoders or port object,
// so tests can be added, removed or run singly.
class TestProtocol : public QObject {
  Q_OBJECT

private slots:
  void readAndWriteStayWithinTenBytes() {
    QCOMPARE(FrameLength(EOp::Read) + FrameLength(EOp::ReadReply), 10);
    QCOMPARE(FrameLength(EOp::Write) + FrameLength(EOp::WriteReply), 10);
    // Ties the length table to real encodings. Without these two lines the sums above could hold
    // while the table disagreed with Encode.
    QCOMPARE(Encode(EOp::Read, 1, AddressPayload(10)).size(), FrameLength(EOp::Read));
    QCOMPARE(Encode(EOp::Write, 1, WritePayload(10, 1)).size(), FrameLength(EOp::Write));
  }

  void checkValues() {
    // The digits 1 to 9 are the customary check input for CRCs. 0xF4 belongs to CRC-8 with
    // polynomial 0x07 and a zero start, 0x906E to the CRC-16 of X.25. A round trip alone would not
    // notice a wrong polynomial or start value, as both ends would share it.
    QCOMPARE(Crc8("123456789"), quint8(0xF4));
    QCOMPARE(Crc16("123456789"), quint16(0x906E));
  }

  void roundTrip_data() {
    QTest::addColumn<SFrame>("frame");
    QTest::addColumn<bool>("toTerminal");
    for (const quint8 v : {kVersion1, kVersion2}) {
      // Adds one row for the current version. The direction is not written by hand but taken from
      // IsRequest, so a new row needs only its operation and payload.
      const auto row = [&](const char *name, EOp op, QByteArray payload) {
        QTest::addRow("%s, version %d", name, v)
            << SFrame{.op = op, .sequence = 9, .payload = payload, .version = v} << IsRequest(op);
      };
      // The payloads are full of 0x7E and 0x7D on purpose: left plain in version 2, they would end
      // the frame early or be read as an escape.
      row("read", EOp::Read, AddressPayload(0x7E));
      row("read reply", EOp::ReadReply, WordPayload(241, 0x7D7E));
      row("write", EOp::Write, WritePayload(20, 0x7E7E));
      // The longest record with each byte equal to the start byte, which is the worst case for
      // escaping and for the length limit checked in roundTrip.
      row("status reply", EOp::StatusReply, QByteArray(kMaxStatusRecord, char(kStart)));
      row("set clock", EOp::SetClock, EncodeClock(QDateTime(QDate(2026, 12, 18), QTime(16, 7))));
      row("nak", EOp::Nak, QByteArray(1, char(EOp::Write)));
    }
    // Stands outside the loop because it exists in version 2 only. First address plus count is
    // exactly 256, so the block ends on address 255, the last one a byte can name.
    QTest::newRow("block read") << SFrame{.op = EOp::BlockRead,
                                          .sequence = 15,
                                          .payload =
                                              BlockPayload(quint8(256 - kMaxBlock), kMaxBlock),
                                          .version = kVersion2}
                                << true;
  }
  void roundTrip() {
    QFETCH(SFrame, frame);
    QFETCH(bool, toTerminal);
    const QByteArray bytes = Encode(frame);
    const ESide side = toTerminal ? ESide::Terminal : ESide::Editor;
    // Comparing with a one-element list checks both the content and that no second frame was found
    // inside the first.
    QCOMPARE(DecodeAll(bytes, side, quint8(1 << frame.version)), QList<SFrame>{frame});
    QVERIFY(bytes.size() <= MaxWireLength(frame.op, frame.version));
    // The payload may hold flag bytes, yet only the two delimiters may remain on the wire. Version
    // 1 frames are not held to this.
    if (frame.version == kVersion2) {
      // The flag only delimits.
      QCOMPARE(bytes.count(char(kStart)), 2);
      QCOMPARE(bytes.front(), char(kStart));
      QCOMPARE(bytes.back(), char(kStart));
    }
    // The other side takes none of it, and a terminal serving both versions takes requests of
    // either.
    QVERIFY(DecodeAll(bytes, toTerminal ? ESide::Editor : ESide::Terminal, kVersions1 | kVersions2)
                .isEmpty());
    if (toTerminal)
      QCOMPARE(DecodeAll(bytes, side, kVersions1 | kVersions2), QList<SFrame>{frame});
  }

  void blockReadEveryCount() {
    for (int count = 1; count <= kMaxBlock; ++count) {
      QList<quint16> words;
      // The product outgrows 16 bits from i = 16 on and the cast keeps the low half. The first
      // word is 0x7E7D for every count, so even a single-word block needs escaping.
      for (int i = 0; i < count; ++i)
        words << quint16(0x7E7D ^ (i * 0x1111));
      // Puts the block's end on address 255: count 1 starts at 255, count 2 at 254. The count must
      // be at least 1, since 256 would wrap to 0.
      const quint8 first = quint8(256 - count);
      const SFrame reply{.op = EOp::BlockReadReply,
                         .sequence = 2,
                         .payload = BlockReplyPayload(first, words),
                         .version = kVersion2};
      const SFrame request{.op = EOp::BlockRead,
                           .sequence = 2,
                           .payload = BlockPayload(first, quint8(count)),
                           .version = kVersion2};
      const QList<SFrame> got = DecodeAll(Encode(reply), ESide::Editor, kVersions2);
      QCOMPARE(got.size(), 1);
      QCOMPARE(BlockWords(got[0].payload), words);
      QVERIFY(Answers(request, got[0]));
      // The bound has to cover escaping: the word 0x7E7D alone takes four bytes on the wire
      // instead of two.
      QVERIFY(Encode(reply).size() <= MaxReplyBytes(request));
      QCOMPARE(DecodeAll(Encode(request), ESide::Terminal, kVersions2), QList<SFrame>{request});
    }
    // Past the limit, past the last address, or no words: no frame.
    const auto refused = [](quint8 first, int count) {
      const QList<quint16> words(count, 0x1234);
      QByteArray payload = BlockReplyPayload(first, words);
      // An empty result says only that no frame came through, not whether encoding or decoding
      // turned the payload down.
      return DecodeAll(Encode(EOp::BlockReadReply, 1, payload, kVersion2), ESide::Editor,
                       kVersions2)
          .isEmpty();
    };
    QVERIFY(refused(0, kMaxBlock + 1));
    // 200 + 57 = 257, one address too many, while the count itself is allowed. The row before does
    // the reverse: its addresses fit and only the count is too large.
    QVERIFY(refused(200, 57));
    QVERIFY(refused(10, 0));
    // The counterpart that must pass. Without it, a helper that refused everything would satisfy
    // the three checks above.
    QVERIFY(!refused(quint8(256 - kMaxBlock), kMaxBlock));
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
    // Byte 3 lies in the payload, behind start, command and address. The check byte is left as it
    // was, so it no longer fits.
    badPayload[3] = char(badPayload[3] ^ 0x40);
    // A read reply cut one byte short, so the length no longer fits the operation.
    const QByteArray shortFrame = good.left(good.size() - 2) + good.right(1);
    QByteArray statusTooLong = Encode(EOp::StatusReply, 1, QByteArray(10, 'a'));
    // Byte 2 is the record's length. It now announces 200 bytes while only 10 and the check
    // follow.
    statusTooLong[2] = char(200);
    QTest::newRow("good") << good << 1;
    QTest::newRow("bad start") << badStart << 0;
    QTest::newRow("bad check") << badCheck << 0;
    QTest::newRow("damaged payload") << badPayload << 0;
    QTest::newRow("wrong length") << shortFrame << 0;
    QTest::newRow("truncated") << good.left(good.size() - 1) << 0;
    QTest::newRow("start byte only") << QByteArray(1, char(kStart)) << 0;
    QTest::newRow("status length past the end") << statusTooLong << 0;
    // The garbage contains two start bytes of its own, so the decoder has to give up false starts
    // and still find the real one.
    QTest::newRow("garbage before a frame") << QByteArray::fromHex("00ff7e7e1355") + good << 1;
    QTest::newRow("damaged frame, then a good one") << badCheck + good << 1;
    // Read as one six-byte reply, the three cut bytes would swallow the first three of the whole
    // frame. After the failed check the search must resume inside those six bytes, or the good
    // frame is lost.
    QTest::newRow("truncated frame, then a good one") << good.left(3) + good << 1;
    QTest::newRow("two frames") << good + good << 2;
    // Lengths are bounded by the kind, and a kind the editor never receives
    // starts nothing: neither holds back the frame behind it.
    QTest::newRow("status length past its largest, then a good frame")
        << QByteArray::fromHex("7e0bff") + good << 1;
    QTest::newRow("a request, then a good frame")
        << QByteArray::fromHex("7e21") + good.left(3) + good << 1;
    QTest::newRow("frame cut after three bytes, then whole") << good.left(3) + good << 1;
  }

  // Version 2: bytes fed to the editor's decoder, and whether the one good
  // read reply behind them still comes out.
  void decoderRefusesMalformedV2_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames");
    const QByteArray good = Encode(EOp::ReadReply, 2, WordPayload(10, 0x1234), kVersion2);
    const QByteArray body = good.sliced(1, good.size() - 2); // tag to CRC, nothing escaped
    const auto framed = [](const QByteArray &inner) { return "\x7e" + inner + "\x7e"; };
    // Appends a matching CRC, low byte first, so that a row is refused for its content and not for
    // its check. It does not escape anything, so callers must pass bytes that need none.
    const auto withCrc = [&](QByteArray unstuffed) {
      const quint16 crc = Crc16(unstuffed);
      unstuffed.append(char(crc & 0xFF));
      unstuffed.append(char(crc >> 8));
      return framed(unstuffed);
    };
    QByteArray badCheck = good;
    // The last byte is the closing flag, so size - 2 is the last CRC byte.
    badCheck[good.size() - 2] = char(badCheck[good.size() - 2] ^ 0x01);
    QByteArray noTag = body.left(body.size() - 2);
    noTag[0] = char(0x21);
    QTest::newRow("good") << good << 1;
    QTest::newRow("bad check") << badCheck << 0;
    QTest::newRow("no closing flag") << good.left(good.size() - 1) << 0;
    QTest::newRow("no opening flag") << good.sliced(1) << 0;
    // Cutting three bytes removes the CRC and the last payload byte; withCrc then adds a CRC that
    // fits the shortened frame.
    QTest::newRow("one byte short") << withCrc(body.left(body.size() - 3)) << 0;
    QTest::newRow("one byte long") << withCrc(body.left(body.size() - 2) + "x") << 0;
    QTest::newRow("tag with low bits") << withCrc(noTag) << 0;
    QTest::newRow("unknown kind") << withCrc(QByteArray::fromHex("20130a1234")) << 0;
    QTest::newRow("a request") << withCrc(QByteArray::fromHex("20010a")) << 0;
    QTest::newRow("version-1 frame") << Encode(EOp::ReadReply, 2, WordPayload(10, 0x1234)) << 0;
    // 0x57 is 87, and 87 bytes do follow. Length and data agree, so only the upper limit for the
    // record can refuse it.
    QTest::newRow("status length past its largest")
        << withCrc(QByteArray::fromHex("200b57") + QByteArray(87, 'a')) << 0;
    QTest::newRow("escape of a plain byte")
        << framed(QByteArray::fromHex("20097d2a")) + good.sliced(4) << 0;
    // The body is complete with its own CRC. The trailing escape would have to take the closing
    // flag as its second byte, which spoils the frame.
    QTest::newRow("escape right before a flag") << framed(body + "\x7d") << 0;
    QTest::newRow("empty frames") << QByteArray::fromHex("7e7e7e") << 0;
    QTest::newRow("garbage, then a good frame") << QByteArray::fromHex("00ff7d137e7e") + good << 1;
    QTest::newRow("damaged frame, then a good one") << badCheck + good << 1;
    QTest::newRow("frame cut after three bytes, then whole") << good.left(3) + good << 1;
    // The second frame's opening flag stands where the first one's closing flag is missing. One
    // flag must not serve both, hence one frame and not two.
    QTest::newRow("frame cut before its closing flag, then whole")
        << good.left(good.size() - 1) + good << 1;
    QTest::newRow("two frames") << good + good << 2;
  }
  void decoderRefusesMalformedV2() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);
    const QList<SFrame> got = DecodeAll(bytes, ESide::Editor, kVersions2);
    QCOMPARE(got.size(), frames);
    // Counting is not enough: a frame that comes out must also be the good one and not a misread
    // of the damaged bytes.
    for (const SFrame &f : got)
      QCOMPARE(f, (SFrame{.op = EOp::ReadReply,
                          .sequence = 2,
                          .payload = WordPayload(10, 0x1234),
                          .version = kVersion2}));
  }

  // A partial frame does not outlast a pause of more than a few byte times.
  void partialFrameDroppedAfterSilence() {
    for (const quint8 v : {kVersion1, kVersion2}) {
      CFrameDecoder decoder(ESide::Terminal, kVersions1 | kVersions2);
      decoder.SetSilenceLimit(SilenceLimitUs(9600));
      const QByteArray request = Encode(EOp::Read, 1, AddressPayload(10), v);
      decoder.Feed(request.left(2), 0);
      // A gap of exactly the limit still joins both parts; the feed below with one microsecond
      // more must not. Together they fix the comparison at the edge.
      decoder.Feed(request.sliced(2), SilenceLimitUs(9600));
      QCOMPARE(decoder.Next(),
               std::optional<SFrame>(SFrame{
                   .op = EOp::Read, .sequence = 1, .payload = AddressPayload(10), .version = v}));
      decoder.Feed(request.left(2), 100000);
      decoder.Feed(request, 100000 + SilenceLimitUs(9600) + 1);
      QCOMPARE(decoder.Next()->payload, AddressPayload(10));
      // The two bytes of the abandoned start are counted as skipped, and the whole requests add
      // nothing.
      QCOMPARE(decoder.Skipped(), qsizetype(2));
    }
  }

  // Every damaged single byte and every burst of up to 16 bits, in the order
  // the line sends the bits, leaves no frame at all.
  void crc16DetectsEverySingleByteErrorAndBurst() {
    QList<QByteArray> frames = SampleFramesV2();
    for (const QByteArray &frame : frames) {
      // The side the frame goes to is the one that could be fooled.
      const ESide side =
          DecodeAll(frame, ESide::Terminal, kVersions2).isEmpty() ? ESide::Editor : ESide::Terminal;
      const auto refused = [&](const QByteArray &bad) {
        return DecodeAll(bad, side, kVersions2).isEmpty();
      };
      for (qsizetype at = 0; at < frame.size(); ++at) {
        // Starts at 1 because a flip of 0 would leave the frame intact and it would rightly be
        // decoded.
        for (int flip = 1; flip < 256; ++flip) {
          QByteArray bad = frame;
          bad[at] = char(quint8(bad[at]) ^ flip);
          QVERIFY2(refused(bad), qPrintable(QString::fromLatin1(bad.toHex())));
        }
      }
      const qsizetype bits = frame.size() * 8;
      for (int length = 1; length <= 16; ++length) {
        // A burst has its first and last bit set and anything in between. Length 4 has two inner
        // bits, so middle runs from 0 to 3 and gives 1001, 1011, 1101 and 1111. Lengths 1 and 2
        // have one pattern each. Over all 16 lengths that makes 32768 patterns.
        const int inner = length > 2 ? 1 << (length - 2) : 1;
        for (int middle = 0; middle < inner; ++middle) {
          const quint32 pattern =
              length == 1 ? 1u : (1u << (length - 1)) | quint32(middle << 1) | 1u;
          // One copy serves all start positions, so each pass must undo its own flips before the
          // next begins.
          QByteArray bad = frame;
          for (qsizetype start = 0; start + length <= bits; ++start) {
            const auto flip = [&] {
              for (int b = 0; b < length; ++b)
                if (pattern & (1u << b))
                  FlipWireBit(bad, start + b);
            };
            flip();
            if (!refused(bad))
              QFAIL(qPrintable(QString::fromLatin1(bad.toHex())));
            flip(); // and back
          }
        }
      }
    }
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
    // The sequence number alone separates a late answer to an earlier read from the awaited one,
    // since operation and address are the same.
    QTest::newRow("late reply, earlier sequence")
        << read << Frame(EOp::ReadReply, 4, WordPayload(10, 1)) << false;
    QTest::newRow("other address") << read << Frame(EOp::ReadReply, 5, WordPayload(11, 1)) << false;
    QTest::newRow("reply of another operation")
        << read << Frame(EOp::WriteReply, 5, AddressPayload(10)) << false;
    // A line that echoes what is sent returns the request itself; that must not count as an
    // answer.
    QTest::newRow("echoed request") << read << read << false;
    // A busy reply has no address to compare. It names the refused operation in its payload, and
    // that has to match along with the sequence.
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
          // CRC-8 catches every error confined to eight neighbouring bits, so each of the 255
          // changes to a byte must show.
          QVERIFY2(Detected(bad), qPrintable(QStringLiteral("%1 at %2 ^ %3")
                                                 .arg(QString::fromLatin1(frame.toHex()))
                                                 .arg(at)
                                                 .arg(flip)));
          // A separate question from the check: the decoder may find a shorter frame within the
          // damaged bytes, with a check byte that happens to fit.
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
                // Bits count from the top of each byte here, so bit 9 is mask 0x40 of byte 1.
                // FlipWireBit counts from bit 0 instead.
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
    // The largest 32-bit value, which would come back changed from a narrower field.
    s.fatalResets = 0xFFFFFFFF;
    s.dipSwitch = 0xC5;
    SStatus back;
    QVERIFY(DecodeStatus(EncodeStatus(s), &back));
    QCOMPARE(back, s);
    // The text has day, month, two-digit year, hour and minute; the 58 seconds are left out.
    QCOMPARE(FormatDateTime(back), QStringLiteral("31.12.25 23:59"));
    const QByteArray record = EncodeStatus(s);
    // The length must fit exactly: one byte less and one byte more are both refused.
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
    // The bytes are year less 2000, month, day, hour, minute, second and weekday: 0x18 is 24, 0x1d
    // is 29, 0x0d is 13. Weekdays count from Monday as 0.
    QCOMPARE(p, QByteArray::fromHex("18021d0d050903")); // Thursday = 3
    QDateTime back;
    QVERIFY(DecodeClock(p, &back));
    QCOMPARE(back, when);
    QVERIFY(!DecodeClock(QByteArray::fromHex("18021e0d050903"), &back)); // 30 February
    QVERIFY(!DecodeClock(QByteArray::fromHex("18021d0d050904"), &back)); // wrong weekday
    // Six bytes leave out the weekday, and a date without it is refused even though the rest is
    // valid.
    QVERIFY(!DecodeClock(p.left(6), &back));
  }

  // The time limits the protocol page gives, counted from the request's last
  // byte on the wire; a lost reply costs tens of milliseconds, a lost block a
  // few hundred. A block's limit follows its count.
  void timeLimits_data() {
    QTest::addColumn<SFrame>("request");
    QTest::addColumn<qint64>("at9600");
    QTest::addColumn<qint64>("at4800");
    auto v2 = [](EOp op, const QByteArray &payload) {
      return SFrame{.op = op, .sequence = 1, .payload = payload, .version = kVersion2};
    };
    // Going from 9600 to 4800 baud adds 10417 us, the time of ten bytes at 9600. Taking that from
    // 35416 leaves about 25000 us that do not depend on the speed.
    QTest::newRow("version 1 read")
        << Frame(EOp::Read, 1, AddressPayload(10)) << qint64(35416) << qint64(45833);
    QTest::newRow("version 1 write")
        << Frame(EOp::Write, 1, WritePayload(10, 1)) << qint64(33332) << qint64(41666);
    // 570833 less 25000 is 545833 us, or 524 bytes of ten bits at 9600 baud. At 4800 that part
    // doubles to 1091666.
    QTest::newRow("block read of 128")
        << v2(EOp::BlockRead, BlockPayload(10, kMaxBlock)) << qint64(570833) << qint64(1116666);
    QTest::newRow("block read of 104")
        << v2(EOp::BlockRead, BlockPayload(138, 104)) << qint64(470833) << qint64(916666);
    QTest::newRow("version 2 write")
        << v2(EOp::Write, WritePayload(10, 0x1234)) << qint64(35416) << qint64(45833);
    // Compared with the 104-word row, 24 more words add 4800 us at both speeds, so a written word
    // costs 200 us regardless of the baud rate.
    QTest::newRow("block write of 128")
        << v2(EOp::BlockWrite, BlockWritePayload(10, QList<quint16>(kMaxBlock, 0x8123)))
        << qint64(63100) << qint64(75600);
    QTest::newRow("block write of 104")
        << v2(EOp::BlockWrite, BlockWritePayload(138, QList<quint16>(104, 0x8123))) << qint64(58300)
        << qint64(70800);
  }
  void timeLimits() {
    QFETCH(SFrame, request);
    QFETCH(qint64, at9600);
    QFETCH(qint64, at4800);
    // The last argument is in milliseconds and supplies the 25000 us found in the expected values.
    QCOMPARE(ReplyLimitUs(request, 9600, 25), at9600);
    QCOMPARE(ReplyLimitUs(request, 4800, 25), at4800);
  }

  void closedPortFailsEveryOperation() {
    // No port is opened on this object, so each call must report failure by its return value
    // without waiting for a line.
    CSerialComm comm;
    QCOMPARE(comm.ReadAddress(10), qint16(CSerialComm::ResultNotOpen));
    QVERIFY(comm.AddressText(10).isEmpty());
    QCOMPARE(comm.WriteAddress(10, 1), qint16(CSerialComm::ResultNotOpen));
    QCOMPARE(comm.ReadStatus(), qint16(CSerialComm::ResultNotOpen));
    QCOMPARE(comm.SetClock(), qint16(CSerialComm::ResultNotOpen));
    QCOMPARE(comm.SendCommand(1), qint16(4));
    // Comes last so that the calls above see an object on which opening was not even tried.
    QVERIFY(!comm.OpenPort(QStringLiteral("/nonexistent/tty"), false));
  }
};

// The class has Q_OBJECT but lives in a source file, so its moc output has to be included here,
// after the full declaration.
TCX_TEST_MAIN_CORE(TestProtocol)
#include "tst_protocol.moc"
