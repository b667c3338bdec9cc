#include "link/Protocol.h"

#include <array>

namespace Protocol {

namespace {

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

constexpr int kStatusFixed = 7 + 4 + 4 + 4 + 2; // clock, buffered, resets, fatal resets, DIP switch

void PutU32(QByteArray &out, quint32 v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(char(v >> shift));
}
quint32 GetU32(QByteArrayView in, qsizetype at) {
  quint32 v = 0;
  for (int i = 0; i < 4; ++i)
    v = (v << 8) | quint8(in[at + i]);
  return v;
}

} // namespace

int PayloadLength(EOp op) {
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
  case EOp::Write:
  case EOp::ReadReply: return 3;
  case EOp::SetClock: return 7;
  case EOp::StatusReply: return -1;
  }
  return -1;
}

int FrameLength(EOp op) { return 3 + PayloadLength(op); }

quint8 Crc8(QByteArrayView bytes) {
  quint8 crc = 0;
  for (char c : bytes)
    crc = kCrcTable[quint8(crc ^ quint8(c))];
  return crc;
}

QByteArray Encode(EOp op, quint8 sequence, QByteArrayView payload) {
  QByteArray out;
  out.reserve(payload.size() + 4);
  out.append(char(kStart));
  out.append(char((sequence & 0x0F) << 4 | quint8(op)));
  if (op == EOp::StatusReply)
    out.append(char(payload.size()));
  out.append(payload.data(), payload.size());
  out.append(char(Crc8(out)));
  return out;
}

EDecode DecodeFront(QByteArrayView bytes, SFrame *frame, qsizetype *consumed) {
  *consumed = 0;
  if (bytes.isEmpty())
    return EDecode::NeedMore;
  if (quint8(bytes[0]) != kStart) {
    // Everything up to the next start byte is garbage.
    qsizetype next = 1;
    while (next < bytes.size() && quint8(bytes[next]) != kStart)
      ++next;
    *consumed = next;
    return EDecode::Skip;
  }
  if (bytes.size() < 2)
    return EDecode::NeedMore;
  const EOp op = EOp(quint8(bytes[1]) & 0x0F);
  const quint8 sequence = quint8(bytes[1]) >> 4;
  qsizetype header = 2;
  qsizetype payload = PayloadLength(op);
  if (payload < 0) {
    if (bytes.size() < 3)
      return EDecode::NeedMore;
    payload = quint8(bytes[2]);
    header = 3;
  }
  const qsizetype total = header + payload + 1;
  if (bytes.size() < total)
    return EDecode::NeedMore;
  if (Crc8(bytes.first(total - 1)) != quint8(bytes[total - 1])) {
    // A damaged frame, or a start byte that was data: look again one byte on.
    *consumed = 1;
    return EDecode::Skip;
  }
  frame->op = op;
  frame->sequence = sequence;
  frame->payload = bytes.sliced(header, payload).toByteArray();
  *consumed = total;
  return EDecode::Frame;
}

void CFrameDecoder::Feed(QByteArrayView bytes) { m_buffer.append(bytes.data(), bytes.size()); }

std::optional<SFrame> CFrameDecoder::Next() {
  for (;;) {
    SFrame frame;
    qsizetype consumed = 0;
    const EDecode result = DecodeFront(m_buffer, &frame, &consumed);
    if (result == EDecode::NeedMore)
      return std::nullopt;
    m_buffer.remove(0, consumed);
    if (result == EDecode::Frame)
      return frame;
    m_skipped += consumed;
  }
}

bool Answers(const SFrame &request, const SFrame &reply) {
  if (reply.sequence != request.sequence || IsRequest(reply.op))
    return false;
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
  default: return true;
  }
}

QByteArray EncodeStatus(const SStatus &s) {
  QByteArray out;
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
  if (n > kMaxFirmware || p.size() != 1 + n + kStatusFixed)
    return false;
  SStatus out;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = p[1 + i];
    if (c < 0x20 || c > 0x7E)
      return false;
  }
  out.firmware = QString::fromLatin1(p.sliced(1, n));
  qsizetype at = 1 + n;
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

QString FormatDateTime(const SStatus &s) {
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(2000 + s.year)
      .arg(s.month, 2, 10, QLatin1Char('0'))
      .arg(s.day, 2, 10, QLatin1Char('0'))
      .arg(s.hour, 2, 10, QLatin1Char('0'))
      .arg(s.minute, 2, 10, QLatin1Char('0'))
      .arg(s.second, 2, 10, QLatin1Char('0'));
}

QByteArray EncodeClock(const QDateTime &local) {
  const QDate d = local.date();
  const QTime t = local.time();
  const int year = qBound(2000, d.year(), 2255) - 2000;
  QByteArray out;
  for (int v : {year, d.month(), d.day(), t.hour(), t.minute(), t.second(), d.dayOfWeek() - 1})
    out.append(char(v));
  return out;
}

bool DecodeClock(QByteArrayView p, QDateTime *local) {
  if (p.size() != 7)
    return false;
  const QDate date{2000 + quint8(p[0]), quint8(p[1]), quint8(p[2])};
  const QTime time{quint8(p[3]), quint8(p[4]), quint8(p[5])};
  if (!date.isValid() || !time.isValid() || quint8(p[6]) != date.dayOfWeek() - 1)
    return false;
  *local = QDateTime(date, time);
  return true;
}

QByteArray AddressPayload(quint8 address) { return QByteArray(1, char(address)); }

QByteArray WritePayload(quint8 address, quint16 value) {
  QByteArray out;
  out.append(char(address));
  out.append(char(value >> 8));
  out.append(char(value));
  return out;
}

QByteArray WordPayload(quint8 address, quint16 value) { return WritePayload(address, value); }

qint64 LineMicroseconds(qint64 bytes, qint32 baud) {
  return baud > 0 ? bytes * 10 * 1000000 / baud : 0;
}

} // namespace Protocol
