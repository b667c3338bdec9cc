#include "link/CSerialComm.h"

#include "document/CCnfDoc.h"
#include "link/ByteLine.h"
#include "link/CExchange.h"
#include "link/PortAccess.h"
#include "link/Transfer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

using namespace Protocol;

CSerialComm::CSerialComm(QObject *parent) : QObject(parent) {}

CSerialComm::~CSerialComm() { ClosePort(); }

bool CSerialComm::OpenPort(const QString &port, bool flag) {
  Q_UNUSED(flag); // no variant of the open exists; callers always pass false
  ClosePort();
  m_openError.clear();
  if (port.isEmpty())
    return false;
  delete m_line;
  m_line = MakeByteLine(port, this);
  if (!m_line->Open(port, m_baud)) {
    m_openError = m_line->OpenError();
    return false;
  }
  m_spoken = 0;
  m_ahead.clear();
  return true;
}

void CSerialComm::BaudRate(qint32 baud) {
  if (baud <= 0)
    return;
  m_baud = baud;
  if (IsOpen())
    m_line->SetBaud(baud);
}

void CSerialComm::ClosePort() {
  if (m_line)
    m_line->Close();
  m_ahead.clear();
}

bool CSerialComm::IsOpen() const { return m_line && m_line->IsOpen(); }

QString CSerialComm::LineError() const { return m_line ? m_line->FailReason() : QString(); }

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
  case EWait::Ambiguous: return ResultBadReply;
  }
  return ResultNoReply;
}

CSerialComm::SOutcome CSerialComm::Exchange(EOp op, const QByteArray &payload) {
  const quint8 version = Speak();
  return Exchange(
      SFrame{.op = op, .sequence = NextSequence(), .payload = payload, .version = version});
}

CSerialComm::SOutcome CSerialComm::Exchange(const SFrame &request) {
  if (!LineOpen() || m_inExchange)
    return SOutcome{.wait = EWait::PortError, .frame = {}};
  m_inExchange = true;
  const SOutcome outcome = Transact(request);
  m_inExchange = false;
  return outcome;
}

CSerialComm::SOutcome CSerialComm::Transact(const SFrame &request) {
  const QByteArray bytes = Encode(request);
  // Bytes that came before the request answer nothing we will ask.
  m_line->ReadAll();

  CExchange exchange(request, QuietLimitUs());
  QElapsedTimer clock;
  clock.start();
  auto nowUs = [&] { return clock.nsecsElapsed() / 1000; };
  QEventLoop loop;
  QTimer deadline;
  QTimer guard;
  for (QTimer *t : {&deadline, &guard}) {
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
  }
  bool timedOut = false;
  bool portFailed = false;
  // Ends the wait once the exchange has decided; a held version-1 answer
  // waits for the end of its guard time, even past the deadline.
  auto settle = [&] {
    if (exchange.Done()) {
      loop.quit();
    } else if (exchange.GuardEndUs() >= 0) {
      guard.start(int(qMax<qint64>(0, exchange.GuardEndUs() - nowUs() + 999) / 1000));
    } else if (timedOut) {
      loop.quit();
    }
  };
  connect(m_line, &CByteLine::ReadyRead, &loop, [&] {
    exchange.Feed(m_line->ReadAll(), nowUs());
    settle();
  });
  connect(&guard, &QTimer::timeout, &loop, [&] {
    exchange.Tick(nowUs());
    settle();
  });
  connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    settle();
  });
  connect(m_line, &CByteLine::Failed, &loop, [&] {
    portFailed = true;
    loop.quit();
  });
  if (!m_line->Write(bytes)) {
    portFailed = true;
  } else {
    deadline.start(ReplyLimitMs(request));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // A line that failed during the exchange (a connection closed at the far
  // end) leaves nothing to trust, even an answer that arrived before the close.
  if (portFailed || !m_line->IsOpen())
    return SOutcome{.wait = EWait::PortError, .frame = {}};
  return OutcomeOf(exchange, false);
}

CSerialComm::SOutcome CSerialComm::OutcomeOf(const CExchange &exchange, bool portFailed) {
  SOutcome outcome{.wait = portFailed ? EWait::PortError : EWait::Timeout,
                   .frame = exchange.Answer()};
  switch (exchange.State()) {
  case CExchange::EState::Reply: outcome.wait = EWait::Reply; break;
  case CExchange::EState::Busy: outcome.wait = EWait::Busy; break;
  case CExchange::EState::Nak: outcome.wait = EWait::Nak; break;
  case CExchange::EState::Ambiguous: outcome.wait = EWait::Ambiguous; break;
  case CExchange::EState::Waiting: break;
  }
  return outcome;
}

int CSerialComm::ReplyLimitMs(const SFrame &request) const {
  return ReplyTimeoutMs(request, m_baud, m_marginMs + (m_line ? m_line->MarginMs() : 0));
}

qint64 CSerialComm::QuietLimitUs() const {
  return SilenceLimitUs(m_baud) + (m_line ? m_line->QuietUs() : 0);
}

// The check speaks version 1, which every terminal understands; its answer
// says which version the terminal speaks from then on.
void CSerialComm::Hello(quint8 mode) {
  if (IsOpen())
    m_line->DropInput();
  const SOutcome o = Exchange(SFrame{.op = EOp::Hello,
                                     .sequence = NextSequence(),
                                     .payload = QByteArray(1, char(mode)),
                                     .version = kVersion1});
  if (mode == kHelloCheck) {
    m_answered = o.wait == EWait::Reply;
    m_version = m_answered ? quint8(o.frame.payload[0]) : 0;
    if (m_answered)
      m_spoken = m_version >= kVersion2 ? kVersion2 : kVersion1;
  }
}

quint8 CSerialComm::Speak() {
  if (m_spoken == 0 && LineOpen() && !m_inExchange)
    Hello(kHelloCheck);
  return m_spoken != 0 ? m_spoken : kVersion1;
}

// Drops whatever a previous session left on the line and wakes the terminal;
// a sleeping terminal may miss this frame, so its answer is not required.
void CSerialComm::PrepareRead1() {
  m_words.fill(std::nullopt);
  m_ahead.clear();
  if (IsOpen())
    m_line->DropInput();
  Hello(kHelloWake);
}

// Checks that the terminal now answers and learns its protocol version.
void CSerialComm::PrepareRead2() { Hello(kHelloCheck); }

qint16 CSerialComm::ReadAddress(qint16 address) {
  if (address < 0 || address > 255)
    return ResultBadArgument;
  m_words[size_t(address)].reset();
  if (Speak() == kVersion2)
    return ReadAhead(address);
  const SOutcome o = Exchange(EOp::Read, AddressPayload(quint8(address)));
  if (o.wait != EWait::Reply)
    return ResultOf(o.wait);
  m_words[size_t(address)] = quint16(quint8(o.frame.payload[1]) << 8 | quint8(o.frame.payload[2]));
  return ResultOk;
}

// One block read fetches the asked address and those after it, up to the end
// of the transferred range; the next reads in order are served from it. A
// failed block is one failed read, and asking again fetches the block anew.
qint16 CSerialComm::ReadAhead(qint16 address) {
  if (address == m_aheadNext && !m_ahead.isEmpty()) {
    m_words[size_t(address)] = m_ahead.takeFirst();
    ++m_aheadNext;
    return ResultOk;
  }
  m_ahead.clear();
  const int last = address <= kTransferLast ? kTransferLast : 255;
  const int count = qMin(kMaxBlock, last - address + 1);
  const SOutcome o = Exchange(EOp::BlockRead, BlockPayload(quint8(address), quint8(count)));
  if (o.wait != EWait::Reply)
    return ResultOf(o.wait);
  QList<quint16> words = BlockWords(o.frame.payload);
  if (words.size() != count)
    return ResultBadReply;
  m_words[size_t(address)] = words.takeFirst();
  m_ahead = words;
  m_aheadNext = address + 1;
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
  // A word read ahead may no longer be what the terminal holds.
  m_ahead.clear();
  const SOutcome o = Exchange(EOp::Write, WritePayload(quint8(address), quint16(value)));
  return ResultOf(o.wait);
}

qint16 CSerialComm::ReadStatus() {
  m_status = SStatus{};
  const SOutcome o = Exchange(EOp::Status, {});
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
  const quint8 version = Speak();
  // The time is taken after the check, right before it goes out.
  const SOutcome o = Exchange(SFrame{.op = EOp::SetClock,
                                     .sequence = NextSequence(),
                                     .payload = EncodeClock(QDateTime::currentDateTime()),
                                     .version = version});
  return ResultOf(o.wait);
}

qint16 CSerialComm::SendCommand(qint16 command) {
  if (!LineOpen())
    return 4;
  // The start of header asks the terminal to take a command string.
  const SOutcome header = Exchange(EOp::Header, {});
  if (header.wait == EWait::Busy || header.wait == EWait::PortError)
    return 4;
  if (header.wait != EWait::Reply)
    return 1;
  // The command string goes out only when the terminal is ready for it and the
  // number is one the terminal holds (one byte).
  if (quint8(header.frame.payload[0]) != 1 || command < 0 || command > 255)
    return 2;
  const SOutcome string = Exchange(EOp::CommandString, QByteArray(1, char(command)));
  switch (string.wait) {
  case EWait::Reply: return 0;
  case EWait::Busy: return 4;
  case EWait::PortError: return 2; // the command string could not be written
  case EWait::Nak:
  case EWait::Ambiguous:
  case EWait::Timeout: return 3;
  }
  return 3;
}
