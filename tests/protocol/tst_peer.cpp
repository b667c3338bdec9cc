/*
 * Holds the editor's codec and the peer codec against each other on the same bytes. Worked
 * examples from the protocol page and randomly built frames must come out of both as identical
 * frames and identical bytes, and a damaged frame that the peer refuses must be refused by the
 * editor's codec as well. ToPeer and FromPeer bridge the two sets of types, and Ours wraps the
 * editor's decoder. An unqualified Encode is the editor's; Peer::Encode is the second codec's.
 */
#include "PeerCodec.h"
#include "TestMain.h"

#include "link/Protocol.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Protocol;

namespace {

Peer::Bytes ToPeer(const QByteArray &bytes) { return Peer::Bytes(bytes.begin(), bytes.end()); }
QByteArray FromPeer(const Peer::Bytes &bytes) {
  return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}
SFrame FromPeer(const Peer::Frame &f) {
  return SFrame{.op = EOp(f.op),
                .sequence = quint8(f.sequence),
                .payload = FromPeer(f.payload),
                .version = quint8(f.version)};
}

// The one frame our codec takes from `bytes`, on the side the frame goes to.
std::optional<SFrame> Ours(const QByteArray &bytes, quint8 version, EOp op) {
  SFrame frame;
  qsizetype used = 0;
  // A request is decoded as the terminal receives it and a reply as the editor does. The version
  // goes in as a single bit, 4 for version 2, and bytes left over after the frame count as a
  // failure.
  const ESide side = IsRequest(op) ? ESide::Terminal : ESide::Editor;
  if (DecodeFront(bytes, side, quint8(1 << version), &frame, &used) != EDecode::Frame ||
      used != bytes.size())
    return std::nullopt;
  return frame;
}

// A frame of a random kind of `version` with a payload its kind allows.
SFrame RandomFrame(QRandomGenerator &random, quint8 version) {
  // The order matters: the four block kinds come last, so that drawing from the first 16 keeps
  // them out of version 1.
  static const EOp kinds[] = {
      EOp::Nak,           EOp::Read,           EOp::Write,       EOp::Status,
      EOp::SetClock,      EOp::Hello,          EOp::Header,      EOp::CommandString,
      EOp::Busy,          EOp::ReadReply,      EOp::WriteReply,  EOp::StatusReply,
      EOp::SetClockReply, EOp::HelloReply,     EOp::HeaderReply, EOp::CommandStringReply,
      EOp::BlockRead,     EOp::BlockReadReply, EOp::BlockWrite,  EOp::BlockWriteReply};
  const int choices = version == kVersion2 ? 20 : 16;
  const EOp op = kinds[random.bounded(choices)];
  // Bytes biased to the flag and the escape, which the framing must carry.
  auto byte = [&] {
    const int r = int(random.bounded(4));
    return char(r == 0 ? kStart : r == 1 ? kEscape : int(random.bounded(256)));
  };
  QByteArray payload;
  if (op == EOp::StatusReply) {
    for (int n = int(random.bounded(kMaxStatusRecord + 1)); n > 0; --n)
      payload.append(byte());
  } else if (op == EOp::BlockReadReply || op == EOp::BlockWrite) {
    const int count = 1 + int(random.bounded(kMaxBlock));
    // The start lies between 0 and 256 - count, so the block never runs past 256: with count 100
    // it is at most 156.
    payload = BlockPayload(quint8(random.bounded(257 - count)), quint8(count));
    for (int n = 2 * count; n > 0; --n)
      payload.append(byte());
  } else {
    for (int n = PayloadLength(op); n > 0; --n)
      payload.append(byte());
  }
  return SFrame{
      .op = op, .sequence = quint8(random.bounded(16)), .payload = payload, .version = version};
}

} // namespace

// The editor's codec against a second one written from docs/protocol.md alone.
class TestPeer : public QObject {
  Q_OBJECT

private slots:
  // Pins the peer's checksums to the well-known check values for the digits 1 to 9, so that the
  // comparisons below rest on a yardstick outside both codecs.
  void checkValues() {
    const Peer::Bytes check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    QCOMPARE(Peer::Crc8(check), uint8_t(0xF4));
    QCOMPARE(Peer::CrcX25(check), uint16_t(0x906E));
  }

  // Every worked example of the protocol page, read from the page itself.
  void workedExamples() {
    const QString path = QFINDTESTDATA("../../docs/protocol.md");
    QFile doc(path);
    QVERIFY2(doc.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
    const QRegularExpression row(QStringLiteral("^\\| (.+) \\| `([0-9A-F ]+)` \\|$"));
    int version = 0;
    int examples[3] = {};
    for (const QByteArray &raw : doc.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw);
      // A version line opens a run of examples and any heading closes it, so table rows elsewhere
      // on the page are skipped. Character 8 of the line is the version digit.
      if (line == QStringLiteral("Version 1:") || line == QStringLiteral("Version 2:"))
        version = line[8].digitValue();
      else if (line.startsWith(QLatin1Char('#')))
        version = 0;
      const QRegularExpressionMatch m = row.match(line);
      if (!version || !m.hasMatch())
        continue;
      const QByteArray bytes = QByteArray::fromHex(m.captured(2).toLatin1());
      const std::optional<Peer::Frame> peer = Peer::Decode(ToPeer(bytes), version);
      QVERIFY2(peer, qPrintable(m.captured(1)));
      QCOMPARE(FromPeer(Peer::Encode(*peer)), bytes);
      const SFrame expected = FromPeer(*peer);
      QCOMPARE(Ours(bytes, quint8(version), expected.op), std::optional<SFrame>(expected));
      QCOMPARE(Encode(expected), bytes);
      ++examples[version];
    }
    // Without these minimum counts, a change in the page's layout that stopped the rows from
    // matching would let the test pass with nothing compared.
    QVERIFY(examples[1] >= 17);
    QVERIFY(examples[2] >= 20); // with the block write's frames
  }

  void randomFramesBothWays() {
    // The fixed seed draws the same frames on each run, so a failure can be repeated.
    QRandomGenerator random(4611);
    for (const quint8 version : {kVersion1, kVersion2}) {
      for (int i = 0; i < 5000; ++i) {
        const SFrame frame = RandomFrame(random, version);
        const QByteArray ours = Encode(frame);
        const std::optional<Peer::Frame> peer = Peer::Decode(ToPeer(ours), version);
        QVERIFY2(peer, qPrintable(QString::fromLatin1(ours.toHex(' '))));
        QCOMPARE(FromPeer(*peer), frame);
        const QByteArray theirs = FromPeer(Peer::Encode(*peer));
        QCOMPARE(theirs, ours);
        QCOMPARE(Ours(theirs, version, frame.op), std::optional<SFrame>(frame));
      }
    }
  }

  // Damaged frames: what the peer refuses, our codec refuses too.
  void damagedFramesRefusedByBoth() {
    QRandomGenerator random(17);
    for (const quint8 version : {kVersion1, kVersion2}) {
      for (int i = 0; i < 5000; ++i) {
        const SFrame frame = RandomFrame(random, version);
        QByteArray bad = Encode(frame);
        const qsizetype at = random.bounded(bad.size());
        // The mask runs from 1 to 255 and is never 0, so the chosen byte really changes.
        bad[at] = char(quint8(bad[at]) ^ (1 + random.bounded(255)));
        // Checked one way only: a damaged frame that the peer still accepts is not compared. The
        // side comes from the undamaged operation, since the damage may have hit that byte.
        if (!Peer::Decode(ToPeer(bad), version))
          QCOMPARE(Ours(bad, version, frame.op), std::optional<SFrame>());
      }
    }
  }
};

TCX_TEST_MAIN_CORE(TestPeer)
#include "tst_peer.moc"
