#pragma once

#include <QByteArray>

#include <random>

// The faults a line can show, each with its fraction; one draw picks at most
// one of them for a frame, so the fractions add up.
enum class EFault { None, Drop, Corrupt, Cut, Noise, Duplicate, Delay };
inline constexpr int kFaultKinds = 7;
const char *FaultName(EFault fault);

struct SFaultRates {
  double drop = 0;      // never arrives
  double corrupt = 0;   // one byte damaged
  double cut = 0;       // cut short, half of the time then sent whole
  double noise = 0;     // one to three stray bytes inserted
  double duplicate = 0; // sent twice
  double delay = 0;     // arrives after the time limit ran out
  double Total() const { return drop + corrupt + cut + noise + duplicate + delay; }
};

// Applies the fault drawn to `bytes`. A delay sets `*lateUs` to `limitUs` and
// up to ten milliseconds more.
EFault InjectFault(const SFaultRates &rates, std::mt19937 &random, QByteArray *bytes,
                   qint64 *lateUs, qint64 limitUs);
