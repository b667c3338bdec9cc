/*
 * Plays the terminal's end of the link in memory, with time passed in by the caller. Received
 * bytes go through the decoder; frames above version 1 are answered at once, while a version-1
 * frame is held until Tick finds the line quiet long enough. Both paths meet in Respond, which has
 * Answer act on the words, clock and configured faults, then may spoil the reply at random.
 * Nothing here waits: a late reply only carries its delay.
 */
#include "CSimTerminal.h"

#include "document/CCnfDoc.h"
#include "link/CTrace.h"

#include <QDateTime>

using namespace Protocol;

CSimTerminal::CSimTerminal() {
  m_words = CCnfDoc::DefaultImage();
  m_status.firmware = QStringLiteral("TR-4611 v2.07");
  m_status.dipSwitch = 0x0080;
}

// Reseeding restarts the random sequence, so a seed can be replayed, and the count of requests to
// leave unanswered starts afresh.
void CSimTerminal::SetFaults(const SFaults &faults) {
  m_faults = faults;
  m_random.seed(faults.seed);
  m_failuresLeft = faults.failCount;
}

// Values outside the range are clamped: 0 becomes 1 and 7 becomes 3. The decoder takes the same
// frames for versions 2 and 3; Answer tells them apart at the block write.
void CSimTerminal::SetProtocol(int version) {
  m_protocol = qBound<int>(kVersion1, version, kVersion3);
  m_decoder.SetVersions(m_protocol >= kVersion2 ? kVersions1 | kVersions2 : kVersions1);
}

bool CSimTerminal::Chance(double fraction) {
  if (fraction <= 0)
    return false;
  return std::uniform_real_distribution<double>(0, 1)(m_random) < fraction;
}

QDateTime CSimTerminal::Clock() const {
  return QDateTime::currentDateTime().addSecs(m_clockOffset);
}

void CSimTerminal::SetClock(const QDateTime &local) {
  // The time sent is the second the PC's clock was in when it went out, a
  // moment ago: counted from the start of the PC's current second, the
  // terminal's seconds change when the PC's do.
  const QDateTime now = QDateTime::currentDateTime();
  const QTime t = now.time();
  // At 12:00:05.700 a request to set 12:00:10 gives an offset of 5; measured from the unrounded
  // time, 4.3 seconds would be cut to 4.
  m_clockOffset = QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second())).secsTo(local);
}

QList<CSimTerminal::SReply> CSimTerminal::Receive(QByteArrayView bytes, qint64 nowUs) {
  QList<SReply> replies;
  if (bytes.isEmpty())
    return replies;
  // Bytes drop a held request however long it has waited, since the time is not compared here. A
  // caller must therefore run a due Tick before handing over later bytes.
  if (m_held) {
    m_held.reset();
    ++m_ambiguous;
  }
  // SetBaud only stores the speed, so the decoder learns the matching limit here, before it sees
  // the bytes.
  m_decoder.SetSilenceLimit(SilenceLimitUs(m_baud));
  m_decoder.Feed(bytes, nowUs);
  while (std::optional<SFrame> frame = m_decoder.Next()) {
    if (frame->version != kVersion1) {
      replies.append(Respond(*frame));
    } else if (m_decoder.Pending() > 0) {
      ++m_ambiguous; // the decoder hands a frame out before it looks at what follows
    } else {
      m_held = frame;
      m_heldAtUs = nowUs;
    }
  }
  return replies;
}

QList<CSimTerminal::SReply> CSimTerminal::Tick(qint64 nowUs) {
  QList<SReply> replies;
  // The held frame is tested first because NextTickUs returns -1 when nothing waits, which would
  // pass as already due.
  if (m_held && nowUs >= NextTickUs()) {
    replies.append(Respond(*m_held));
    m_held.reset();
  }
  return replies;
}

qint64 CSimTerminal::NextTickUs() const {
  return m_held ? m_heldAtUs + SilenceLimitUs(m_baud) : -1;
}

// Keeps every second byte and forces its top bit on: 0x12 0x34 0x56 becomes 0xC7 0x83.
QByteArray CSimTerminal::AtAnotherSpeed(QByteArrayView bytes) {
  QByteArray garbled;
  for (qsizetype i = 0; i < bytes.size(); i += 2)
    garbled.append(char((quint8(bytes[i]) ^ 0x55) | 0x80));
  return garbled;
}

CSimTerminal::SReply CSimTerminal::Respond(const SFrame &request) {
  ++m_requests;
  SReply reply{
      .request = Encode(request), .bytes = {}, .lateUs = 0, .note = CTrace::Describe(request)};
  // Only a reply that Answer produced can receive a random fault; wrongBaud garbles it first, so
  // that fault acts on the garbled bytes.
  if (std::optional<QByteArray> bytes = Answer(request)) {
    reply.bytes = *bytes;
    if (m_faults.wrongBaud)
      reply.bytes = AtAnotherSpeed(reply.bytes);
    // The editor's limit runs from the request's last byte on the wire.
    const qint64 limitUs = LineMicroseconds(reply.request.size(), m_baud) +
                           ReplyLimitUs(request, m_baud, kEditorMarginMs);
    const EFault fault = InjectFault(m_faults, m_random, &reply.bytes, &reply.lateUs, limitUs);
    // EFault::None is counted as well, so the counts add up to the requests that Answer replied
    // to.
    ++m_faultCounts[size_t(fault)];
    if (fault != EFault::None)
      reply.note += QStringLiteral(", fault: %1").arg(QLatin1StringView(FaultName(fault)));
  } else {
    reply.note += QStringLiteral(", not answered");
  }
  return reply;
}

std::optional<QByteArray> CSimTerminal::Answer(const SFrame &request) {
  // With otherHost the reply's number moves on by 7 within four bits: request 12 gets 3, never its
  // own number.
  const quint8 seq = request.sequence;
  // A terminal serving another program answers its requests, not these.
  const quint8 replySeq = m_faults.otherHost ? quint8((seq + 7) & 0x0F) : seq;
  auto refuse = [&](EOp op) {
    return Encode(op, replySeq, QByteArray(1, char(request.op)), request.version);
  };
  // The block write is a frame that a terminal before version 3 does not know.
  if (m_faults.silent || !IsRequest(request.op) ||
      (request.op == EOp::BlockWrite ? m_protocol < kVersion3
                                     : request.payload.size() != PayloadLength(request.op)))
    return std::nullopt;
  auto encode = [&](EOp op, QByteArrayView payload = {}) {
    return Encode(op, replySeq, payload, request.version);
  };
  // Tested after the checks above, so even a busy terminal leaves unknown or wrongly sized
  // requests unanswered.
  if (m_faults.busy)
    return refuse(EOp::Busy);

  const QByteArray &p = request.payload;
  switch (request.op) {
  case EOp::Read:
  case EOp::Write: {
    const quint8 address = quint8(p[0]);
    // With failCount 2 the first two requests for this address get nothing and the third succeeds.
    // Single and block requests draw on the same counter, and a write that goes unanswered stores
    // nothing.
    if (int(address) == m_faults.failAddress && m_failuresLeft > 0) {
      --m_failuresLeft;
      return std::nullopt;
    }
    if (request.op == EOp::Read)
      return encode(EOp::ReadReply, WordPayload(address, m_words[address]));
    // The high byte comes first: 0x12 0x34 is stored as 0x1234.
    m_words[address] = quint16(quint8(p[1]) << 8 | quint8(p[2]));
    // The reply names only the address, so the changed word shows up only when it is read back.
    if (int(address) == m_faults.alterAddress)
      m_words[address] ^= 0x0001;
    return encode(EOp::WriteReply, AddressPayload(address));
  }
  case EOp::BlockRead: {
    const int first = quint8(p[0]), count = quint8(p[1]);
    // The sum is an int and cannot wrap: a block from 250 may hold 6 words, ending at 255, but not
    // 7. A refused block does not use up a failure.
    if (count < 1 || count > kMaxBlock || first + count > 256 || m_faults.noBlockRead)
      return refuse(EOp::Nak);
    if (m_faults.failAddress >= first && m_faults.failAddress < first + count &&
        m_failuresLeft > 0) {
      --m_failuresLeft;
      return std::nullopt;
    }
    return encode(
        EOp::BlockReadReply,
        BlockReplyPayload(quint8(first), QList<quint16>(m_words.begin() + first,
                                                        m_words.begin() + first + count)));
  }
  case EOp::BlockWrite: {
    // All of the words or none: nothing is stored before the whole block is known good.
    const int first = quint8(p[0]), count = quint8(p[1]);
    // The length depends on the count, two bytes for each word after the two leading ones, so 3
    // words need 8 bytes.
    if (count < 1 || count > kMaxBlock || first + count > 256 || p.size() != 2 + 2 * count ||
        m_faults.noBlockWrite)
      return refuse(EOp::Nak);
    if (m_faults.failAddress >= first && m_faults.failAddress < first + count &&
        m_failuresLeft > 0) {
      --m_failuresLeft;
      return std::nullopt;
    }
    const QList<quint16> words = BlockWords(p);
    for (int i = 0; i < count; ++i) {
      m_words[size_t(first + i)] = words[i];
      if (first + i == m_faults.alterAddress)
        m_words[size_t(first + i)] ^= 0x0001;
    }
    return encode(EOp::BlockWriteReply, BlockPayload(quint8(first), quint8(count)));
  }
  case EOp::Status: {
    SStatus status = m_status;
    // An override of any length but seven is ignored in favour of the running clock.
    const QByteArray clock = m_statusClock.size() == 7 ? m_statusClock : EncodeClock(Clock());
    // The order must match the clock's byte order, since the loop copies by position into the
    // local copy of the status.
    quint8 *fields[] = {&status.year,   &status.month,  &status.day,    &status.hour,
                        &status.minute, &status.second, &status.weekday};
    for (int i = 0; i < 7; ++i)
      *fields[i] = quint8(clock[i]);
    return encode(EOp::StatusReply, EncodeStatus(status));
  }
  case EOp::SetClock: {
    QDateTime when;
    // A clock that does not decode is refused and leaves the offset as it was.
    if (!DecodeClock(p, &when))
      return refuse(EOp::Nak);
    SetClock(when);
    return encode(EOp::SetClockReply);
  }
  case EOp::Hello: return encode(EOp::HelloReply, QByteArray(1, char(m_protocol)));
  case EOp::Header:
    if (m_faults.noAckHeader)
      return std::nullopt;
    return encode(EOp::HeaderReply, QByteArray(1, char(m_faults.refuseCommand ? 0 : 1)));
  case EOp::CommandString:
    // An unacknowledged command string is not recorded either, so LastCommand keeps its earlier
    // value.
    if (m_faults.noAckCommand)
      return std::nullopt;
    m_lastCommand = quint8(p[0]);
    return encode(EOp::CommandStringReply, p);
  default: return std::nullopt;
  }
}
