#pragma once

#include <QtGlobal>
#include <array>
#include <vector>

// The configuration image: the words a transfer carries, the value of each
// word in a new configuration (which is also what a page's reset writes), and
// which words the terminal takes with all sixteen bits as held. The document,
// the transfer and every page's reset read this one map; which words a page
// owns follows from its fields.

// The words a read or write carries, in address order.
inline constexpr int kTransferFirst = 10;
inline constexpr int kTransferLast = 241;
inline constexpr int kTransferCount = kTransferLast - kTransferFirst + 1; // 232

// Words first, first + step, ... last. A block repeats its values in turn, so
// the time setup records are one block of four values.
struct SImageBlock {
  int first = 0;
  int last = 0;
  int step = 1;
  std::vector<quint16> values{0};
  bool held = false; // sent with all 16 bits as held
};

const std::vector<SImageBlock> &ImageMap();

// What New produces: the values of every block, 0 elsewhere.
std::array<quint16, 256> DefaultImage();

// True for the words that a write sends as held rather than with bit 15 set
// and bit 14 cleared.
bool IsHeldWord(int address);

struct SWordDefault {
  qint16 word;
  quint16 value;
};
