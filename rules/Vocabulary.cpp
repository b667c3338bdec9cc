#include "rules/Vocabulary.h"

#include "document/CCnfDoc.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QStringList>

namespace {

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
constexpr std::array<SCodeLabel, 24> kCodeOrder = {{
    {138, 0}, {132, 0}, {148, 0}, {139, 1}, {129, 1}, {133, 1}, {151, 1}, {136, 2},
    {130, 2}, {134, 2}, {149, 2}, {137, 3}, {131, 3}, {135, 3}, {150, 3}, {175, 0},
    {176, 1}, {177, 2}, {178, 3}, {179, 4}, {180, 5}, {181, 6}, {182, 7}, {194, kAnyCode},
}};

// Bit position and width of the selectors that take a field of the word itself.
struct SBitField {
  int shift;
  int width;
};

bool BitField(quint16 selector, SBitField &field) {
  switch (selector) {
  case 0:
  case 1:
  case 2:
  case 3: field = {2 * selector, 2}; return true;
  case 4: field = {8, 1}; return true;
  case 5: field = {9, 2}; return true;
  case 6: field = {12, 2}; return true;
  case 15: field = {8, 8}; return true;
  case 16:
  case 17:
  case 18:
  case 19: field = {selector - 16, 1}; return true;
  case 20:
  case 21:
  case 22:
  case 23: field = {4 * (selector - 20), 4}; return true;
  case 30: field = {15, 1}; return true;
  case 31: field = {8, 7}; return true;
  case 32: field = {5, 3}; return true;
  case 33: field = {0, 3}; return true;
  case 34: field = {3, 2}; return true;
  case 35: field = {4, 4}; return true;
  case 36: field = {0, 2}; return true;
  default:
    if (selector >= 7 && selector <= 14) {
      field = {2 * (14 - selector), 2};
      return true;
    }
    return false;
  }
}

// One byte of an entry's text: its first or last two characters read as hex.
int EntryByte(const CCnfDoc &doc, int address, bool high) {
  const QString text = doc.Entry(address);
  return CCnfDoc::ScanHex(high ? text.left(2) : text.mid(2, 2), nullptr, 2);
}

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
  if (byte == kAnyCode)
    return Str(194);
  if (selector == 44) {
    const QStringList days = StrList(170);
    return byte < days.size() ? days[byte] : QString();
  }
  if (selector == 45) {
    const QStringList months = StrList(198);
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
  SBitField field{0, 16};
  if (!BitField(selector, field))
    return QString::number(value);
  const int code = (value >> field.shift) & ((1 << field.width) - 1);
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
  const QStringList days = StrList(170);
  for (int i = 0; i < days.size() && i < 7; ++i)
    if (days[i] == text)
      return i;
  const QStringList months = StrList(198);
  for (int i = 0; i < months.size() && i < 12; ++i)
    if (months[i] == text)
      return i + 1;
  return 0;
}
