#pragma once

#include "link/Protocol.h"

#include <QByteArray>

#include <array>
#include <optional>
#include <random>

// The terminal side of the frame protocol: its 256 words, status values and
// clock, and the faults it can be told to show.
class CSimTerminal {
public:
  struct SFaults {
    double drop = 0;            // fraction of replies never sent
    double corrupt = 0;         // fraction of replies sent with one byte damaged
    int failAddress = -1;       // this address goes unanswered ...
    int failCount = 0;          // ... for its first failCount requests
    bool silent = false;        // never answers
    bool busy = false;          // answers every request with busy
    bool noAckHeader = false;   // does not acknowledge the start of header
    bool noAckCommand = false;  // does not acknowledge the command string
    bool refuseCommand = false; // acknowledges the header but takes no command string
    int alterAddress = -1;      // a write here is acknowledged, but the word keeps bit 0 flipped
    quint32 seed = 1;
  };

  CSimTerminal();

  std::array<quint16, 256> &Words() { return m_words; }
  Protocol::SStatus &Status() { return m_status; }
  void SetFaults(const SFaults &faults);

  // The reply to one request frame, if the terminal sends any.
  std::optional<QByteArray> Respond(const Protocol::SFrame &request);

  int LastCommand() const { return m_lastCommand; }
  qint64 ClockOffsetSeconds() const { return m_clockOffset; }
  void SetClockOffsetSeconds(qint64 seconds) { m_clockOffset = seconds; }
  int Requests() const { return m_requests; }

private:
  std::optional<QByteArray> Answer(const Protocol::SFrame &request);
  bool Chance(double fraction);

  std::array<quint16, 256> m_words{};
  Protocol::SStatus m_status;
  SFaults m_faults;
  std::mt19937 m_random{1};
  int m_failuresLeft = 0;
  int m_lastCommand = -1;
  qint64 m_clockOffset = 0;
  int m_requests = 0;
};
