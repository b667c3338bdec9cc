/*
 * Holds one table of address blocks and derives the default image, the held words and each page's
 * reset values from it. The table is built on first use and then shared unchanged. Since all three
 * answers come from the same blocks, a changed default or owner takes effect in a new image and in
 * a page's reset together.
 */
#include "document/ImageMap.h"

#include <algorithm>

namespace {

// The blocks do not overlap. If two did, the later one would set the word in the default image,
// and a page owning both would list it twice.
std::vector<SImageBlock> BuildMap() {
  // Event rows: even words, one block per page.
  const auto rows = [](int first, int last, int page) {
    // rows(10, 16, page) covers 10, 12, 14 and 16; the odd words between belong to no block and
    // stay 0 in the default image.
    return SImageBlock{.first = first, .last = last, .step = 2, .page = page};
  };
  return {
      rows(10, 16, kItemReader1),
      rows(18, 24, kItemReader2),
      rows(26, 32, kItemReader3),
      rows(34, 40, kItemReader4),
      rows(42, 56, kItemSensors),
      rows(58, 72, kItemEgress),
      {.first = 74, .last = 74, .held = true, .page = kItemLed},
      {.first = 75, .last = 75, .held = true},
      {.first = 76, .last = 76, .held = true, .page = kItemRandom},
      {.first = 77, .last = 77, .held = true},
      rows(78, 84, kItemForcedEntry),
      rows(86, 96, kItemEnvironment),
      {.first = 98, .last = 98, .held = true, .page = kItemDoorOpen},
      {.first = 99, .last = 99, .values = {0x2222}, .held = true, .page = kItemRelayTime},
      rows(100, 106, kItemDoorOpen),
      {.first = 108, .last = 109, .held = true},
      rows(110, 124, kItemTimeEvents),
      // Year 0, January, day 1, 00:00, Sunday, and the check sum of that.
      {.first = 126,
       .last = 157,
       .values = {0x0001, 0x0100, 0x0000, 0x02FD},
       .held = true,
       .page = kItemTimeSetup},
      {.first = 162, .last = 169, .values = {0x8100}, .held = true, .page = kItemAux},
      // The first random row is held like the settings before it; its
      // neighbours are not.
      {.first = 170, .last = 170, .held = true, .page = kItemRandom},
      rows(172, 176, kItemRandom),
      rows(178, 192, kItemDirectCommand),
      rows(194, 200, kItemAuxIDEventDefault),
      rows(202, 208, kItemAuxIDEvent1),
      rows(210, 216, kItemAuxIDEvent2),
      rows(218, 224, kItemAuxIDEvent3),
      rows(226, 232, kItemAuxIDEvent4),
      {.first = 234, .last = 241, .values = {0x8100}, .held = true, .page = kItemAuxIDEventTable},
  };
}

// The values repeat by position, not by address. In the block from 126 to 157 with four values,
// word 130 is position 4 and gets the first value again, which makes eight equal records. The list
// must never be empty, as its size is the divisor.
template <typename F> void ForEachWord(const SImageBlock &block, F f) {
  int n = 0;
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
  for (const SImageBlock &block : ImageMap())
    ForEachWord(block, [&image](int a, quint16 value) { image[size_t(a)] = value; });
  return image;
}

// The step test keeps the gaps of a stepped block from counting as held; with step 1 it always
// passes.
bool IsHeldWord(int address) {
  for (const SImageBlock &block : ImageMap()) {
    if (block.held && address >= block.first && address <= block.last &&
        (address - block.first) % block.step == 0)
      return true;
  }
  return false;
}

std::vector<SWordDefault> PageWords(int item) {
  std::vector<SWordDefault> words;
  // Blocks without a page carry kNoPage too, so without this exit a group item would collect words
  // such as 75 and 77.
  if (item == kNoPage)
    return words;
  for (const SImageBlock &block : ImageMap())
    if (block.page == item)
      ForEachWord(block, [&words](int a, quint16 value) { words.push_back({qint16(a), value}); });
  // A page may own several blocks, as kItemDoorOpen does with 98 and 100 to 106. Sorting keeps the
  // promised address order even if the blocks are rearranged.
  std::sort(words.begin(), words.end(),
            [](const SWordDefault &a, const SWordDefault &b) { return a.word < b.word; });
  return words;
}
