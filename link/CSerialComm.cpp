#include "link/CSerialComm.h"

#include "document/CCnfDoc.h"
#include "link/PortAccess.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

using namespace Protocol;

namespace {
// The status reply is the longest frame a terminal sends.
constexpr int kStatusReplyBytes = 4 + 1 + kMaxFirmware + 21;
} // namespace

CSerialComm::CSerialComm(QObject *parent) : QObject(parent) {}

CSerialComm::~CSerialComm() { ClosePort(); }

bool CSerialComm::OpenPort(const QString &port, bool flag) {
  Q_UNUSED(flag); // no variant of the open exists; callers always pass false
  ClosePort();
  m_openError.clear();
  if (port.isEmpty())
    return false;
  m_port.setPortName(port);
  // Qt takes the port exclusively (lock file and TIOCEXCL on Unix, no sharing
  // on Windows), so a port held by another program fails here.
  if (!m_port.open(QIODevice::ReadWrite)) {
    m_openError = PortOpenReason(port, m_port);
    return false;
  }
  const bool configured = m_port.setBaudRate(m_baud) && m_port.setDataBits(QSerialPort::Data8) &&
                          m_port.setParity(QSerialPort::NoParity) &&
                          m_port.setStopBits(QSerialPort::OneStop) &&
                          m_port.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured) {
    m_openError = PortOpenReason(port, m_port);
    m_port.close();
    return false;
  }
  m_port.clear();
  m_decoder.Clear();
  return true;
}

void CSerialComm::BaudRate(qint32 baud) {
  if (baud <= 0)
    return;
  m_baud = baud;
  if (m_port.isOpen())
    m_port.setBaudRate(baud);
}

void CSerialComm::ClosePort() {
  if (m_port.isOpen())
    m_port.close();
  m_decoder.Clear();
}

int CSerialComm::ReplyTimeout(int requestBytes, int replyBytes) const {
  const qint64 us = LineMicroseconds(requestBytes + replyBytes, m_baud);
  return int((us + 999) / 1000) + m_marginMs;
}

quint8 CSerialComm::NextSequence() {
  m_sequence = quint8((m_sequence + 1) & 0x0F);
  return m_sequence;
}

qint16 CSerialComm::ResultOf(EWait wait) {
  switch (wait) {
  case EWait::Reply: return ResultOk;
  case EWait::Busy: return ResultBusy;
  case EWait::Nak: return ResultRefused;
  case EWait::Timeout: return ResultNoReply;
  case EWait::PortError: return ResultNotOpen;
  }
  return ResultNoReply;
}

CSerialComm::SOutcome CSerialComm::Exchange(EOp op, const QByteArray &payload, int replyBytes) {
  SOutcome outcome;
  if (!m_port.isOpen() || m_inExchange) {
    outcome.wait = EWait::PortError;
    return outcome;
  }
  m_inExchange = true;
  SFrame request{op, NextSequence(), payload};
  const QByteArray bytes = Encode(request);
  // Bytes that came before the request answer nothing we will ask.
  m_port.readAll();
  m_decoder.Clear();

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  bool done = false;
  auto take = [&] {
    m_decoder.Feed(m_port.readAll());
    while (std::optional<SFrame> frame = m_decoder.Next()) {
      // A late answer to an earlier request has another sequence number or address.
      if (!Answers(request, *frame))
        continue;
      outcome.frame = *frame;
      outcome.wait = frame->op == EOp::Busy  ? EWait::Busy
                     : frame->op == EOp::Nak ? EWait::Nak
                                             : EWait::Reply;
      done = true;
      loop.quit();
      return;
    }
  };
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(&m_port, &QSerialPort::readyRead, &loop, take);
  connect(&m_port, &QSerialPort::errorOccurred, &loop, [&](QSerialPort::SerialPortError e) {
    if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError && !done) {
      outcome.wait = EWait::PortError;
      done = true;
      loop.quit();
    }
  });
  if (m_port.write(bytes) != bytes.size()) {
    outcome.wait = EWait::PortError;
  } else {
    timer.start(ReplyTimeout(int(bytes.size()), replyBytes));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done)
      outcome.wait = EWait::Timeout;
  }
  m_inExchange = false;
  return outcome;
}

void CSerialComm::Hello(quint8 mode) {
  if (m_port.isOpen())
    m_port.clear(QSerialPort::Input);
  m_decoder.Clear();
  const SOutcome o = Exchange(EOp::Hello, QByteArray(1, char(mode)), FrameLength(EOp::HelloReply));
  if (mode == kHelloCheck) {
    m_answered = o.wait == EWait::Reply;
    m_version = m_answered ? quint8(o.frame.payload[0]) : 0;
  }
}

// Drops whatever a previous session left on the line and wakes the terminal;
// a sleeping terminal may miss this frame, so its answer is not required.
void CSerialComm::PrepareRead1() {
  m_words.fill(std::nullopt);
  if (m_port.isOpen())
    m_port.clear();
  Hello(kHelloWake);
}

// Checks that the terminal now answers and learns its protocol version.
void CSerialComm::PrepareRead2() { Hello(kHelloCheck); }

qint16 CSerialComm::ReadAddress(qint16 address) {
  if (address < 0 || address > 255)
    return ResultBadArgument;
  m_words[size_t(address)].reset();
  const SOutcome o =
      Exchange(EOp::Read, AddressPayload(quint8(address)), FrameLength(EOp::ReadReply));
  if (o.wait != EWait::Reply)
    return ResultOf(o.wait);
  m_words[size_t(address)] = quint16(quint8(o.frame.payload[1]) << 8 | quint8(o.frame.payload[2]));
  return ResultOk;
}

QString CSerialComm::AddressText(qint16 address) const {
  // Only a word that arrived whole has a text: nothing else may enter the image.
  if (address < 0 || address > 255 || !m_words[size_t(address)])
    return {};
  return CCnfDoc::FormatWord(*m_words[size_t(address)]);
}

qint16 CSerialComm::WriteAddress(qint16 address, qint32 value) {
  if (address < 0 || address > 255 || value < 0 || value > 0xFFFF)
    return ResultBadArgument;
  const SOutcome o = Exchange(EOp::Write, WritePayload(quint8(address), quint16(value)),
                              FrameLength(EOp::WriteReply));
  return ResultOf(o.wait);
}

qint16 CSerialComm::ReadStatus() {
  m_status = SStatus{};
  const SOutcome o = Exchange(EOp::Status, {}, kStatusReplyBytes);
  if (o.wait != EWait::Reply)
    return ResultOf(o.wait);
  SStatus status;
  if (!DecodeStatus(o.frame.payload, &status))
    return ResultBadReply;
  m_status = status;
  return ResultOk;
}

QString CSerialComm::StatusFirmware() const { return m_status.firmware; }
QString CSerialComm::StatusDateTime() const { return FormatDateTime(m_status); }
QString CSerialComm::StatusBuffered() const { return QString::number(m_status.buffered); }
QString CSerialComm::StatusDayOfWeek() const { return QString::number(m_status.weekday); }
qint32 CSerialComm::StatusResets() const { return qint32(m_status.resets); }
qint32 CSerialComm::StatusFatalResets() const { return qint32(m_status.fatalResets); }
qint16 CSerialComm::StatusDipSwitch() const { return qint16(m_status.dipSwitch); }

qint16 CSerialComm::SetClock() {
  const SOutcome o = Exchange(EOp::SetClock, EncodeClock(QDateTime::currentDateTime()),
                              FrameLength(EOp::SetClockReply));
  return ResultOf(o.wait);
}

qint16 CSerialComm::SendCommand(qint16 command) {
  if (!m_port.isOpen())
    return 4;
  // The start of header asks the terminal to take a command string.
  const SOutcome header = Exchange(EOp::Header, {}, FrameLength(EOp::HeaderReply));
  if (header.wait == EWait::Busy || header.wait == EWait::PortError)
    return 4;
  if (header.wait != EWait::Reply)
    return 1;
  // The command string goes out only when the terminal is ready for it and the
  // number is one the terminal holds (one byte).
  if (quint8(header.frame.payload[0]) != 1 || command < 0 || command > 255)
    return 2;
  const SOutcome string = Exchange(EOp::CommandString, QByteArray(1, char(command)),
                                   FrameLength(EOp::CommandStringReply));
  switch (string.wait) {
  case EWait::Reply: return 0;
  case EWait::Busy: return 4;
  case EWait::PortError: return 2; // the command string could not be written
  case EWait::Nak:
  case EWait::Timeout: return 3;
  }
  return 3;
}
