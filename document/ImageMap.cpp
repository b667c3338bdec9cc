/*
 * Keeps one table of word blocks and answers two questions from it: which value each word has in a
 * new image, and which words are held. The table is built on the first call and stays for the
 * program's run, so references to it remain valid.
 */
#include "document/ImageMap.h"

#include <algorithm>

namespace {

std::vector<SImageBlock> BuildMap() {
  // Event rows: even words.
  const auto rows = [](int first, int last) {
    // rows(10, 16) covers 10, 12, 14 and 16; the odd words between belong to no block, so they
    // default to 0 and are not held.
    return SImageBlock{.first = first, .last = last, .step = 2};
  };
  return {
      rows(10, 16),
      rows(18, 24),
      rows(26, 32),
      rows(34, 40),
      rows(42, 56),
      rows(58, 72),
      {.first = 74, .last = 74, .held = true},
      {.first = 75, .last = 75, .held = true},
      {.first = 76, .last = 76, .held = true},
      {.first = 77, .last = 77, .held = true},
      rows(78, 84),
      rows(86, 96),
      {.first = 98, .last = 98, .held = true},
      {.first = 99, .last = 99, .values = {0x2222}, .held = true},
      rows(100, 106),
      {.first = 108, .last = 109, .held = true},
      rows(110, 124),
      // Year 0, January, day 1, 00:00, Sunday, and the check sum of that.
      {.first = 126, .last = 157, .values = {0x0001, 0x0100, 0x0000, 0x02FD}, .held = true},
      {.first = 162, .last = 169, .values = {0x8100}, .held = true},
      // The first random row is held like the settings before it; its
      // neighbours are not.
      {.first = 170, .last = 170, .held = true},
      rows(172, 176),
      rows(178, 192),
      rows(194, 200),
      rows(202, 208),
      rows(210, 216),
      rows(218, 224),
      rows(226, 232),
      {.first = 234, .last = 241, .values = {0x8100}, .held = true},
  };
}

template <typename F> void ForEachWord(const SImageBlock &block, F f) {
  int n = 0;
  // The values repeat by position: in the block from 126, word 130 has n = 4 and gets the first
  // value again. `values` must not be empty, or the remainder would divide by zero.
  for (int a = block.first; a <= block.last; a += block.step, ++n)
    f(a, block.values[size_t(n) % block.values.size()]);
}

} // namespace

const std::vector<SImageBlock> &ImageMap() {
  static const std::vector<SImageBlock> map = BuildMap();
  return map;
}

std::array<quint16, 256> DefaultImage() {
  std::array<quint16, 256> image{};
  // No two blocks share a word, so their order does not affect the result.
  for (const SImageBlock &block : ImageMap())
    ForEachWord(block, [&image](int a, quint16 value) { image[size_t(a)] = value; });
  return image;
}

bool IsHeldWord(int address) {
  for (const SImageBlock &block : ImageMap()) {
    if (block.held && address >= block.first && address <= block.last &&
        (address - block.first) % block.step == 0)
      return true;
  }
  return false;
}
