#pragma once

#include "CSimTerminal.h"
#include "Faults.h"
#include "link/CSerialComm.h"

#include <QList>

#include <array>
#include <random>

// The editor's serial component, whole (version check, read-ahead, answer
// taking, results), over a line to the simulated terminal that runs on a clock
// of its own: a lost reply costs no real time, so a test can put a million
// faults through it. Faults are injected on the requests here and on the
// replies by the terminal.
class CVirtualLine : public CSerialComm {
public:
  CVirtualLine(CSimTerminal *terminal, qint32 baud, const SFaultRates &requestFaults, quint32 seed);

  // The time the editor waits between attempts.
  void SetRetryPauseUs(qint64 us) { m_pauseUs = us; }
  // The terminal's time from a request to its reply (default 2 ms).
  void SetTurnaroundUs(qint64 us) { m_turnaroundUs = us; }
  // A slow port: it takes this long to hand a request to the line, which then
  // carries its last byte no sooner than that.
  void SetPortUs(qint64 us) { m_portUs = us; }
  qint64 NowUs() const { return m_nowUs; }
  // How many requests showed each fault, by EFault.
  const std::array<qint64, kFaultKinds> &FaultCounts() const { return m_faultCounts; }
  qint64 Exchanges() const { return m_exchanges; }

protected:
  SOutcome Transact(const Protocol::SFrame &request) override;
  bool LineOpen() const override { return true; }

private:
  struct SInFlight {
    qint64 atUs;
    QByteArray bytes;
  };
  void ToEditor(const QList<CSimTerminal::SReply> &replies, qint64 atUs);
  static void Insert(QList<SInFlight> &queue, SInFlight item);

  CSimTerminal *m_terminal;
  qint32 m_baud;
  SFaultRates m_requestFaults;
  std::mt19937 m_random;
  qint64 m_nowUs = 0;
  qint64 m_pauseUs = 1000;
  qint64 m_turnaroundUs = 2000;
  qint64 m_portUs = 0;
  qint64 m_exchanges = 0;
  QList<SInFlight> m_toTerminal;
  QList<SInFlight> m_toEditor;
  std::array<qint64, kFaultKinds> m_faultCounts{};
};
