#pragma once

#include "document/ImageMap.h"
#include "rules/PageFields.h"

#include <optional>
#include <vector>

// Every page of the editor as data: its navigation tree item, its form and
// title, and its table of rows and fields. The tree, the page factory, the
// page widgets, the command line and the tests all read this one list.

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

// Which words one edit rewrites.
enum class EStoreRule {
  Word,    // the edited field's word, from every field in it
  Record,  // every word of the edited field's row, with the row's check sum
  AllRows, // every row of the page, in row order
};

struct SPageDef {
  int item = kNoPage;         // the tree item's data
  const char *key = "";       // stable short name: picture files, test rows
  const char *className = ""; // the page's class as the configuration names it
  int level = 1;              // depth in the navigation tree
  int titleId = 0;            // page title, also the tree item's text
  int image = 0;              // tree image
  int templateId = 0;
  int titleLabelId = 1070; // the form's hidden title caption
  int width = 0;           // form size
  int height = 0;
  EStoreRule storeRule = EStoreRule::Word;
  std::vector<SPageRow> rows = {}; // in screen order
  // Texts, frames and lamps, drawn after the fields and event rows in this
  // order; frames and group boxes go behind everything drawn before them.
  std::vector<SDecoration> decorations = {};
  // Heads and columns of pages whose rows are event rows.
  std::optional<SEventLayout> eventLayout = {};
};

// The tree in display order: the pages and the two group items.
const std::vector<SPageDef> &PageList();

// The page of a navigation item, or nullptr for a group item or any other.
const SPageDef *PageDef(int item);

// Every page item, in item order.
const std::vector<int> &PageItems();

// The field with control id `id` on a page, or nullptr; with its row.
const SPageField *FindField(const SPageDef &page, int id, const SPageRow **row = nullptr);
// The further view with control id `id` on a page, or nullptr; with its field.
const SFieldView *FindView(const SPageDef &page, int id, const SPageField **field = nullptr);

// The words the page's fields and check sums occupy, with their values in a
// new configuration, in address order: exactly what the page's reset writes.
std::vector<SWordDefault> PageWords(const SPageDef &page);

// The door open too long page's times.
inline constexpr qint16 kDoorTimesWord = 98;
inline constexpr int kDoorTimeMax = 15;
