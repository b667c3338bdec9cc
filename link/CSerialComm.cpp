#include "link/CSerialComm.h"

#include "document/CCnfDoc.h"
#include "link/ByteLine.h"
#include "link/CExchange.h"
#include "link/LinkStringIds.h"
#include "link/PortAccess.h"
#include "link/Transfer.h"
#include "resources/Strings.h"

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
  m_lastFailure = ELinkFailure::Unknown;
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
  m_aheadNext = -1;
  m_blockRead = m_blockWrite = true;
  m_singleReadsTo = -1;
  m_failedBlockRead = m_failedBlockWrite = -1;
  m_probe = 0;
  m_blockWriteTaken = false;
  m_gather.clear();
  m_gatherFailed = false;
  m_trace.Start(QStringLiteral("port %1, opened %2")
                    .arg(port, QDateTime::currentDateTime().toString(Qt::ISODate)));
  return true;
}

void CSerialComm::BaudRate(qint32 baud) {
  if (baud <= 0)
    return;
  m_baud = baud;
  if (IsOpen()) {
    m_line->SetBaud(baud);
    m_trace.Note(QStringLiteral("%1 baud").arg(baud));
  }
}

void CSerialComm::ClosePort() {
  // Gathered writes were acknowledged to the caller: they go out now. A block
  // that already failed was reported as a failure and is not sent again.
  FlushBeforeOther();
  DropWrites();
  if (IsOpen())
    m_trace.Note(QStringLiteral("link closed"));
  if (m_line)
    m_line->Close();
  m_ahead.clear();
}

bool CSerialComm::IsOpen() const { return m_line && m_line->IsOpen(); }

QString CSerialComm::LineError() const { return m_line ? m_line->FailReason() : QString(); }

QString CSerialComm::TransferTrace() const {
  return m_trace.IsEmpty() ? QString() : m_trace.Text();
}

quint8 CSerialComm::NextSequence() {
  m_sequence = quint8((m_sequence + 1) & 0x0F);
  return m_sequence;
}

ELinkFailure CSerialComm::FailureOf(const SOutcome &outcome) {
  switch (outcome.wait) {
  case EWait::Reply: return ELinkFailure::Unknown;
  case EWait::Busy: return ELinkFailure::Busy;
  case EWait::Nak: return ELinkFailure::Refused;
  case EWait::Timeout: return outcome.heard > 0 ? ELinkFailure::Undecoded : ELinkFailure::NoAnswer;
  case EWait::PortError: return ELinkFailure::PortFailed;
  case EWait::Ambiguous: return ELinkFailure::Undecoded;
  }
  return ELinkFailure::Unknown;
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
  if (outcome.wait != EWait::Reply)
    m_lastFailure = FailureOf(outcome);
  return outcome;
}

CSerialComm::SOutcome CSerialComm::Transact(const SFrame &request) {
  const QByteArray bytes = Encode(request);
  // Bytes that came before the request answer nothing we will ask.
  const QByteArray stale = m_line->ReadAll();
  if (!stale.isEmpty())
    m_trace.Add(CTrace::EDir::Received, stale, QStringLiteral("late: before the request, dropped"));

  CExchange exchange(request, SilenceLimitUs(m_baud) + m_line->AnswerQuietUs(), &m_trace);
  exchange.SetFrameSilence(QuietLimitUs());
  QElapsedTimer clock;
  clock.start();
  auto nowUs = [&] { return clock.nsecsElapsed() / 1000; };
  QEventLoop loop;
  QTimer deadline;
  QTimer guard;
  QTimer stall;
  for (QTimer *t : {&deadline, &guard, &stall}) {
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
  }
  bool timedOut = false;
  bool portFailed = false;
  bool sent = false;
  qint64 written = 0;
  const qint64 requestUs = LineMicroseconds(bytes.size(), m_baud);
  const qint64 limitUs = ReplyLimitUs(request);
  // Ends the wait once the exchange has decided; a held version-1 answer
  // waits for the end of its guard time, even past the deadline. The guard is
  // timed to the microsecond: the timer ends within the last millisecond, and
  // the rest goes round the event loop, where bytes still count.
  auto settle = [&] {
    if (exchange.Done()) {
      loop.quit();
    } else if (exchange.GuardEndUs() >= 0) {
      guard.start(int(qMax<qint64>(0, exchange.GuardEndUs() - nowUs()) / 1000));
    } else if (timedOut) {
      loop.quit();
    }
  };
  qint64 heard = 0;
  // The limit runs from the request's last byte on the wire: no sooner than
  // the port took them all, and no sooner than their line time after writing began.
  auto startLimit = [&] {
    if (sent)
      return;
    sent = true;
    stall.stop();
    const qint64 wireEndUs = qMax(nowUs(), requestUs);
    deadline.start(int((wireEndUs - nowUs() + limitUs + 999) / 1000));
  };
  connect(m_line, &CByteLine::BytesWritten, &loop, [&](qint64 n) {
    written += n;
    if (written >= bytes.size())
      startLimit();
  });
  connect(m_line, &CByteLine::ReadyRead, &loop, [&] {
    const QByteArray got = m_line->ReadAll();
    heard += got.size();
    exchange.Feed(got, nowUs());
    settle();
  });
  connect(&guard, &QTimer::timeout, &loop, [&] {
    exchange.Tick(nowUs());
    settle();
  });
  connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    if (!exchange.Done() && exchange.GuardEndUs() < 0)
      m_trace.Note(QStringLiteral("no answer within %1 ms of the request's last byte")
                       .arg(double(limitUs) / 1000, 0, 'f', 1));
    settle();
  });
  // A port that never takes the request has failed.
  connect(&stall, &QTimer::timeout, &loop, [&] {
    m_trace.Note(QStringLiteral("the port did not send the request"));
    portFailed = true;
    loop.quit();
  });
  connect(m_line, &CByteLine::Failed, &loop, [&] {
    m_trace.Note(m_line->FailReason().isEmpty() ? QStringLiteral("port error")
                                                : m_line->FailReason());
    portFailed = true;
    loop.quit();
  });
  m_trace.Add(CTrace::EDir::Sent, bytes, CTrace::Describe(request));
  if (!m_line->Write(bytes)) {
    portFailed = true;
  } else {
    if (m_line->BytesToWrite() == 0)
      startLimit();
    else
      stall.start(int((4 * requestUs) / 1000) + 2000);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // A line that failed during the exchange (a connection closed at the far
  // end) leaves nothing to trust, even an answer that arrived before the close.
  if (portFailed || !m_line->IsOpen())
    return SOutcome{.wait = EWait::PortError, .frame = {}, .heard = heard};
  SOutcome outcome = OutcomeOf(exchange, false);
  outcome.heard = heard;
  return outcome;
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

qint64 CSerialComm::ReplyLimitUs(const SFrame &request) const {
  return Protocol::ReplyLimitUs(request, m_baud, m_marginMs + (m_line ? m_line->MarginMs() : 0));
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
      m_spoken = quint8(qBound<int>(kVersion1, m_version, kVersion3));
  }
}

// Versions 2 and 3 share their frames.
quint8 CSerialComm::Speak() {
  if (m_spoken == 0 && LineOpen() && !m_inExchange)
    Hello(kHelloCheck);
  return m_spoken >= kVersion2 ? kVersion2 : kVersion1;
}

// Drops whatever a previous session left on the line and wakes the terminal;
// a sleeping terminal may miss this frame, so its answer is not required.
void CSerialComm::PrepareRead1() {
  FlushBeforeOther();
  m_words.fill(std::nullopt);
  m_ahead.clear();
  if (IsOpen())
    m_line->DropInput();
  Hello(kHelloWake);
}

// Checks that the terminal now answers and learns its protocol version.
void CSerialComm::PrepareRead2() {
  FlushBeforeOther();
  Hello(kHelloCheck);
}

qint16 CSerialComm::ReadAddress(qint16 address) {
  if (address < 0 || address > 255)
    return ResultBadArgument;
  FlushBeforeOther();
  m_failedAddress = -1;
  m_words[size_t(address)].reset();
  if (address == m_aheadNext && !m_ahead.isEmpty()) {
    m_words[size_t(address)] = m_ahead.takeFirst();
    ++m_aheadNext;
    return ResultOk;
  }
  m_ahead.clear();
  if (Speak() == kVersion2 && m_blockRead && address > m_singleReadsTo)
    return ReadAhead(address);
  return ReadSingle(address);
}

qint16 CSerialComm::ReadSingle(qint16 address) {
  const SOutcome o = Exchange(EOp::Read, AddressPayload(quint8(address)));
  if (o.wait != EWait::Reply)
    return ResultOf(o.wait);
  m_words[size_t(address)] = quint16(quint8(o.frame.payload[1]) << 8 | quint8(o.frame.payload[2]));
  return ResultOk;
}

// One block read fetches the asked address and those after it, up to the end
// of the transferred range; the next reads in order are served from it. A
// failed block is one failed read, and asking again fetches the block anew.
// A block that fails twice in a row is read word by word, so that a failure
// names the address that fails; a terminal that refuses block reads is read
// word by word for the rest of the session.
qint16 CSerialComm::ReadAhead(qint16 address) {
  const int last = address <= kTransferLast ? kTransferLast : 255;
  const int count = qMin(kMaxBlock, last - address + 1);
  const SOutcome o = Exchange(EOp::BlockRead, BlockPayload(quint8(address), quint8(count)));
  if (o.wait == EWait::Nak) {
    m_blockRead = false;
    m_trace.Note(QStringLiteral("block read refused: single reads from now on"));
    return ReadSingle(address);
  }
  if (o.wait != EWait::Reply) {
    if (m_failedBlockRead == address)
      m_singleReadsTo = address + count - 1;
    m_failedBlockRead = address;
    return ResultOf(o.wait);
  }
  m_failedBlockRead = -1;
  QList<quint16> words = BlockWords(o.frame.payload);
  if (words.size() != count) {
    m_lastFailure = ELinkFailure::Undecoded;
    return ResultBadReply;
  }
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

// Consecutive writes are gathered into one block write when the terminal
// takes them (version 3): it goes out when the block is full, at the end of
// the transferred range or of the memory, on a gap in the addresses and
// before any other operation. The write that sends it returns its result, and
// writing that address again sends the block again.
qint16 CSerialComm::WriteAddress(qint16 address, qint32 value) {
  if (address < 0 || address > 255 || value < 0 || value > 0xFFFF)
    return ResultBadArgument;
  // A word read ahead may no longer be what the terminal holds.
  m_ahead.clear();
  m_failedAddress = -1;
  Speak();
  const int next = m_gatherFirst + int(m_gather.size());
  if (!m_gather.isEmpty() && address >= m_gatherFirst && address < next) {
    m_gather[address - m_gatherFirst] = quint16(value);
    // The write that sent a failed block, again: send it again.
    if (address != next - 1 || !m_gatherFailed)
      return ResultOk;
    return FlushWrites();
  }
  if (!m_gather.isEmpty() && (address != next || !UsesBlockWrite())) {
    // A block that failed was reported so; it is not sent behind the caller's back.
    if (m_gatherFailed)
      DropWrites();
    else if (const qint16 r = FlushWrites(); r != ResultOk)
      return r;
  }
  if (!UsesBlockWrite())
    return WriteSingle(address, quint16(value));
  if (m_gather.isEmpty())
    m_gatherFirst = address;
  m_gather.append(quint16(value));
  // Until the terminal took a block, blocks stay short: one that refuses them
  // then has few words to be written one by one.
  const int most = m_blockWriteTaken ? kMaxBlock : kFirstBlockWrite;
  if (address == kTransferLast || address == 255 || m_gather.size() >= most)
    return FlushWrites();
  return ResultOk;
}

qint16 CSerialComm::WriteSingle(qint16 address, quint16 value) {
  const SOutcome o = Exchange(EOp::Write, WritePayload(quint8(address), value));
  return ResultOf(o.wait);
}

// A block that failed twice is sent again in halves, and a half that fails
// is halved again, so that the words that went through stay done and a word
// that keeps failing is named. A terminal that refuses block writes is written
// word by word for the rest of the session.
qint16 CSerialComm::FlushWrites() {
  while (!m_gather.isEmpty() && UsesBlockWrite()) {
    const int first = m_gatherFirst;
    const int count = qMin(m_probe > 0 ? m_probe : kMaxBlock, int(m_gather.size()));
    const SOutcome o =
        Exchange(EOp::BlockWrite, BlockWritePayload(quint8(first), m_gather.first(count)));
    if (o.wait == EWait::Reply) {
      m_gather.remove(0, count);
      m_gatherFirst += count;
      m_blockWriteTaken = true;
      continue;
    }
    if (o.wait == EWait::Nak) {
      m_blockWrite = false;
      m_trace.Note(QStringLiteral("block write refused: single writes from now on"));
      break;
    }
    // The terminal took all of the block or none: sending it again is safe.
    m_gatherFailed = true;
    m_failedAddress = qint16(first);
    if (m_probe > 0 || m_failedBlockWrite == first)
      m_probe = qMax(1, count / 2);
    m_failedBlockWrite = first;
    return ResultOf(o.wait);
  }
  while (!m_gather.isEmpty()) {
    if (const qint16 r = WriteSingle(qint16(m_gatherFirst), m_gather.front()); r != ResultOk) {
      m_gatherFailed = true;
      m_failedAddress = qint16(m_gatherFirst);
      return r;
    }
    m_gather.removeFirst();
    ++m_gatherFirst;
  }
  m_gatherFailed = false;
  m_failedBlockWrite = -1;
  m_probe = 0;
  return ResultOk;
}

void CSerialComm::FlushBeforeOther() {
  if (m_gatherFailed)
    DropWrites();
  else
    FlushWrites();
}

void CSerialComm::DropWrites() {
  m_gather.clear();
  m_gatherFailed = false;
  m_failedBlockWrite = -1;
  m_probe = 0;
}

qint16 CSerialComm::ReadStatus() {
  FlushBeforeOther();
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
QString CSerialComm::StatusDateTime() const {
  return FormatDateTime(m_status, Str(IDS_STATUS_FAILED_VALUE));
}
QString CSerialComm::StatusBuffered() const { return QString::number(m_status.buffered); }
// A weekday out of its range is no day: the text then holds no number.
QString CSerialComm::StatusDayOfWeek() const {
  return WeekdayKnown(m_status) ? QString::number(m_status.weekday) : Str(IDS_STATUS_FAILED_VALUE);
}
qint32 CSerialComm::StatusResets() const { return qint32(m_status.resets); }
qint32 CSerialComm::StatusFatalResets() const { return qint32(m_status.fatalResets); }
qint16 CSerialComm::StatusDipSwitch() const { return qint16(m_status.dipSwitch); }

qint16 CSerialComm::SetClock() {
  FlushBeforeOther();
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
  FlushBeforeOther();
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
