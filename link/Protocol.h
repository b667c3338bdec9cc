#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <QList>

#include <optional>
#include <utility>

// The serial frame protocol between the editor and a terminal (docs/protocol.md).
//
// Version 1:  0x7E | command (sequence << 4 | operation) | payload | CRC-8
//   The payload length follows from the operation, except for the status
//   reply, whose first payload byte is its length. Nothing is escaped, so the
//   start byte may occur inside a frame; the CRC covers start byte to payload.
//
// Version 2:  0x7E | stuffed(tag, operation, payload, CRC-16) | 0x7E
//   The tag is sequence << 4 with 0 in the low four bits, which no version-1
//   request has there, so a terminal that serves both tells them apart. 0x7E
//   and 0x7D inside are sent as 0x7D, byte ^ 0x20, so a flag always delimits.
//   The CRC-16 is CRC-16/X-25 over the unstuffed tag to payload, low byte
//   first.
//
// Version 3 is version 2 with one more request, the block write; a terminal
// reports it on the check, and its frames are version-2 frames.
//
// Requests use operations 1..7 (and block read 0x11 and block write 0x12 in
// version 2 framing); their
// replies the same operation with bit 3 set; 0 refuses a request and 8 says
// the terminal is busy. Replies carry the sequence number of their request.
namespace Protocol {

inline constexpr quint8 kStart = 0x7E;
inline constexpr quint8 kEscape = 0x7D;
inline constexpr quint8 kEscapeXor = 0x20;
inline constexpr int kMaxFirmware = 64;
// The status record: firmware count and text, clock, three counters, DIP switch.
inline constexpr int kMaxStatusRecord = 1 + kMaxFirmware + 7 + 4 + 4 + 4 + 2; // 86
// Words in one block read or block write.
inline constexpr int kMaxBlock = 128;

inline constexpr quint8 kVersion1 = 1;
inline constexpr quint8 kVersion2 = 2;
inline constexpr quint8 kVersion3 = 3; // reported only: spoken in version-2 frames
inline constexpr quint8 kHelloWake = 0;
inline constexpr quint8 kHelloCheck = 1;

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
  BlockRead = 0x11,         // version 2: first address, count
  BlockReadReply = 0x19,    // version 2: first address, count, count words
  BlockWrite = 0x12,        // version 3: first address, count, count words
  BlockWriteReply = 0x1A,   // version 3: first address, count (all were taken)
};

constexpr EOp ReplyOf(EOp request) { return EOp(quint8(request) | 0x8); }
constexpr bool IsRequest(EOp op) {
  return (quint8(op) >= 1 && quint8(op) <= 7) || op == EOp::BlockRead || op == EOp::BlockWrite;
}
// Whether `op` is a kind of frame of `version`.
bool IsKnown(EOp op, quint8 version);

// Payload bytes of an operation; -1 for the status reply, the block read reply
// and the block write, whose length follows from their first bytes.
int PayloadLength(EOp op);
// Bytes on the wire of a version-1 frame of `op` (fixed-length operations only).
int FrameLength(EOp op);
// The most bytes a frame of `op` can take on the wire in `version`, with every
// byte escaped that can be; `payload` is its payload length (-1: the longest
// the operation allows).
int MaxWireLength(EOp op, quint8 version, int payload = -1);

// CRC-8, polynomial x^8 + x^2 + x + 1 (0x07), initial value 0 (version 1).
quint8 Crc8(QByteArrayView bytes);
// CRC-16/X-25: polynomial 0x1021 reflected, initial value 0xFFFF, final XOR
// 0xFFFF; check value 0x906E (version 2).
quint16 Crc16(QByteArrayView bytes);

struct SFrame {
  EOp op = EOp::Nak;
  quint8 sequence = 0;
  QByteArray payload; // without the length byte of the status reply
  quint8 version = kVersion1;
  bool operator==(const SFrame &) const = default;
};

// Empty when `op` is no frame of `version` or the payload does not fit in it.
QByteArray Encode(EOp op, quint8 sequence, QByteArrayView payload = {}, quint8 version = kVersion1);
inline QByteArray Encode(const SFrame &frame) {
  return Encode(frame.op, frame.sequence, frame.payload, frame.version);
}

// Which frames a side takes: the editor only replies, a terminal only requests.
enum class ESide { Editor, Terminal };
bool Receives(ESide side, EOp op);
inline constexpr quint8 kVersions1 = 1 << kVersion1;
inline constexpr quint8 kVersions2 = 1 << kVersion2;

enum class EDecode {
  Frame,    // a whole, valid frame; `consumed` bytes make it
  NeedMore, // what there is may be the start of a frame
  Skip,     // `consumed` bytes cannot start a frame and are dropped
};
// Looks at the start of `bytes` only. `versions` is a set of kVersions1 and
// kVersions2; with both, a version-2 tag decides.
EDecode DecodeFront(QByteArrayView bytes, ESide side, quint8 versions, SFrame *frame,
                    qsizetype *consumed);

// Collects bytes as they arrive and hands out whole frames; garbage and
// damaged frames are skipped by looking for the next start byte. A partial
// frame is dropped when no byte came for longer than the silence limit.
class CFrameDecoder {
public:
  // Why bytes were dropped: not a frame's start, a frame that failed its
  // check or its kind's rules, or a partial frame cut off by a pause.
  enum class ESkip { Noise, BadFrame, Pause };
  struct SSkip {
    qsizetype bytes = 0;
    ESkip why = ESkip::Noise;
  };
  explicit CFrameDecoder(ESide side = ESide::Editor, quint8 versions = kVersions1)
      : m_side(side), m_versions(versions) {}
  void SetVersions(quint8 versions) { m_versions = versions; }
  void SetSilenceLimit(qint64 us) { m_silenceUs = us; }
  // `nowUs` is when the bytes arrived; -1 when time does not matter.
  void Feed(QByteArrayView bytes, qint64 nowUs = -1);
  std::optional<SFrame> Next();
  void Clear() { m_buffer.clear(); }
  qsizetype Pending() const { return m_buffer.size(); }
  qsizetype Skipped() const { return m_skipped; }
  // The drops since the last call, once RecordSkips(true) was called.
  void RecordSkips(bool on) { m_recordSkips = on; }
  QList<SSkip> TakeSkips() { return std::exchange(m_skips, {}); }

private:
  void Skip(qsizetype bytes, ESkip why);
  bool m_recordSkips = false;
  QList<SSkip> m_skips;
  ESide m_side;
  quint8 m_versions;
  qint64 m_silenceUs = -1;
  qint64 m_lastByteUs = -1;
  QByteArray m_buffer;
  qsizetype m_skipped = 0;
};

// True when `reply` answers `request` (same version and sequence; for replies
// that name an address, count or command, the same). Busy and Nak frames
// answer on their sequence and the operation they name.
bool Answers(const SFrame &request, const SFrame &reply);

// A receiver drops a partial frame after this much silence: four byte times,
// and never less than the 3 ms a host needs to notice.
qint64 SilenceLimitUs(qint32 baud);
// The longest a reply to `request` may take on the wire.
int MaxReplyBytes(const SFrame &request);
// The terminal's turnaround budget for `request` beyond the editor's margin:
// a block write's time to store its words (0.2 ms a word), else 0.
qint64 StoreBudgetUs(const SFrame &request);
// The time limit of one exchange, counted from the moment the request's last
// byte has left the port: in version 1 the terminal's wait for a quiet line,
// the turnaround budget (the margin, and a block write's store time) and the
// line time of the longest reply.
qint64 ReplyLimitUs(const SFrame &request, qint32 baud, int marginMs);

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
// Clock fields out of their ranges are kept as they came; see the checks below.
bool DecodeStatus(QByteArrayView payload, SStatus *status);
// Whether each clock field is within its range (month 1..12, day 1..31, hour
// 0..23, minute and second 0..59, weekday 0..6).
bool MonthKnown(const SStatus &s);
bool DayKnown(const SStatus &s);
bool HourKnown(const SStatus &s);
bool MinuteKnown(const SStatus &s);
bool WeekdayKnown(const SStatus &s);
// "dd.MM.yy HH:mm"; a field out of its range is shown as `unknown`.
QString FormatDateTime(const SStatus &status, const QString &unknown = QStringLiteral("X"));

// The SetClock payload for a local time, and back.
QByteArray EncodeClock(const QDateTime &local);
bool DecodeClock(QByteArrayView payload, QDateTime *local);

// Request payloads.
QByteArray AddressPayload(quint8 address);
QByteArray WritePayload(quint8 address, quint16 value);
QByteArray WordPayload(quint8 address, quint16 value); // the read reply
QByteArray BlockPayload(quint8 address, quint8 count); // the block read, the block write reply
// The block write: the first address, the count and the words.
QByteArray BlockWritePayload(quint8 address, const QList<quint16> &words);
// The block read reply: the first address, the count and the words.
QByteArray BlockReplyPayload(quint8 address, const QList<quint16> &words);
// The words of a block read reply or a block write (its payload was checked
// by the decoder).
QList<quint16> BlockWords(QByteArrayView payload);

// Time on the wire of `bytes` bytes at `baud` (8N1: ten bit times a byte), in microseconds.
qint64 LineMicroseconds(qint64 bytes, qint32 baud);

} // namespace Protocol
