#pragma once

#include "Faults.h"
#include "link/Protocol.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <array>
#include <optional>
#include <random>

// The terminal side of the frame protocol: its 256 words, status values and
// clock, and the faults it can be told to show. It speaks version 1, 2 or 3
// (a terminal of version 2 or 3 also answers version-1 frames in version 1;
// version 3 adds the block write).
class CSimTerminal {
public:
  // The editor's reply margin, which a delayed reply must outlast.
  static constexpr int kEditorMarginMs = 25;

  // Bytes as a port at another speed reads them: fewer, none of them whole,
  // so no flag survives and nothing decodes.
  static QByteArray AtAnotherSpeed(QByteArrayView bytes);

  // Each reply shows at most one fault of the rates; the fractions add up.
  struct SFaults : SFaultRates {
    int failAddress = -1;       // this address goes unanswered ...
    int failCount = 0;          // ... for its first failCount requests
    bool silent = false;        // never answers
    bool busy = false;          // answers every request with busy
    bool noAckHeader = false;   // does not acknowledge the start of header
    bool noAckCommand = false;  // does not acknowledge the command string
    bool refuseCommand = false; // acknowledges the header but takes no command string
    int alterAddress = -1;      // a write here is acknowledged, but the word keeps bit 0 flipped
    bool noBlockRead = false;   // refuses block reads (Nak)
    bool noBlockWrite = false;  // refuses block writes (Nak)
    bool wrongBaud = false;     // replies arrive as a port at another speed reads them
    bool otherHost = false;     // answers requests of another program: other sequence numbers
    quint32 seed = 1;
  };

  // What one request called for.
  struct SReply {
    QByteArray request; // the request as it came
    QByteArray bytes;   // what goes back; empty when nothing does
    qint64 lateUs = 0;  // > 0: sent this long after the request came, past the time limit
    QString note;       // the request as the trace names it, and the fault shown
  };

  CSimTerminal();

  std::array<quint16, 256> &Words() { return m_words; }
  Protocol::SStatus &Status() { return m_status; }
  void SetFaults(const SFaults &faults);
  // 1, 2 or 3; the version the terminal reports and the frames it takes.
  void SetProtocol(int version);
  int ProtocolVersion() const { return m_protocol; }
  // The line speed, for the silence limit and the editor's time limit.
  void SetBaud(qint32 baud) { m_baud = baud; }

  // Bytes from the line, arrived at `nowUs` (microseconds on any steady clock).
  // A version-1 request is carried out only once the line stayed quiet for a
  // few byte times after it (Tick); bytes within that time make it ambiguous,
  // and it is dropped unanswered.
  QList<SReply> Receive(QByteArrayView bytes, qint64 nowUs);
  QList<SReply> Tick(qint64 nowUs);
  // When Tick has work to do; -1 when nothing waits.
  qint64 NextTickUs() const;
  // The reply to one request frame, faults applied.
  SReply Respond(const Protocol::SFrame &request);

  int LastCommand() const { return m_lastCommand; }
  // The clock runs a whole number of seconds off the PC's, so its seconds
  // change when the PC's do.
  QDateTime Clock() const;
  void SetClock(const QDateTime &local);
  // The seven clock bytes the status reply carries instead of the clock's, as
  // a faulty terminal might send them; empty: the clock's.
  void SetStatusClock(const QByteArray &seven) { m_statusClock = seven; }
  int Requests() const { return m_requests; }
  // How many replies showed each fault, by EFault.
  const std::array<qint64, kFaultKinds> &FaultCounts() const { return m_faultCounts; }
  // Version-1 requests dropped because more bytes followed them at once.
  int Ambiguous() const { return m_ambiguous; }

private:
  std::optional<QByteArray> Answer(const Protocol::SFrame &request);
  bool Chance(double fraction);

  std::array<quint16, 256> m_words{};
  Protocol::SStatus m_status;
  SFaults m_faults;
  std::mt19937 m_random{1};
  int m_protocol = Protocol::kVersion3;
  qint32 m_baud = 9600;
  Protocol::CFrameDecoder m_decoder{Protocol::ESide::Terminal,
                                    Protocol::kVersions1 | Protocol::kVersions2};
  std::optional<Protocol::SFrame> m_held; // a version-1 request waiting for quiet
  qint64 m_heldAtUs = 0;
  int m_ambiguous = 0;
  std::array<qint64, kFaultKinds> m_faultCounts{};
  int m_failuresLeft = 0;
  int m_lastCommand = -1;
  qint64 m_clockOffset = 0;
  int m_requests = 0;
  QByteArray m_statusClock;
};
