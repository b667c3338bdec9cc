/*
 * Translates between the bit fields of a configuration's words and the texts a page shows for
 * them. Reading takes a field's bits out of its word and renders them by the field's kind. Storing
 * goes the other way: StoreField asks StoreWords which words an edit touches, and ComposeWord
 * rebuilds each of them from the page's texts. No state is kept between calls, so the caller's
 * FieldTexts must be up to date before a store. The last two functions check typed numbers instead
 * of converting fields.
 */
#include "rules/PageCodec.h"

#include "document/CCnfDoc.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <algorithm>

namespace {

constexpr int kFirstFunctionId = 175;
constexpr int kFirstEventCodeId = 235;
constexpr int kLastEventCode = 14;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The decimal number at the start of a text, after blanks; -1 when there is
// none. Digits past the range of any field stop growing it.
int LeadingNumber(const QString &text, int maxDigits = 10) {
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  qint64 number = -1;
  for (int digits = 0; i < text.size() && digits < maxDigits && text[i] >= u'0' && text[i] <= u'9';
       ++i, ++digits)
    number =
        std::min<qint64>(std::max<qint64>(number, 0) * 10 + (text[i].unicode() - u'0'), 1 << 30);
  return int(number);
}

// Folds "no number" into 0, so callers cannot tell an empty text from "0".
int Decimal(const QString &text) { return std::max(0, LeadingNumber(text)); }

int Hex(const QString &text) { return CCnfDoc::ScanHex(text.trimmed()); }

bool IsAny(const QString &text) { return text == Str(IDS_ANY); }

QString NameAt(int listId, int index) {
  const QStringList names = StrList(listId);
  return index >= 0 && index < names.size() ? names[index] : QString();
}

// The scale ends at 255, not 256: 255 gives "100.0%" and 128 gives "50.2%".
QString Percent(int frequency) { return QString::asprintf("%3.1f%%", frequency * 100.0 / 255); }

// EditorValue is the reverse direction, so a change to one editor's case here needs the matching
// change there.
QString EditorText(EFieldEditor editor, int value) {
  switch (editor) {
  // The word holds an exponent, not seconds: 3 shows as "8".
  case EFieldEditor::RelayTime: return QString::number(1 << value);
  case EFieldEditor::Year:
  case EFieldEditor::Day:
  case EFieldEditor::Hour:
  case EFieldEditor::Minute: return value == kAnyCode ? Str(IDS_ANY) : QString::number(value);
  case EFieldEditor::DayOfWeek:
    return value == kAnyCode ? Str(IDS_ANY) : value < 7 ? NameAt(IDS_WEEKDAYS, value) : QString();
  case EFieldEditor::Month:
    // Months are stored from 1 but the name list is indexed from 0. A code outside 1 to 12 gives a
    // null text.
    return value == kAnyCode           ? Str(IDS_ANY)
           : value >= 1 && value <= 12 ? NameAt(IDS_MONTHS, value - 1)
                                       : QString();
  case EFieldEditor::AuxAddress:
  case EFieldEditor::AuxFrequency: return QString::asprintf("%02X", value);
  case EFieldEditor::AuxFunction: return Str(kFirstFunctionId + value);
  // No menu offers 15; it shows as its number and is stored back as such.
  case EFieldEditor::AuxEventCode:
    // Relies on the event code strings having consecutive ids in code order, as the function names
    // above do.
    return value <= kLastEventCode ? Str(kFirstEventCodeId + value) : QString::number(value);
  case EFieldEditor::AuxIDEvent: return QString::number(value + 1);
  }
  return {};
}

int EditorValue(EFieldEditor editor, const QString &text) {
  switch (editor) {
  case EFieldEditor::RelayTime: {
    // The largest exponent whose time is not above the text's seconds.
    int seconds = Decimal(text);
    int exponent = 0;
    // Each halving drops the remainder, so "100" runs 50, 25, 12, 6, 3, 1 and gives exponent 6,
    // which shows as "64". A text without a number gives 0, shown as "1".
    while (seconds > 1) {
      seconds /= 2;
      ++exponent;
    }
    return exponent;
  }
  case EFieldEditor::Year:
  case EFieldEditor::Day:
  case EFieldEditor::Hour:
  // Only the low eight bits are kept, so "300" would become 44.
  case EFieldEditor::Minute: return IsAny(text) ? kAnyCode : Decimal(text) & 0xFF;
  case EFieldEditor::DayOfWeek:
  case EFieldEditor::Month: return IsAny(text) ? kAnyCode : LabelCode(text);
  case EFieldEditor::AuxAddress:
  case EFieldEditor::AuxFrequency: return Hex(text);
  case EFieldEditor::AuxFunction: return LabelCode(text);
  // At most two digits are read, so digits that follow directly cannot enlarge the code.
  case EFieldEditor::AuxEventCode: return std::max(0, LeadingNumber(text, 2));
  case EFieldEditor::AuxIDEvent: return Decimal(text) - 1;
  }
  return 0;
}

QString ValueText(const SPageField &field, int value) {
  switch (field.kind) {
  case EFieldKind::Label: return LabelText(field.labels, value);
  case EFieldKind::Editor: return EditorText(field.editor, value);
  case EFieldKind::Check:
    // The comparison acts as an exclusive or: with checkedWhenClear set, a value of 0 shows as
    // checked. FieldTextValue undoes it the same way.
    return QLatin1StringView((value != 0) != field.checkedWhenClear ? kTrueText : kFalseText);
  case EFieldKind::Number: return QString::number(value);
  }
  return {};
}

// Fields often share a word, so a word already listed is not added again. A negative checkSumWord
// means the row has none.
void AddRowWords(const SPageRow &row, std::vector<qint16> &words) {
  for (const SPageField &field : row.fields)
    if (std::find(words.begin(), words.end(), field.word) == words.end())
      words.push_back(field.word);
  if (row.checkSumWord >= 0)
    words.push_back(row.checkSumWord);
}

} // namespace

QString FieldValueText(const CCnfDoc &doc, const SPageField &field) {
  return ValueText(field, field.bits.Get(doc.Value(field.word)));
}

QString ViewText(const SPageField &field, const SFieldView &view, const QString &text) {
  switch (view.kind) {
  case EFieldView::Own: return text;
  case EFieldView::Slider: return QString::number(FieldTextValue(field, text));
  case EFieldView::Percent: return Percent(std::clamp(Decimal(text), 0, 255));
  }
  return {};
}

FieldTexts LoadFieldTexts(const CCnfDoc &doc, const SPageDef &page) {
  FieldTexts texts;
  for (const SPageRow &row : page.rows)
    for (const SPageField &field : row.fields)
      texts.insert(field.id, FieldValueText(doc, field));
  return texts;
}

// For a Number field, a text without a number counts as 0 before clamping, so it ends up as min
// when min is above 0.
int FieldTextValue(const SPageField &field, const QString &text) {
  switch (field.kind) {
  case EFieldKind::Label: return LabelCode(text);
  case EFieldKind::Editor: return EditorValue(field.editor, text);
  case EFieldKind::Check: return (text == QLatin1StringView(kTrueText)) != field.checkedWhenClear;
  case EFieldKind::Number: return std::clamp(Decimal(text), field.min, field.max);
  }
  return 0;
}

// An unknown id gives an empty list, which makes StoreField write nothing.
std::vector<qint16> StoreWords(const SPageDef &page, int id) {
  std::vector<qint16> words;
  const SPageRow *row = nullptr;
  const SPageField *field = FindField(page, id, &row);
  if (!field)
    return words;
  switch (page.storeRule) {
  case EStoreRule::Word: words.push_back(field->word); break;
  case EStoreRule::Record: AddRowWords(*row, words); break;
  case EStoreRule::AllRows:
    for (const SPageRow &each : page.rows)
      AddRowWords(each, words);
    break;
  }
  return words;
}

// Builds the word from the texts alone, without its old value. The texts must therefore cover each
// field sharing the word, and bits that no field of the page holds become 0.
quint16 ComposeWord(const SPageDef &page, qint16 word, const FieldTexts &texts) {
  for (const SPageRow &row : page.rows) {
    if (row.checkSumWord != word)
      continue;
    // The sum runs over field values, not packed words, and wraps at 256. Its complement fills the
    // low byte: values 10, 20 and 30 sum to 0x3C and give 0x3CC3.
    int sum = 0;
    for (const SPageField &field : row.fields)
      sum += FieldTextValue(field, texts.value(field.id)) & 0xFF;
    const int s = sum & 0xFF;
    return quint16(s << 8 | (s ^ 0xFF));
  }
  quint16 value = 0;
  for (const SPageRow &row : page.rows)
    for (const SPageField &field : row.fields)
      if (field.word == word)
        value |= field.bits.Put(FieldTextValue(field, texts.value(field.id)));
  return value;
}

void StoreField(CCnfDoc &doc, const SPageDef &page, int id, const FieldTexts &texts) {
  for (qint16 word : StoreWords(page, id))
    doc.SetValue(word, ComposeWord(page, word, texts));
}

QStringList FieldChoices(const SPageField &field) {
  QStringList choices;
  switch (field.kind) {
  case EFieldKind::Label:
    for (int code = 0; code < 4; ++code)
      choices << LabelText(field.labels, code);
    break;
  case EFieldKind::Editor: choices = EditorChoices(field.editor); break;
  case EFieldKind::Check:
    choices << QLatin1StringView(kTrueText) << QLatin1StringView(kFalseText);
    break;
  case EFieldKind::Number:
    for (int v = field.min; v <= field.max; ++v)
      choices << QString::number(v);
    break;
  }
  return choices;
}

// With a max of 60, "75" returns 60 and sets `replaced`, while "7x" returns 7 and clears it.
// `replaced` must not be null, as it is written on each call.
int ClampEntry(const SPageField &field, const QString &text, bool *replaced) {
  const int number = LeadingNumber(text);
  int value = number;
  if (number < 0)
    value = 0;
  else if (number > field.max)
    value = field.max;
  *replaced = number < 0 || number > field.max;
  return value;
}

// Stricter than LeadingNumber: apart from blanks around it, the entire text must be one integer.
// Unless the entry is empty, `value` is written only when the result is Ok.
EIntEntry ReadIntEntry(const QString &entry, int min, int max, int *value) {
  // Only the first 31 characters of a field are read.
  const QString text = entry.left(31);
  // An empty entry stands for 0, but one of blanks alone goes on and is refused for lack of
  // digits.
  if (text.isEmpty()) {
    *value = 0;
    return min <= 0 && 0 <= max ? EIntEntry::Ok : EIntEntry::OutOfRange;
  }
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  bool negative = false;
  bool signed_ = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    signed_ = true;
    ++i;
  }
  const qsizetype digitsStart = i;
  qint64 number = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    // Past ten digits the value is out of any int range; stop growing it.
    if (number < qint64(1) << 40)
      number = number * 10 + (text[i].unicode() - u'0');
    ++i;
  }
  const qsizetype digits = i - digitsStart;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  // Stopping short of the end means something follows the number, as in "12 3" or "5x".
  if (digits == 0 || i != text.size())
    return EIntEntry::NotInteger;
  // A zero is accepted only without a sign: "0" passes, "-0" and "+0" do not.
  if (number == 0 && signed_)
    return EIntEntry::NotInteger;
  if (negative)
    number = -number;
  // Compared in 64 bits, before the cast to int could cut the number down to one that seems in
  // range.
  if (number < min || number > max)
    return EIntEntry::OutOfRange;
  *value = int(number);
  return EIntEntry::Ok;
}
