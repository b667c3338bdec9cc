/*
 * Turns the codes held in a document's words into the texts of cells, and such texts back into
 * codes. On the way out a selector picks bits of a word through a table, and the code found there
 * becomes a label, a flag text or a number; the date and time selectors read bytes from the
 * entries' texts instead. On the way back a text is compared with the labels in the language in
 * use, either within one set or across them all in a fixed order.
 */
#include "rules/Vocabulary.h"

#include "document/CCnfDoc.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"
#include "rules/BitFields.h"

#include <QStringList>

namespace {

// Position counts twice here: a set stands at the index of its enumerator and a label at the index
// of its code, because both are looked up by index. Code 2 of Relay1Condition is thus row 1, label
// 2, string 130.
const std::array<SLabelSet, 4> kSets = {{
    {ELabelSet::RelayAction,
     133,
     40400,
     {{{0, 138, 32782, 40401},
       {1, 139, 32783, 40402},
       {2, 136, 32784, 40403},
       {3, 137, 32785, 40404}}}},
    {ELabelSet::Relay1Condition,
     131,
     40410,
     {{{0, 132, 32774, 40411},
       {1, 129, 32775, 40412},
       {2, 130, 32776, 40413},
       {3, 131, 32777, 40414}}}},
    {ELabelSet::Relay2Condition,
     132,
     40420,
     {{{0, 132, 32778, 40421},
       {1, 133, 32779, 40422},
       {2, 134, 32780, 40423},
       {3, 135, 32781, 40424}}}},
    {ELabelSet::LedPattern,
     140,
     40430,
     {{{0, 148, 32786, 40431},
       {1, 151, 32787, 40432},
       {2, 149, 32790, 40433},
       {3, 150, 32788, 40434}}}},
}};

// The order in which LabelCode compares: where a translation gives two labels
// the same text, the earlier one wins.
struct SCodeLabel {
  int stringId;
  int code;
};
// The two-bit labels run by code across the sets, not set by set: 138, 132 and 148 give 0 before
// 139 gives 1. String 132 belongs to both relay conditions and needs one entry.
constexpr std::array<SCodeLabel, 24> kCodeOrder = {{
    {138, 0}, {132, 0}, {148, 0}, {139, 1}, {129, 1}, {133, 1}, {151, 1}, {136, 2},
    {130, 2}, {134, 2}, {149, 2}, {137, 3}, {131, 3}, {135, 3}, {150, 3}, {175, 0},
    {176, 1}, {177, 2}, {178, 3}, {179, 4}, {180, 5}, {181, 6}, {182, 7}, {IDS_ANY, kAnyCode},
}};

// The field that each selector takes from the word itself.
bool BitField(quint16 selector, SBitField &field) {
  // Indexed by selector, so an entry added or removed in the middle shifts the meaning of those
  // after it. The six empty entries keep 30 and up in place.
  static constexpr std::array<SBitField, 37> kSelectorFields{{
      Bits::kRelay1Action,
      Bits::kRelay2Action,
      Bits::kRelay3Action,
      Bits::kRelay4Action,
      Bits::kRegistration,
      Bits::kRelay1If,
      Bits::kRelay2If,
      // 7..14: LED 1 green, LED 1 red, ... LED 4 red.
      Bits::LedGreen(1),
      Bits::LedRed(1),
      Bits::LedGreen(2),
      Bits::LedRed(2),
      Bits::LedGreen(3),
      Bits::LedRed(3),
      Bits::LedGreen(4),
      Bits::LedRed(4),
      // 15: the random frequency; 16..19 its "Active" flags.
      Bits::kFrequency,
      Bits::RandomActive(1),
      Bits::RandomActive(2),
      Bits::RandomActive(3),
      Bits::RandomActive(4),
      // 20..23: the door times.
      Bits::DoorTime(1),
      Bits::DoorTime(2),
      Bits::DoorTime(3),
      Bits::DoorTime(4),
      // 24..29 take the whole word.
      {},
      {},
      {},
      {},
      {},
      {},
      // 30..36: the AUX words.
      Bits::kAuxInactive,
      Bits::kAuxAddress,
      Bits::kAuxFunction,
      Bits::kAuxFrequency,
      Bits::kAuxIDEvent,
      Bits::kTableEventCode,
      Bits::kTableIDEvent,
  }};
  // False leaves the field untouched and makes FieldText show the whole word as a number.
  if (selector >= kSelectorFields.size() || (selector >= 24 && selector <= 29))
    return false;
  field = kSelectorFields[selector];
  return true;
}

// One byte of an entry's text: its first or last two characters read as hex.
int EntryByte(const CCnfDoc &doc, int address, bool high) {
  const QString text = doc.Entry(address);
  return CCnfDoc::ScanHex(high ? text.left(2) : text.mid(2, 2), nullptr, 2);
}

// The six bytes lie in three successive entries from wordIndex on, high byte first; by selector
// their order is 43, 45, 42, 40, 41, 44.
QString DateTimeText(const CCnfDoc &doc, int wordIndex, quint16 selector) {
  int byte = 0;
  switch (selector) {
  case 40: byte = EntryByte(doc, wordIndex + 1, false); break;
  case 41: byte = EntryByte(doc, wordIndex + 2, true); break;
  case 42: byte = EntryByte(doc, wordIndex + 1, true); break;
  case 43: byte = EntryByte(doc, wordIndex, true); break;
  case 44: byte = EntryByte(doc, wordIndex + 2, false); break;
  default: byte = EntryByte(doc, wordIndex, false); break;
  }
  // The wildcard, hex A5, is tested before the lists: as a weekday or month it would otherwise
  // give an empty text, elsewhere the number 165.
  if (byte == kAnyCode)
    return Str(IDS_ANY);
  if (selector == 44) {
    const QStringList days = StrList(IDS_WEEKDAYS);
    return byte < days.size() ? days[byte] : QString();
  }
  // Months count from 1 and weekdays from 0, so byte 1 is the first month but the second weekday.
  // Month 0 gives an empty text.
  if (selector == 45) {
    const QStringList months = StrList(IDS_MONTHS);
    return byte >= 1 && byte <= months.size() ? months[byte - 1] : QString();
  }
  return QString::number(byte);
}

} // namespace

const SLabelSet &LabelSet(ELabelSet set) { return kSets[size_t(set)]; }

QString LabelText(ELabelSet set, int code) {
  if (code < 0 || code > 3)
    return {};
  return Str(LabelSet(set).labels[size_t(code)].stringId);
}

// Where two labels of the set share a text, the lower code wins, since the labels stand in code
// order.
int LabelIndex(ELabelSet set, const QString &text) {
  for (const SLabel &label : LabelSet(set).labels)
    if (Str(label.stringId) == text)
      return label.code;
  return -1;
}

QString FieldText(const CCnfDoc &doc, qint16 wordIndex, quint16 selector) {
  if (selector >= 40 && selector <= 45)
    return DateTimeText(doc, wordIndex, selector);
  const quint16 value = doc.Value(wordIndex);
  SBitField field;
  if (!BitField(selector, field))
    return QString::number(value);
  // The tests below run upwards and lean on the returns before them: up to 14 means 7 to 14 only
  // because 0 to 6 have left. Selector 8, the red of LED 1, gives a pattern label; selector 15
  // falls through to a number.
  const int code = field.Get(value);
  if (selector <= 3)
    return LabelText(ELabelSet::RelayAction, code);
  if (selector == 4)
    return QLatin1StringView(code ? kTrueText : kFalseText);
  if (selector == 5)
    return LabelText(ELabelSet::Relay1Condition, code);
  if (selector == 6)
    return LabelText(ELabelSet::Relay2Condition, code);
  if (selector <= 14)
    return LabelText(ELabelSet::LedPattern, code);
  return QString::number(code);
}

QString FieldText(qint16 wordIndex, quint16 selector) {
  const CCnfDoc *doc = AppDoc();
  return doc ? FieldText(*doc, wordIndex, selector) : QString();
}

int LabelCode(const QString &text) {
  for (const SCodeLabel &label : kCodeOrder)
    if (Str(label.stringId) == text)
      return label.code;
  // Weekdays and months come after the fixed labels, so a label with the same text wins. The third
  // weekday gives 2, the third month 3. A result of 0 can be a real code as well as no match.
  const QStringList days = StrList(IDS_WEEKDAYS);
  for (int i = 0; i < days.size() && i < 7; ++i)
    if (days[i] == text)
      return i;
  const QStringList months = StrList(IDS_MONTHS);
  for (int i = 0; i < months.size() && i < 12; ++i)
    if (months[i] == text)
      return i + 1;
  return 0;
}
