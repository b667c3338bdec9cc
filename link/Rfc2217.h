#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <bitset>

// Telnet with the Com Port Control option (RFC 854, RFC 2217), both ends: the
// editor as the client that sets the far side's line, the simulator's listener
// as the server. Data bytes 255 travel doubled; everything else after a 255 is
// a command that the codec answers itself.
namespace Rfc2217 {

constexpr quint8 kIac = 255;
constexpr quint8 kDont = 254;
constexpr quint8 kDo = 253;
constexpr quint8 kWont = 252;
constexpr quint8 kWill = 251;
constexpr quint8 kSb = 250;
constexpr quint8 kSe = 240;
constexpr quint8 kBinary = 0;
constexpr quint8 kSuppressGoAhead = 3;
constexpr quint8 kComPort = 44;

// Com Port Control commands from the client; the server answers each with its
// code plus 100.
constexpr quint8 kSetBaud = 1;
constexpr quint8 kSetDataSize = 2;
constexpr quint8 kSetParity = 3;
constexpr quint8 kSetStopSize = 4;
constexpr quint8 kSetControl = 5;
constexpr quint8 kServerOffset = 100;

// Data with each 255 doubled, ready for the wire.
QByteArray Escape(QByteArrayView data);

class CTelnet {
public:
  explicit CTelnet(bool server) : m_server(server) {}

  // What a client sends first: binary both ways, no go-ahead, and the offer to
  // control the com port.
  static QByteArray ClientGreeting();
  // The client's settings of the far line: the baud rate and 8N1 without flow
  // control.
  static QByteArray LineSettings(qint32 baud);

  // Takes bytes from the peer and returns the data among them; the codec's
  // answers to the peer's commands are appended to *answer.
  QByteArray Decode(QByteArrayView bytes, QByteArray *answer);

  // Client: whether the server took the com port option (DO) or refused it
  // (DONT); neither until it said.
  bool ComPortAccepted() const { return m_comPortAccepted; }
  bool ComPortRefused() const { return m_comPortRefused; }
  // The baud rate of the server's last answer to a set-baud command; -1 before.
  qint32 ServerBaud() const { return m_serverBaud; }
  // Server: the baud rate the client last asked for; -1 before.
  qint32 RequestedBaud() const { return m_requestedBaud; }

private:
  void Negotiate(quint8 verb, quint8 option, QByteArray *answer);
  void SubOption(QByteArray *answer);

  enum class EState { Data, Iac, Verb, Sub, SubIac };
  bool m_server;
  EState m_state = EState::Data;
  quint8 m_verb = 0;
  QByteArray m_sub;
  // Options already answered, so that a repeated request is not answered again
  // (RFC 854 forbids acknowledging what is already in force).
  std::bitset<256> m_answeredDo;
  std::bitset<256> m_answeredWill;
  bool m_comPortAccepted = false;
  bool m_comPortRefused = false;
  qint32 m_serverBaud = -1;
  qint32 m_requestedBaud = -1;
};

} // namespace Rfc2217
