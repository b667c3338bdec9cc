#pragma once

#include "link/CTR46Comm2.h"
#include "link/CTrace.h"
#include "link/Protocol.h"

#include <QObject>

#include <array>
#include <optional>

class CByteLine;
class CExchange;

// The terminal component over a serial port or a network port, speaking the
// frame protocol of link/Protocol.h. Every exchange waits for its reply in a local event loop
// bounded by a timer, so windows keep repainting while a frame is under way.
class CSerialComm : public QObject, public CTR46Comm2 {
  Q_OBJECT
public:
  explicit CSerialComm(QObject *parent = nullptr);
  ~CSerialComm() override;

  bool OpenPort(const QString &port, bool flag) override;
  QString OpenPortError() const override { return m_openError; }
  void BaudRate(qint32 baud) override;
  void ClosePort() override;

  void PrepareRead1() override;
  void PrepareRead2() override;

  qint16 ReadAddress(qint16 address) override;
  QString AddressText(qint16 address) const override;
  qint16 WriteAddress(qint16 address, qint32 value) override;

  qint16 ReadStatus() override;
  QString StatusFirmware() const override;
  QString StatusDateTime() const override;
  QString StatusBuffered() const override;
  QString StatusDayOfWeek() const override;
  qint32 StatusResets() const override;
  qint32 StatusFatalResets() const override;
  qint16 StatusDipSwitch() const override;

  qint16 SetClock() override;
  qint16 SendCommand(qint16 command) override;
  ELinkFailure LastFailure() const override { return m_lastFailure; }

  qint16 FailedAddress() const override { return m_failedAddress; }
  QString TransferTrace() const override;
  const CTrace &Trace() const { return m_trace; }

  // Results of ReadAddress, WriteAddress, ReadStatus and SetClock besides 0.
  enum EResult : qint16 {
    ResultOk = 0,
    ResultNoReply = 1,     // nothing that answers the request arrived in time
    ResultRefused = 2,     // the terminal refused the request
    ResultBusy = 3,        // the terminal is busy
    ResultNotOpen = 4,     // the port is not open or failed
    ResultBadArgument = 5, // an address or value outside the terminal's range
    ResultBadReply = 6,    // the answer was not a well-formed record, or not clearly one
  };

  bool IsOpen() const;
  qint32 Baud() const { return m_baud; }
  // Whether the terminal answered the check of PrepareRead2, and its protocol version.
  bool TerminalAnswered() const { return m_answered; }
  int TerminalVersion() const { return m_version; }
  // The protocol version spoken since the last check (3 with block writes); 0
  // before any check was answered.
  int SpokenVersion() const { return m_spoken; }
  // Whether block reads and block writes are still used this session: a
  // terminal that refused one is served word by word from then on.
  bool UsesBlockRead() const { return m_spoken >= Protocol::kVersion2 && m_blockRead; }
  bool UsesBlockWrite() const { return m_spoken >= Protocol::kVersion3 && m_blockWrite; }
  // Extra wait beyond the frame times, for slow adapters.
  void SetReplyMargin(int ms) { m_marginMs = ms; }
  // Why the line failed after it opened (a dropped network connection); empty
  // while it works.
  QString LineError() const override;

protected:
  enum class EWait { Reply, Busy, Nak, Timeout, PortError, Ambiguous };
  struct SOutcome {
    EWait wait = EWait::Timeout;
    Protocol::SFrame frame;
    qint64 heard = 0; // bytes that arrived while it waited
  };
  // One request on the line and what answered it. The serial port here; a
  // test double runs the same component over a line on a clock of its own.
  virtual SOutcome Transact(const Protocol::SFrame &request);
  virtual bool LineOpen() const { return IsOpen(); }
  static SOutcome OutcomeOf(const CExchange &exchange, bool portFailed);
  // The time limit of one exchange at the current speed and margins, counted
  // from the moment the request's last byte has left the port.
  qint64 ReplyLimitUs(const Protocol::SFrame &request) const;
  // The silence after which a partial frame is dropped, with what the line
  // may add.
  qint64 QuietLimitUs() const;
  CTrace &TraceLog() { return m_trace; }

private:
  // Sends one request in the version the terminal speaks and waits for the
  // frame that answers it.
  SOutcome Exchange(Protocol::EOp op, const QByteArray &payload);
  SOutcome Exchange(const Protocol::SFrame &request);
  void Hello(quint8 mode);
  // The version to speak: learned by a check, made now if none was answered yet.
  quint8 Speak();
  qint16 ReadAhead(qint16 address);
  qint16 ReadSingle(qint16 address);
  qint16 WriteSingle(qint16 address, quint16 value);
  // Sends the gathered block write; on success nothing is gathered any more.
  qint16 FlushWrites();
  // Before any operation other than a write: what was gathered goes out first.
  void FlushBeforeOther();
  // Forgets the gathered writes of a block that failed.
  void DropWrites();
  quint8 NextSequence();
  static qint16 ResultOf(EWait wait);
  static ELinkFailure FailureOf(const SOutcome &outcome);
  bool m_inExchange = false;

  // The bytes underneath: a serial device or a network port, by the port's name.
  CByteLine *m_line = nullptr;
  QString m_openError;
  ELinkFailure m_lastFailure = ELinkFailure::Unknown;
  qint32 m_baud = 9600;
  int m_marginMs = 25;
  quint8 m_sequence = 0;
  bool m_answered = false;
  int m_version = 0;
  quint8 m_spoken = 0;
  std::array<std::optional<quint16>, 256> m_words{};
  // Words of the last block read not yet asked for, from address m_aheadNext on.
  QList<quint16> m_ahead;
  int m_aheadNext = -1;
  // Through this address reads go word by word: a block failed there.
  int m_singleReadsTo = -1;
  int m_failedBlockRead = -1; // the first address of the block read that failed last
  bool m_blockRead = true;
  bool m_blockWrite = true;
  // Consecutive writes gathered into one block write, from m_gatherFirst on.
  QList<quint16> m_gather;
  int m_gatherFirst = -1;
  bool m_gatherFailed = false; // its last send failed; not resent on close
  int m_failedBlockWrite = -1; // the first address of the block write that failed last
  int m_probe = 0;             // > 0: the failed block goes out in pieces of this many words
  bool m_blockWriteTaken = false;
  static constexpr int kFirstBlockWrite = 8;
  qint16 m_failedAddress = -1;
  CTrace m_trace;
  Protocol::SStatus m_status;
};
