#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// The serial frame protocol between the editor and a terminal (docs/protocol.md).
//
//   start 0x7E | command (sequence << 4 | operation) | payload | CRC-8
//
// The payload length follows from the operation, except for the status reply,
// whose first payload byte is its length. The CRC covers every byte from the
// start byte to the end of the payload. Requests use operations 1..7; their
// replies the same operation with bit 3 set; 0 refuses a request and 8 says
// the terminal is busy. Replies carry the sequence number of their request.
namespace Protocol {

inline constexpr quint8 kStart = 0x7E;
inline constexpr int kMaxFrame = 4 + 255; // start, command, length, 255 bytes, CRC
inline constexpr int kMaxFirmware = 64;

enum class EOp : quint8 {
  Nak = 0x0,
  Read = 0x1,          // address
  Write = 0x2,         // address, value high, value low
  Status = 0x3,        // -
  SetClock = 0x4,      // year - 2000, month, day, hour, minute, second, weekday (0 = Monday)
  Hello = 0x5,         // mode: 0 wake, 1 check
  Header = 0x6,        // start of header of a direct command
  CommandString = 0x7, // command number
  Busy = 0x8,
  ReadReply = 0x9,          // address, value high, value low
  WriteReply = 0xA,         // address
  StatusReply = 0xB,        // length, status record
  SetClockReply = 0xC,      // -
  HelloReply = 0xD,         // protocol version
  HeaderReply = 0xE,        // ready: 1 send the command string, 0 the terminal takes none now
  CommandStringReply = 0xF, // command number
};

inline constexpr quint8 kVersion = 1;
inline constexpr quint8 kHelloWake = 0;
inline constexpr quint8 kHelloCheck = 1;

constexpr EOp ReplyOf(EOp request) { return EOp(quint8(request) | 0x8); }
constexpr bool IsRequest(EOp op) { return quint8(op) >= 1 && quint8(op) <= 7; }

// Payload bytes of an operation; -1 for the status reply, whose length is in
// its first payload byte.
int PayloadLength(EOp op);
// Bytes on the wire of a frame of `op` (fixed-length operations only).
int FrameLength(EOp op);

// CRC-8, polynomial x^8 + x^2 + x + 1 (0x07), initial value 0. Any CRC of
// degree 8 with a constant term detects every error burst of up to 8 bits,
// and so every damaged single byte.
quint8 Crc8(QByteArrayView bytes);

struct SFrame {
  EOp op = EOp::Nak;
  quint8 sequence = 0;
  QByteArray payload; // without the length byte of the status reply
  bool operator==(const SFrame &) const = default;
};

QByteArray Encode(EOp op, quint8 sequence, QByteArrayView payload = {});
inline QByteArray Encode(const SFrame &frame) {
  return Encode(frame.op, frame.sequence, frame.payload);
}

enum class EDecode {
  Frame,    // a whole, valid frame; `consumed` bytes make it
  NeedMore, // what there is may be the start of a frame
  Skip,     // `consumed` bytes cannot start a frame and are dropped
};
// Looks at the start of `bytes` only.
EDecode DecodeFront(QByteArrayView bytes, SFrame *frame, qsizetype *consumed);

// Collects bytes as they arrive and hands out whole frames; garbage and
// damaged frames are skipped by looking for the next start byte.
class CFrameDecoder {
public:
  void Feed(QByteArrayView bytes);
  std::optional<SFrame> Next();
  void Clear() { m_buffer.clear(); }
  qsizetype Pending() const { return m_buffer.size(); }
  qsizetype Skipped() const { return m_skipped; }

private:
  QByteArray m_buffer;
  qsizetype m_skipped = 0;
};

// True when `reply` answers `request` (same sequence; for replies that name an
// address, the same address). Busy and Nak frames answer on their sequence
// and the operation they name.
bool Answers(const SFrame &request, const SFrame &reply);

// The status record of the status reply.
struct SStatus {
  QString firmware; // printable ASCII
  quint8 year = 0;  // since 2000
  quint8 month = 1, day = 1, hour = 0, minute = 0, second = 0;
  quint8 weekday = 0; // 0 = Monday
  quint32 buffered = 0;
  quint32 resets = 0;
  quint32 fatalResets = 0;
  quint16 dipSwitch = 0;
  bool operator==(const SStatus &) const = default;
};
QByteArray EncodeStatus(const SStatus &status);
// False for a record of the wrong size or with a non-printable firmware text.
bool DecodeStatus(QByteArrayView payload, SStatus *status);
QString FormatDateTime(const SStatus &status); // "yyyy-MM-dd HH:mm:ss"

// The SetClock payload for a local time, and back.
QByteArray EncodeClock(const QDateTime &local);
bool DecodeClock(QByteArrayView payload, QDateTime *local);

// Request payloads.
QByteArray AddressPayload(quint8 address);
QByteArray WritePayload(quint8 address, quint16 value);
QByteArray WordPayload(quint8 address, quint16 value); // the read reply

// Seconds on the wire of `bytes` bytes at `baud` (8N1: ten bit times a byte), in microseconds.
qint64 LineMicroseconds(qint64 bytes, qint32 baud);

} // namespace Protocol
