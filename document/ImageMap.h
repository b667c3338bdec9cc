#pragma once

#include <QtGlobal>
#include <array>
#include <vector>

// Which page owns which words of the configuration image, the value of each
// word in a new configuration (which is also what a page's reset writes), and
// which words the terminal takes with all sixteen bits as held. The document,
// the transfer and every page's reset read this one map.

// Navigation items: the number each page's tree item carries.
enum EPageItem : int {
  kItemReader1 = 0,
  kItemReader2 = 1,
  kItemReader3 = 2,
  kItemReader4 = 3,
  kItemSensors = 4,
  kItemEgress = 5,
  kItemLed = 6,
  kItemRandom = 7,
  kItemForcedEntry = 8,
  kItemEnvironment = 9,
  kItemDoorOpen = 10,
  kItemAux = 11,
  kItemTimeEvents = 12,
  kItemTimeSetup = 13,
  kItemRelayTime = 14,
  kItemDirectCommand = 15,
  kItemAuxIDEvent1 = 16,
  kItemAuxIDEvent2 = 17,
  kItemAuxIDEvent3 = 18,
  kItemAuxIDEvent4 = 19,
  kItemAuxIDEventTable = 20,
  kItemAuxIDEventDefault = 21,
  // Group items of the tree, and the words no page owns.
  kNoPage = 255,
};

// Words first, first + step, ... last. A block repeats its values in turn, so
// the time setup records are one block of four values.
struct SImageBlock {
  int first = 0;
  int last = 0;
  int step = 1;
  std::vector<quint16> values{0};
  bool held = false; // sent with all 16 bits as held
  int page = kNoPage;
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
// The words that page `item` owns with their default values, in address order:
// exactly what the page's reset writes.
std::vector<SWordDefault> PageWords(int item);
