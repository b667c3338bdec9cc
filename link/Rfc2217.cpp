/*
 * Separates serial data from the Telnet commands mixed into it and speaks the COM port option of
 * RFC 2217, as client or as server. Decode runs a state machine byte by byte and passes finished
 * option requests to Negotiate and finished sub-options to SubOption. Both append their replies to
 * the caller's `answer`, apart from the data that Decode returns. ClientGreeting and LineSettings
 * build what a client sends on its own account.
 */
#include "link/Rfc2217.h"

#include <initializer_list>

namespace Rfc2217 {

namespace {

QByteArray Bytes(std::initializer_list<quint8> bytes) {
  QByteArray out;
  for (quint8 b : bytes)
    out.append(char(b));
  return out;
}

QByteArray Command(quint8 verb, quint8 option) { return Bytes({kIac, verb, option}); }

QByteArray ComPortCommand(quint8 code, QByteArrayView value) {
  QByteArray out = Command(kSb, kComPort);
  out.append(char(code));
  // A 255 inside the value has to be doubled, or the receiver would take it for the start of the
  // closing pair.
  out.append(Escape(value));
  out.append(char(kIac));
  out.append(char(kSe));
  return out;
}

// High byte first: 115200 becomes 00 01 C2 00.
QByteArray Word32(qint32 value) {
  const auto v = quint32(value);
  return Bytes({quint8(v >> 24), quint8(v >> 16), quint8(v >> 8), quint8(v)});
}

// The options either role accepts in both directions. The COM port option is missing because its
// answer depends on the role.
bool Supported(quint8 option) { return option == kBinary || option == kSuppressGoAhead; }

} // namespace

// 01 FF 02 becomes 01 FF FF 02; Decode undoes this.
QByteArray Escape(QByteArrayView data) {
  QByteArray out;
  out.reserve(data.size());
  for (char c : data) {
    out.append(c);
    if (quint8(c) == kIac)
      out.append(c);
  }
  return out;
}

// Will and Do each cover one direction, so binary and go-ahead need both. Negotiate stays silent
// on acknowledgements of exactly these options, so a change here has to be made there too.
QByteArray CTelnet::ClientGreeting() {
  return Command(kWill, kBinary) + Command(kDo, kBinary) + Command(kWill, kSuppressGoAhead) +
         Command(kDo, kSuppressGoAhead) + Command(kWill, kComPort);
}

QByteArray CTelnet::LineSettings(qint32 baud) {
  // Together these ask for 8N1, the ten bit times a byte that LineMicroseconds counts with. The
  // baud takes four bytes, the other settings one.
  return ComPortCommand(kSetBaud, Word32(baud)) + ComPortCommand(kSetDataSize, QByteArray(1, 8)) +
         ComPortCommand(kSetParity, QByteArray(1, 1)) +   // none
         ComPortCommand(kSetStopSize, QByteArray(1, 1)) + // one stop bit
         ComPortCommand(kSetControl, QByteArray(1, 1));   // no flow control
}

QByteArray CTelnet::Decode(QByteArrayView bytes, QByteArray *answer) {
  QByteArray data;
  for (char c : bytes) {
    const auto b = quint8(c);
    // The state outlives the call, so a command split between two reads continues where it
    // stopped.
    switch (m_state) {
    case EState::Data:
      if (b == kIac)
        m_state = EState::Iac;
      else
        data.append(c);
      break;
    case EState::Iac:
      if (b == kIac) {
        data.append(c);
        m_state = EState::Data;
      } else if (b == kSb) {
        m_sub.clear();
        // The four verbs Will, Wont, Do and Dont have consecutive codes.
        m_state = EState::Sub;
      } else if (b >= kWill && b <= kDont) {
        // Kept in a member because the option byte may only come with the next call.
        m_verb = b;
        m_state = EState::Verb;
      } else {
        m_state = EState::Data; // NOP, go-ahead, break and the like carry nothing for us
      }
      break;
    case EState::Verb:
      Negotiate(m_verb, b, answer);
      m_state = EState::Data;
      break;
    case EState::Sub:
      // Beyond 256 bytes the content is dropped, but the end is still watched for, so an endless
      // sub-option cannot grow the buffer.
      if (b == kIac)
        m_state = EState::SubIac;
      else if (m_sub.size() < 256)
        m_sub.append(c);
      break;
    case EState::SubIac:
      if (b == kSe) {
        SubOption(answer);
        m_state = EState::Data;
      } else {
        if (m_sub.size() < 256)
          m_sub.append(c); // a doubled 255 inside the sub-option
        m_state = EState::Sub;
      }
      break;
    }
  }
  return data;
}

void CTelnet::Negotiate(quint8 verb, quint8 option, QByteArray *answer) {
  // The client offered these options itself in its greeting; their
  // acknowledgements need no answer.
  const bool offered = !m_server && (Supported(option) || option == kComPort);
  switch (verb) {
  case kDo:
    if (option == kComPort && !m_server)
      m_comPortAccepted = true;
    // Each option is answered at most once per direction, which keeps two peers from acknowledging
    // each other forever.
    if (!m_answeredWill[option] && !offered) {
      const bool take = Supported(option);
      answer->append(Command(take ? kWill : kWont, option));
    }
    m_answeredWill[option] = true;
    break;
  case kDont:
    // Only noted, with no reply. The accepted flag is not cleared, so both can be set.
    if (option == kComPort && !m_server)
      m_comPortRefused = true;
    break;
  case kWill:
    if (!m_answeredDo[option] && !offered) {
      // Only a server takes up a peer's offer of COM port control.
      const bool take = Supported(option) || (m_server && option == kComPort);
      answer->append(Command(take ? kDo : kDont, option));
    }
    m_answeredDo[option] = true;
    break;
  default: break;
  }
}

void CTelnet::SubOption(QByteArray *answer) {
  // The option and a command code are the least that makes sense. Doubled 255s were already
  // reduced by Decode.
  if (m_sub.size() < 2 || quint8(m_sub[0]) != kComPort)
    return;
  const auto code = quint8(m_sub[1]);
  const QByteArray value = m_sub.mid(2);
  auto word = [&] {
    // A value that is not four bytes long gives -1.
    return value.size() == 4
               ? qint32(quint32(quint8(value[0])) << 24 | quint32(quint8(value[1])) << 16 |
                        quint32(quint8(value[2])) << 8 | quint8(value[3]))
               : -1;
  };
  if (m_server) {
    // Codes from the offset up are a server's own answers, so a server does not answer them.
    if (code >= kServerOffset)
      return;
    if (code == kSetBaud)
      m_requestedBaud = word();
    // The line is what the client asked for: answer with its own values.
    answer->append(ComPortCommand(quint8(code + kServerOffset), value));
  } else if (code == kSetBaud + kServerOffset) {
    // The client keeps just the baud the server reports; other answers are ignored.
    m_serverBaud = word();
  }
}

} // namespace Rfc2217
