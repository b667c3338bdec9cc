#include "CSimTerminal.h"

#include "document/CCnfDoc.h"

#include <QDateTime>

using namespace Protocol;

CSimTerminal::CSimTerminal() {
  m_words = CCnfDoc::DefaultImage();
  m_status.firmware = QStringLiteral("TR-4611 v2.07");
  m_status.dipSwitch = 0x0080;
}

void CSimTerminal::SetFaults(const SFaults &faults) {
  m_faults = faults;
  m_random.seed(faults.seed);
  m_failuresLeft = faults.failCount;
}

bool CSimTerminal::Chance(double fraction) {
  if (fraction <= 0)
    return false;
  return std::uniform_real_distribution<double>(0, 1)(m_random) < fraction;
}

std::optional<QByteArray> CSimTerminal::Respond(const SFrame &request) {
  ++m_requests;
  std::optional<QByteArray> reply = Answer(request);
  if (!reply)
    return reply;
  if (Chance(m_faults.drop))
    return std::nullopt;
  if (Chance(m_faults.corrupt)) {
    const auto at = std::uniform_int_distribution<qsizetype>(0, reply->size() - 1)(m_random);
    const auto flip = std::uniform_int_distribution<int>(1, 255)(m_random);
    (*reply)[at] = char(quint8((*reply)[at]) ^ flip);
  }
  return reply;
}

std::optional<QByteArray> CSimTerminal::Answer(const SFrame &request) {
  const quint8 seq = request.sequence;
  auto refuse = [&](EOp op) { return Encode(op, seq, QByteArray(1, char(request.op))); };
  if (m_faults.silent || !IsRequest(request.op) ||
      request.payload.size() != PayloadLength(request.op))
    return std::nullopt;
  if (m_faults.busy)
    return refuse(EOp::Busy);

  const QByteArray &p = request.payload;
  switch (request.op) {
  case EOp::Read:
  case EOp::Write: {
    const quint8 address = quint8(p[0]);
    if (int(address) == m_faults.failAddress && m_failuresLeft > 0) {
      --m_failuresLeft;
      return std::nullopt;
    }
    if (request.op == EOp::Read)
      return Encode(EOp::ReadReply, seq, WordPayload(address, m_words[address]));
    m_words[address] = quint16(quint8(p[1]) << 8 | quint8(p[2]));
    if (int(address) == m_faults.alterAddress)
      m_words[address] ^= 0x0001;
    return Encode(EOp::WriteReply, seq, AddressPayload(address));
  }
  case EOp::Status: {
    SStatus status = m_status;
    const QDateTime now = QDateTime::currentDateTime().addSecs(m_clockOffset);
    const QByteArray clock = EncodeClock(now);
    quint8 *fields[] = {&status.year,   &status.month,  &status.day,    &status.hour,
                        &status.minute, &status.second, &status.weekday};
    for (int i = 0; i < 7; ++i)
      *fields[i] = quint8(clock[i]);
    return Encode(EOp::StatusReply, seq, EncodeStatus(status));
  }
  case EOp::SetClock: {
    QDateTime when;
    if (!DecodeClock(p, &when))
      return refuse(EOp::Nak);
    m_clockOffset = QDateTime::currentDateTime().secsTo(when);
    return Encode(EOp::SetClockReply, seq);
  }
  case EOp::Hello: return Encode(EOp::HelloReply, seq, QByteArray(1, char(kVersion)));
  case EOp::Header:
    if (m_faults.noAckHeader)
      return std::nullopt;
    return Encode(EOp::HeaderReply, seq, QByteArray(1, char(m_faults.refuseCommand ? 0 : 1)));
  case EOp::CommandString:
    if (m_faults.noAckCommand)
      return std::nullopt;
    m_lastCommand = quint8(p[0]);
    return Encode(EOp::CommandStringReply, seq, p);
  default: return std::nullopt;
  }
}
