/*
 * Builds wire frames from an operation, sequence and payload, and recovers frames from a byte
 * stream that may hold noise, damage or half a frame. Encode picks one of two framings. On the way
 * in, CFrameDecoder::Feed buffers bytes and Next calls DecodeFront until it reports a frame or
 * needs more bytes; each refusal says how many bytes to drop before looking again. The helpers
 * below match replies to requests, turn wire lengths into time limits, and pack or unpack
 * payloads, with multi-byte values high byte first.
 */
#include "link/Protocol.h"

#include <QList>

#include <array>

namespace Protocol {

namespace {

// Entry i is the CRC of the single byte i, found by eight shift steps. For i = 1, seven shifts
// give 0x80 and the eighth pushes that bit out and leaves 0x07.
constexpr std::array<quint8, 256> MakeCrcTable() {
  std::array<quint8, 256> table{};
  for (int i = 0; i < 256; ++i) {
    quint8 crc = quint8(i);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80) ? quint8((crc << 1) ^ 0x07) : quint8(crc << 1);
    table[size_t(i)] = crc;
  }
  return table;
}
constexpr std::array<quint8, 256> kCrcTable = MakeCrcTable();

// The 21 bytes after the firmware text. kMaxStatusRecord spells out the same terms, so a new
// status field has to change both, along with EncodeStatus and DecodeStatus.
constexpr int kStatusFixed = 7 + 4 + 4 + 4 + 2; // clock, buffered, resets, fatal resets, DIP switch

void PutU32(QByteArray &out, quint32 v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(char(v >> shift));
}
// The caller has to make sure that four bytes exist from `at` on; DecodeStatus does so with its
// exact size check.
quint32 GetU32(QByteArrayView in, qsizetype at) {
  quint32 v = 0;
  for (int i = 0; i < 4; ++i)
    v = (v << 8) | quint8(in[at + i]);
  return v;
}

} // namespace

// `version` means the framing here. kVersion3 is therefore false for every operation, and block
// writes are asked for with kVersion2.
bool IsKnown(EOp op, quint8 version) {
  if (quint8(op) <= 0x0F)
    return version == kVersion1 || version == kVersion2;
  return version == kVersion2 && (op == EOp::BlockRead || op == EOp::BlockReadReply ||
                                  op == EOp::BlockWrite || op == EOp::BlockWriteReply);
}

// Nak and Busy are not requests, so they count as replies and go to the editor.
bool Receives(ESide side, EOp op) {
  return side == ESide::Terminal ? IsRequest(op) : !IsRequest(op);
}

int PayloadLength(EOp op) {
  // Without a default label the compiler can warn when a new operation is not listed. Values cast
  // from the wire that match no enumerator fall through to the -1 below.
  switch (op) {
  case EOp::Status:
  case EOp::Header:
  case EOp::SetClockReply: return 0;
  case EOp::Nak:
  case EOp::Busy:
  case EOp::Read:
  case EOp::Hello:
  case EOp::CommandString:
  case EOp::WriteReply:
  case EOp::HelloReply:
  case EOp::HeaderReply:
  case EOp::CommandStringReply: return 1;
  case EOp::BlockRead:
  case EOp::BlockWriteReply: return 2;
  case EOp::Write:
  case EOp::ReadReply: return 3;
  case EOp::SetClock: return 7;
  case EOp::StatusReply:
  case EOp::BlockReadReply:
  case EOp::BlockWrite: return -1;
  }
  return -1;
}

// The 3 stands for start byte, command byte and CRC-8; a Write takes 3 + 3 = 6 bytes.
int FrameLength(EOp op) { return 3 + PayloadLength(op); }

namespace {

// Puts an upper bound where PayloadLength says -1: 86 bytes for a status record, 2 + 2 * 128 = 258
// for a full block.
int MaxPayloadLength(EOp op) {
  switch (op) {
  case EOp::StatusReply: return kMaxStatusRecord;
  case EOp::BlockReadReply:
  case EOp::BlockWrite: return 2 + 2 * kMaxBlock;
  default: return PayloadLength(op);
  }
}

// Tag and operation, the status reply's length byte, then the payload.
QByteArray Body(EOp op, quint8 tag, QByteArrayView payload) {
  QByteArray body;
  body.reserve(payload.size() + 5);
  body.append(char(tag));
  if (op == EOp::StatusReply)
    body.append(char(payload.size()));
  body.append(payload.data(), payload.size());
  return body;
}

QByteArray EncodeV1(EOp op, quint8 sequence, QByteArrayView payload) {
  QByteArray out(1, char(kStart));
  // Sequence and operation share one byte: sequence 3 with Read gives 0x31. Sequences wrap at 16,
  // since only four bits travel.
  out.append(Body(op, quint8((sequence & 0x0F) << 4 | quint8(op)), payload));
  // The CRC includes the start byte, so it is taken once `out` holds everything before it.
  out.append(char(Crc8(out)));
  return out;
}

QByteArray EncodeV2(EOp op, quint8 sequence, QByteArrayView payload) {
  // The tag stands alone in its byte, and Body then writes the plain operation where version 1 has
  // the combined command byte. Sequence 3 with Read starts 0x30 0x01.
  QByteArray body(1, char((sequence & 0x0F) << 4));
  body.append(Body(op, quint8(op), payload));
  // The CRC is taken before stuffing and joins the body, so its own two bytes get escaped as well
  // when they need it.
  const quint16 crc = Crc16(body);
  body.append(char(crc & 0xFF));
  body.append(char(crc >> 8));
  QByteArray out;
  // The worst case: every body byte doubled, plus two flags.
  out.reserve(body.size() * 2 + 2);
  out.append(char(kStart));
  for (char c : body) {
    // 0x7E leaves as 0x7D 0x5E and 0x7D as 0x7D 0x5D, so a bare 0x7E can only be a flag.
    if (quint8(c) == kStart || quint8(c) == kEscape) {
      out.append(char(kEscape));
      out.append(char(quint8(c) ^ kEscapeXor));
    } else {
      out.append(c);
    }
  }
  out.append(char(kStart));
  return out;
}

// `bytes` must be at least 1. Next removes that many and tries again, and would loop forever on 0.
EDecode Refuse(qsizetype bytes, qsizetype *consumed) {
  *consumed = bytes;
  return EDecode::Skip;
}

// Expects at least two bytes with the start byte first, which DecodeFront has checked.
EDecode DecodeV1(QByteArrayView bytes, ESide side, SFrame *frame, qsizetype *consumed) {
  const EOp op = EOp(quint8(bytes[1]) & 0x0F);
  // A kind this side never receives cannot start a frame: the start byte was data.
  if (!Receives(side, op))
    return Refuse(1, consumed);
  qsizetype header = 2;
  qsizetype payload = PayloadLength(op);
  // Of the sixteen operations that four bits can name, only the status reply has a variable
  // length.
  if (payload < 0) {
    if (bytes.size() < 3)
      return EDecode::NeedMore;
    payload = quint8(bytes[2]);
    header = 3;
    // Refusing an impossible length at once keeps the decoder from waiting for up to 255 bytes
    // that may never come.
    if (payload > kMaxStatusRecord)
      return Refuse(1, consumed);
  }
  // A read reply needs 2 + 3 + 1 = 6 bytes, the longest status reply 3 + 86 + 1 = 90.
  const qsizetype total = header + payload + 1;
  if (bytes.size() < total)
    return EDecode::NeedMore;
  // A damaged frame, or a start byte that was data: look again one byte on.
  if (Crc8(bytes.first(total - 1)) != quint8(bytes[total - 1]))
    return Refuse(1, consumed);
  frame->op = op;
  frame->sequence = quint8(bytes[1]) >> 4;
  // The payload is copied, because Next removes these bytes from its buffer before it returns the
  // frame.
  frame->payload = bytes.sliced(header, payload).toByteArray();
  frame->version = kVersion1;
  *consumed = total;
  return EDecode::Frame;
}

// The length a version-2 body must have, as far as its first bytes tell: 0
// while they do not tell yet, -1 when they break a rule of its kind.
qsizetype BodyLengthV2(QByteArrayView body, ESide side) {
  if (body.isEmpty())
    return 0;
  // The low half of a tag is 0 by definition; anything else is damage or a version-1 command byte.
  if (quint8(body[0]) & 0x0F)
    return -1;
  if (body.size() < 2)
    return 0;
  const EOp op = EOp(quint8(body[1]));
  if (!IsKnown(op, kVersion2) || !Receives(side, op))
    return -1;
  if (op == EOp::StatusReply) {
    if (body.size() < 3)
      return 0;
    // Tag, operation and length byte, then the record, then the CRC-16.
    const int length = quint8(body[2]);
    return length > kMaxStatusRecord ? -1 : 3 + length + 2;
  }
  if (op == EOp::BlockReadReply || op == EOp::BlockWrite) {
    if (body.size() < 4)
      return 0;
    const int address = quint8(body[2]), count = quint8(body[3]);
    // A block has to end at or before address 255: from address 250, six words pass and seven do
    // not.
    if (count < 1 || count > kMaxBlock || address + count > 256)
      return -1;
    // Three words make 4 + 6 + 2 = 12 bytes.
    return 4 + 2 * count + 2;
  }
  return 2 + PayloadLength(op) + 2;
}

EDecode DecodeV2(QByteArrayView bytes, ESide side, SFrame *frame, qsizetype *consumed) {
  // The next flag ends the frame, whatever came before it.
  const qsizetype end = bytes.indexOf(char(kStart), 1);
  // Without a closing flag the bytes so far are still unstuffed, so a frame that already breaks a
  // rule is refused early. Refusals at `limit` leave the closing flag in place, as it may open the
  // next frame.
  const qsizetype limit = end < 0 ? bytes.size() : end;
  if (end == 1)
    return Refuse(1, consumed); // two flags: an empty frame
  // No kind of frame has a longer body than a full block read reply.
  std::array<char, 2 + 2 + 2 * kMaxBlock + 2 + 1> buffer;
  qsizetype size = 0;
  for (qsizetype i = 1; i < limit; ++i) {
    quint8 c = quint8(bytes[i]);
    if (c == kEscape) {
      if (i + 1 >= limit) {
        if (end < 0)
          break;                        // the escaped byte is still on its way
        return Refuse(limit, consumed); // an escape right before a flag aborts the frame
      }
      c = quint8(bytes[++i]) ^ kEscapeXor;
      // The encoder escapes only these two values, so any other result means damage.
      if (c != kStart && c != kEscape)
        return Refuse(limit, consumed);
    }
    // The buffer holds one byte more than the longest body of 262, so a body that is slightly too
    // long still reaches the length test below.
    if (size == qsizetype(buffer.size()))
      return Refuse(limit, consumed);
    buffer[size_t(size++)] = char(c);
  }
  const QByteArrayView body(buffer.data(), size);
  const qsizetype length = BodyLengthV2(body, side);
  // An overlong body cannot become valid by waiting, so this test comes before the one for the
  // missing flag.
  if (length < 0 || (length > 0 && body.size() > length))
    return Refuse(limit, consumed);
  if (end < 0)
    return EDecode::NeedMore;
  // The flag came too early: the body is short, or ended before its length was known.
  if (length == 0 || body.size() != length)
    return Refuse(limit, consumed);
  const quint16 crc = quint16(quint8(body[length - 2]) | quint8(body[length - 1]) << 8);
  if (Crc16(body.first(length - 2)) != crc)
    return Refuse(limit, consumed);
  const EOp op = EOp(quint8(body[1]));
  // The status length byte is left out of the payload, while a block's address and count stay in
  // it for Answers and BlockWords.
  const qsizetype header = op == EOp::StatusReply ? 3 : 2;
  frame->op = op;
  frame->sequence = quint8(body[0]) >> 4;
  frame->payload = body.sliced(header, length - 2 - header).toByteArray();
  frame->version = kVersion2;
  *consumed = end + 1;
  // A good frame takes its closing flag with it, so the next frame has to bring its own opening
  // flag.
  return EDecode::Frame;
}

} // namespace

int MaxWireLength(EOp op, quint8 version, int payload) {
  if (payload < 0)
    payload = MaxPayloadLength(op);
  // A tag ends in a zero half and operations stay at or below 0x1A, so neither can equal 0x7D or
  // 0x7E. A read reply takes 6 bytes in version 1 and at most 2 + 2 + 2 * (3 + 2) = 14 in version
  // 2.
  const int lengthByte = op == EOp::StatusReply ? 1 : 0;
  if (version == kVersion1)
    return 2 + lengthByte + payload + 1;
  // Flags, tag and operation are never escaped; everything else may be.
  return 2 + 2 + 2 * (lengthByte + payload + 2);
}

quint8 Crc8(QByteArrayView bytes) {
  quint8 crc = 0;
  // One table lookup replaces the eight shift steps for a byte.
  for (char c : bytes)
    crc = kCrcTable[quint8(crc ^ quint8(c))];
  return crc;
}

quint16 Crc16(QByteArrayView bytes) { return qChecksum(bytes, Qt::ChecksumIso3309); }

QByteArray Encode(EOp op, quint8 sequence, QByteArrayView payload, quint8 version) {
  // 255 is the most that the single length byte of a status reply can count.
  if (!IsKnown(op, version) || (op == EOp::StatusReply && payload.size() > 255))
    return {};
  return version == kVersion2 ? EncodeV2(op, sequence, payload) : EncodeV1(op, sequence, payload);
}

EDecode DecodeFront(QByteArrayView bytes, ESide side, quint8 versions, SFrame *frame,
                    qsizetype *consumed) {
  *consumed = 0;
  if (bytes.isEmpty())
    return EDecode::NeedMore;
  if (quint8(bytes[0]) != kStart) {
    // Everything up to the next start byte is garbage.
    const qsizetype next = bytes.indexOf(char(kStart), 1);
    return Refuse(next < 0 ? bytes.size() : next, consumed);
  }
  // The second byte decides the framing, so nothing can be said before it arrives.
  if (bytes.size() < 2)
    return EDecode::NeedMore;
  // Zero in the low half is also the version-1 Nak. With both versions enabled such a frame goes
  // to DecodeV2; DecodeV1 sees it only when version 1 is enabled alone.
  const bool tagged = (quint8(bytes[1]) & 0x0F) == 0;
  if ((versions & kVersions2) && (tagged || !(versions & kVersions1)))
    return DecodeV2(bytes, side, frame, consumed);
  if (versions & kVersions1)
    return DecodeV1(bytes, side, frame, consumed);
  // With no version enabled the start byte is still dropped, so Next keeps moving.
  return Refuse(1, consumed);
}

void CFrameDecoder::Feed(QByteArrayView bytes, qint64 nowUs) {
  if (bytes.isEmpty())
    return;
  // A frame never spans a pause: what waited through one is dropped.
  if (nowUs >= 0 && m_silenceUs >= 0 && m_lastByteUs >= 0 && !m_buffer.isEmpty() &&
      nowUs - m_lastByteUs > m_silenceUs) {
    // This runs before the new bytes are appended and the time is updated, so only the old partial
    // frame is lost. A pause of exactly the limit keeps it.
    Skip(m_buffer.size(), ESkip::Pause);
    m_buffer.clear();
  }
  if (nowUs >= 0)
    m_lastByteUs = nowUs;
  m_buffer.append(bytes.data(), bytes.size());
}

// One Feed may complete several frames, so call this until it returns nothing. Bytes of an
// unfinished frame stay buffered for the next Feed.
std::optional<SFrame> CFrameDecoder::Next() {
  for (;;) {
    SFrame frame;
    qsizetype consumed = 0;
    const EDecode result = DecodeFront(m_buffer, m_side, m_versions, &frame, &consumed);
    if (result == EDecode::NeedMore)
      return std::nullopt;
    // Read before the removal below. The buffer cannot be empty here, since that gives NeedMore.
    const bool atStart = quint8(m_buffer[0]) == kStart;
    m_buffer.remove(0, consumed);
    if (result == EDecode::Frame)
      return frame;
    Skip(consumed, atStart ? ESkip::BadFrame : ESkip::Noise);
  }
}

void CFrameDecoder::Skip(qsizetype bytes, ESkip why) {
  // The total counts every drop, even while the list of reasons is off.
  m_skipped += bytes;
  if (!m_recordSkips)
    return;
  // Runs of single start bytes dropped one by one read better as one drop.
  if (!m_skips.isEmpty() && m_skips.back().why == why)
    m_skips.back().bytes += bytes;
  else
    m_skips.append({.bytes = bytes, .why = why});
}

bool Answers(const SFrame &request, const SFrame &reply) {
  if (reply.version != request.version || reply.sequence != request.sequence || IsRequest(reply.op))
    return false;
  // A refusal carries the refused operation as its one payload byte, so a Nak with 0x12 answers a
  // block write.
  if (reply.op == EOp::Busy || reply.op == EOp::Nak)
    return reply.payload.size() == 1 && EOp(quint8(reply.payload[0])) == request.op;
  if (reply.op != ReplyOf(request.op))
    return false;
  switch (request.op) {
  case EOp::Read:
  case EOp::Write:
  case EOp::CommandString:
    // The first payload byte names the address or command number.
    return !reply.payload.isEmpty() && !request.payload.isEmpty() &&
           reply.payload[0] == request.payload[0];
  case EOp::BlockRead:
    // Address and count must both match, so a reply for a different range is not accepted.
    return reply.payload.size() >= 2 && request.payload.size() == 2 &&
           reply.payload.first(2) == request.payload;
  case EOp::BlockWrite:
    // The acknowledgement names what was taken: the whole block.
    return reply.payload.size() == 2 && request.payload.size() >= 2 &&
           reply.payload == request.payload.first(2);
  // Status, clock, hello and header replies name nothing to compare; version, sequence and
  // operation have to do.
  default: return true;
  }
}

// At 9600 baud four bytes take 4166 microseconds. At 115200 they take 347, so the floor of 3000
// applies, as it does for a baud of 0.
qint64 SilenceLimitUs(qint32 baud) { return qMax<qint64>(LineMicroseconds(4, baud), 3000); }

int MaxReplyBytes(const SFrame &request) {
  const EOp reply = ReplyOf(request.op);
  int payload = -1;
  // The request says how many words will come, which keeps the limit tight: ten words give a
  // payload of 22 and at most 52 bytes on the wire.
  if (request.op == EOp::BlockRead && request.payload.size() == 2)
    payload = 2 + 2 * qBound(1, int(quint8(request.payload[1])), kMaxBlock);
  // A refusal can be longer than the regular reply: in version 1 a SetClock reply has 3 bytes and
  // a Nak 4.
  return qMax(MaxWireLength(reply, request.version, payload),
              MaxWireLength(EOp::Nak, request.version));
}

qint64 StoreBudgetUs(const SFrame &request) {
  if (request.op != EOp::BlockWrite || request.payload.size() < 2)
    return 0;
  // A full block of 128 words gets 25600 microseconds.
  return 200 * qint64(quint8(request.payload[1]));
}

qint64 ReplyLimitUs(const SFrame &request, qint32 baud, int marginMs) {
  // A terminal takes a version-1 request only after a quiet line.
  const qint64 quiet = request.version == kVersion1 ? SilenceLimitUs(baud) : 0;
  // A version-1 read at 9600 baud with a margin of 100 ms gets 4166 + 100000 + 6250 = 110416
  // microseconds.
  return quiet + qint64(marginMs) * 1000 + StoreBudgetUs(request) +
         LineMicroseconds(MaxReplyBytes(request), baud);
}

QByteArray EncodeStatus(const SStatus &s) {
  QByteArray out;
  // Cut to 64 bytes, so the record never exceeds kMaxStatusRecord and the count fits its byte.
  const QByteArray firmware = s.firmware.toLatin1().left(kMaxFirmware);
  out.append(char(firmware.size()));
  out.append(firmware);
  for (quint8 b : {s.year, s.month, s.day, s.hour, s.minute, s.second, s.weekday})
    out.append(char(b));
  PutU32(out, s.buffered);
  PutU32(out, s.resets);
  PutU32(out, s.fatalResets);
  out.append(char(s.dipSwitch >> 8));
  out.append(char(s.dipSwitch));
  return out;
}

bool DecodeStatus(QByteArrayView p, SStatus *s) {
  if (p.isEmpty())
    return false;
  const qsizetype n = quint8(p[0]);
  // The size has to match exactly, which keeps every read below in range: five characters of
  // firmware need 1 + 5 + 21 = 27 bytes.
  if (n > kMaxFirmware || p.size() != 1 + n + kStatusFixed)
    return false;
  // Filled aside and copied at the end, so a refused record leaves `*s` untouched.
  SStatus out;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = p[1 + i];
    // Bytes from 0x80 up fail whether char is signed (below 0x20) or unsigned (above 0x7E).
    if (c < 0x20 || c > 0x7E)
      return false;
  }
  out.firmware = QString::fromLatin1(p.sliced(1, n));
  qsizetype at = 1 + n;
  // The order on the wire, the same as in EncodeStatus.
  quint8 *clock[] = {&out.year,   &out.month,  &out.day,    &out.hour,
                     &out.minute, &out.second, &out.weekday};
  for (quint8 *field : clock)
    *field = quint8(p[at++]);
  out.buffered = GetU32(p, at);
  out.resets = GetU32(p, at + 4);
  out.fatalResets = GetU32(p, at + 8);
  out.dipSwitch = quint16(quint8(p[at + 12]) << 8 | quint8(p[at + 13]));
  *s = out;
  return true;
}

bool MonthKnown(const SStatus &s) { return s.month >= 1 && s.month <= 12; }
// The month is not considered, so day 31 counts as known in February too.
bool DayKnown(const SStatus &s) { return s.day >= 1 && s.day <= 31; }
bool HourKnown(const SStatus &s) { return s.hour <= 23; }
bool MinuteKnown(const SStatus &s) { return s.minute <= 59; }
bool WeekdayKnown(const SStatus &s) { return s.weekday <= 6; }

// The short form a terminal of this family shows on its own display. A field
// the terminal sent out of its range is not known and shown as such, so that
// "40.13.26 25:61" cannot pass for a time.
QString FormatDateTime(const SStatus &s, const QString &unknown) {
  const auto two = [&](int v, bool known) {
    // Only two digits are shown, so a year byte of 125 reads as 25.
    return known ? QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')) : unknown;
  };
  // Passing all five texts to one arg() call fills the places together, so a percent sign in
  // `unknown` is not taken for a place marker.
  return QStringLiteral("%1.%2.%3 %4:%5")
      .arg(two(s.day, DayKnown(s)), two(s.month, MonthKnown(s)), two(s.year, true),
           two(s.hour, HourKnown(s)), two(s.minute, MinuteKnown(s)));
}

QByteArray EncodeClock(const QDateTime &local) {
  const QDate d = local.date();
  const QTime t = local.time();
  // The year travels as one byte counted from 2000, so years outside 2000 to 2255 move to the
  // nearest end.
  const int year = qBound(2000, d.year(), 2255) - 2000;
  QByteArray out;
  // Qt numbers Monday as 1, the protocol as 0.
  for (int v : {year, d.month(), d.day(), t.hour(), t.minute(), t.second(), d.dayOfWeek() - 1})
    out.append(char(v));
  return out;
}

bool DecodeClock(QByteArrayView p, QDateTime *local) {
  if (p.size() != 7)
    return false;
  const QDate date{2000 + quint8(p[0]), quint8(p[1]), quint8(p[2])};
  const QTime time{quint8(p[3]), quint8(p[4]), quint8(p[5])};
  // The weekday must agree with the date, so a payload that contradicts itself is refused and
  // `*local` stays as it was.
  if (!date.isValid() || !time.isValid() || quint8(p[6]) != date.dayOfWeek() - 1)
    return false;
  *local = QDateTime(date, time);
  return true;
}

QByteArray AddressPayload(quint8 address) { return QByteArray(1, char(address)); }

// Address 5 with value 0x1234 gives 05 12 34.
QByteArray WritePayload(quint8 address, quint16 value) {
  QByteArray out;
  out.append(char(address));
  out.append(char(value >> 8));
  out.append(char(value));
  return out;
}

QByteArray WordPayload(quint8 address, quint16 value) { return WritePayload(address, value); }

QByteArray BlockPayload(quint8 address, quint8 count) {
  QByteArray out;
  out.append(char(address));
  out.append(char(count));
  return out;
}

QByteArray BlockReplyPayload(quint8 address, const QList<quint16> &words) {
  // The count comes from the list and has to fit one byte; decoders accept 1 to kMaxBlock words.
  QByteArray out = BlockPayload(address, quint8(words.size()));
  for (quint16 w : words) {
    out.append(char(w >> 8));
    out.append(char(w));
  }
  return out;
}

QByteArray BlockWritePayload(quint8 address, const QList<quint16> &words) {
  return BlockReplyPayload(address, words);
}

QList<quint16> BlockWords(QByteArrayView payload) {
  QList<quint16> words;
  // Starts behind address and count and goes by the payload's size, not its count byte. An odd
  // last byte is ignored, and a payload without words gives an empty list.
  for (qsizetype at = 2; at + 1 < payload.size(); at += 2)
    words.append(quint16(quint8(payload[at]) << 8 | quint8(payload[at + 1])));
  return words;
}

qint64 LineMicroseconds(qint64 bytes, qint32 baud) {
  // The product is formed in 64 bits before the division, which rounds down. A baud of 0 or less
  // gives 0 instead of dividing by zero.
  return baud > 0 ? bytes * 10 * 1000000 / baud : 0;
}

} // namespace Protocol
