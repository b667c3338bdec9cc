#include "FaultCampaign.h"

#include "CSimTerminal.h"
#include "CVirtualLine.h"
#include "link/Transfer.h"

#include <array>
#include <random>

qint64 SCampaignResult::Injected() const {
  qint64 n = 0;
  // Kind 0 counts the frames that went through without a fault.
  for (int kind = 1; kind < kFaultKinds; ++kind)
    n += faults[size_t(kind)];
  return n;
}

SCampaignResult RunFaultCampaign(const SCampaign &c) {
  const double each = c.rate / 6;
  SFaultRates rates;
  rates.drop = rates.corrupt = rates.cut = rates.noise = rates.duplicate = rates.delay = each;
  CSimTerminal terminal;
  terminal.SetProtocol(c.version);
  CSimTerminal::SFaults replyFaults;
  static_cast<SFaultRates &>(replyFaults) = rates;
  replyFaults.seed = c.seed;
  terminal.SetFaults(replyFaults);
  CVirtualLine line(&terminal, c.baud, rates, c.seed + 1);
  std::mt19937 random(c.seed + 2);

  SCampaignResult r;
  auto injected = [&] {
    qint64 n = 0;
    for (int kind = 1; kind < kFaultKinds; ++kind)
      n += line.FaultCounts()[size_t(kind)] + terminal.FaultCounts()[size_t(kind)];
    return n;
  };
  int cleanRun = 0;
  // One attempt and up to the retry count more, as the transfer makes them.
  auto withRetries = [&](auto attempt) {
    for (int n = 0; n <= c.retries; ++n) {
      const qint64 before = injected();
      if (attempt()) {
        cleanRun = 0;
        return true;
      }
      ++r.failedAttempts;
      cleanRun = injected() == before ? cleanRun + 1 : 0;
      r.longestCleanFailureRun = qMax(r.longestCleanFailureRun, cleanRun);
    }
    ++r.failedAddresses;
    return false;
  };

  while (injected() < c.faults) {
    line.PrepareRead1();
    line.PrepareRead2();
    for (int a = kTransferFirst; a <= kTransferLast; ++a) {
      withRetries([&] {
        if (line.ReadAddress(qint16(a)) != 0)
          return false;
        ++r.wordsRead;
        bool ok = false;
        if (line.AddressText(qint16(a)).toUInt(&ok, 16) != terminal.Words()[size_t(a)] || !ok)
          ++r.silentCorruptions;
        return true;
      });
    }
    // Gathered into block writes, a word reaches the terminal when its block
    // goes out, so the words are compared after the pass, as a verify would:
    // each holds the word sent or, in a pass with an address that failed for
    // good, the word it held before; anything else is a wrong word written.
    std::array<quint16, 256> sent{};
    const std::array<quint16, 256> before = terminal.Words();
    const qint64 failedBefore = r.failedAddresses;
    for (int a = kTransferFirst; a <= kTransferLast; ++a) {
      const quint16 value = quint16(random());
      sent[size_t(a)] = value;
      withRetries([&] {
        if (line.WriteAddress(qint16(a), value) != 0)
          return false;
        ++r.wordsWritten;
        return true;
      });
    }
    const bool complete = r.failedAddresses == failedBefore;
    for (int a = kTransferFirst; a <= kTransferLast; ++a) {
      const quint16 held = terminal.Words()[size_t(a)];
      if (held != sent[size_t(a)] && (complete || held != before[size_t(a)]))
        ++r.silentCorruptions;
    }
  }
  for (int kind = 0; kind < kFaultKinds; ++kind)
    r.faults[size_t(kind)] =
        line.FaultCounts()[size_t(kind)] + terminal.FaultCounts()[size_t(kind)];
  r.exchanges = line.Exchanges();
  r.virtualMs = line.NowUs() / 1000;
  return r;
}
