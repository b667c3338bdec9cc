/*
 * Damages one frame at a time for the simulated line, using the caller's generator so that a seed
 * repeats the same faults. A single draw selects the fault, and further draws settle where and how
 * it strikes.
 */
#include "Faults.h"

#include "link/Protocol.h"

const char *FaultName(EFault fault) {
  switch (fault) {
  case EFault::None: return "none";
  case EFault::Drop: return "drop";
  case EFault::Corrupt: return "corrupt";
  case EFault::Cut: return "cut";
  case EFault::Noise: return "noise";
  case EFault::Duplicate: return "duplicate";
  case EFault::Delay: return "delay";
  }
  return "?";
}

EFault InjectFault(const SFaultRates &rates, std::mt19937 &random, QByteArray *bytes,
                   qint64 *lateUs, qint64 limitUs) {
  if (rates.Total() <= 0 || bytes->isEmpty())
    return EFault::None;
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  // Each rate is taken off the draw until it falls below zero. With drop and corrupt at 0.1, a
  // draw of 0.15 leaves 0.05 and then -0.05, so the frame is corrupted.
  double u = std::uniform_real_distribution<double>(0, 1)(random);
  const QByteArray whole = *bytes;
  if ((u -= rates.drop) < 0) {
    bytes->clear();
    return EFault::Drop;
  }
  if ((u -= rates.corrupt) < 0) {
    // The mask is never 0, so the byte really changes.
    const int at = pick(0, int(bytes->size()) - 1);
    (*bytes)[at] = char(quint8((*bytes)[at]) ^ pick(1, 255));
    return EFault::Corrupt;
  }
  // Needs a frame of at least two bytes: one or more are kept and one or more lost.
  if ((u -= rates.cut) < 0) {
    *bytes = whole.left(pick(1, int(whole.size()) - 1));
    if (pick(0, 1))
      bytes->append(whole);
    return EFault::Cut;
  }
  if ((u -= rates.noise) < 0) {
    // Flags and escapes are the bytes that test the framing hardest.
    QByteArray noise;
    for (int n = pick(1, 3); n > 0; --n) {
      const int kind = pick(0, 3);
      noise.append(char(kind == 0   ? Protocol::kStart
                        : kind == 1 ? Protocol::kEscape
                                    : pick(0, 255)));
    }
    // The position may also be before the first byte or after the last.
    bytes->insert(pick(0, int(bytes->size())), noise);
    return EFault::Noise;
  }
  if ((u -= rates.duplicate) < 0) {
    bytes->append(whole);
    return EFault::Duplicate;
  }
  if ((u -= rates.delay) < 0) {
    *lateUs = limitUs + pick(1000, 10000);
    return EFault::Delay;
  }
  return EFault::None;
}
