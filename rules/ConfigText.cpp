#include "rules/ConfigText.h"

#include "document/CCnfDoc.h"
#include "resources/Strings.h"
#include "rules/OfferedText.h"
#include "rules/PageNames.h"
#include "rules/RulesStringIds.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

const QByteArray kMagic = "tcx4611-config";

using WordMask = std::bitset<256>;

void Load(CCnfDoc &doc, const ConfigWords &words) {
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    doc.SetValue(a, words[size_t(a)]);
}

void AppendQuoted(QString &out, const QString &text) {
  out += u'"';
  for (QChar c : text) {
    switch (c.unicode()) {
    case u'"': out += QLatin1StringView("\\\""); break;
    case u'\\': out += QLatin1StringView("\\\\"); break;
    case u'\n': out += QLatin1StringView("\\n"); break;
    case u'\t': out += QLatin1StringView("\\t"); break;
    default: out += c;
    }
  }
  out += u'"';
}

QByteArray FieldLine(const SNamedField &field, const QString &text) {
  QString line = QStringLiteral("field ");
  // The line break is chosen by the address of the part, not by its content, so a text equal to a
  // page or row name still ends the line only once.
  for (const QString *part : {&field.page, &field.row, &field.field, &text}) {
    AppendQuoted(line, *part);
    line += part == &text ? u'\n' : u' ';
  }
  return line.toUtf8();
}

// Word() reads the value back only if FormatWord gives exactly four hex digits.
QByteArray WordLine(int address, quint16 value) {
  return "word " + QByteArray::number(address) + ' ' + CCnfDoc::FormatWord(value).toLatin1() + '\n';
}

// One token of a line: a bare word or a quoted text.
struct SToken {
  bool quoted = false;
  QString text;
};

// Splits a line into tokens separated by blanks; false with `reason` set on a
// malformed quoted text.
bool Tokenize(const QString &line, QList<SToken> &tokens, QString *reason) {
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    if (line[i] == u' ' || line[i] == u'\t') {
      ++i;
      continue;
    }
    SToken token;
    if (line[i] == u'"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < n && !closed) {
        // Plain runs in one piece; escapes and the closing quote one by one.
        qsizetype run = i;
        while (run < n && line[run] != u'"' && line[run] != u'\\' && line[run].unicode() >= 0x20)
          ++run;
        token.text += QStringView(line).sliced(i, run - i);
        i = run;
        if (i >= n)
          break;
        const QChar c = line[i++];
        if (c == u'"') {
          closed = true;
        } else if (c == u'\\') {
          const QChar e = i < n ? line[i++] : QChar();
          switch (e.unicode()) {
          case u'"': token.text += u'"'; break;
          case u'\\': token.text += u'\\'; break;
          case u'n': token.text += u'\n'; break;
          case u't': token.text += u'\t'; break;
          default: *reason = Str(IDS_BAD_QUOTED_TEXT); return false;
          }
        } else {
          *reason = Str(IDS_BAD_QUOTED_TEXT);
          return false;
        }
      }
      if (!closed) {
        *reason = Str(IDS_BAD_QUOTED_TEXT);
        return false;
      }
      if (i < n && line[i] != u' ' && line[i] != u'\t') {
        *reason = Str(IDS_BAD_QUOTED_TEXT);
        return false;
      }
    } else {
      const qsizetype start = i;
      while (i < n && line[i] != u' ' && line[i] != u'\t')
        ++i;
      token.text = line.sliced(start, i - start);
    }
    tokens << token;
  }
  return true;
}

// A quoted word is never a keyword, and an index past the last token is simply no match.
bool IsBare(const QList<SToken> &tokens, int index, const char *word) {
  return index < tokens.size() && !tokens[index].quoted &&
         tokens[index].text == QLatin1StringView(word);
}

struct SParsed {
  QStringList texts;          // per field, in NamedFields order
  std::vector<int> fieldLine; // where each field was given, 0 when not
  // An entry of `words` counts only where its bit in `given` is set; `wordLine` holds the line
  // that gave it, or 0.
  ConfigWords words{};
  WordMask given;
  std::array<int, 256> wordLine{};
};

// Also the key of CParser's index, so Field must build its title in the very same form. The
// three-argument arg() fills all places at once, so a "%1" within a name stays as written.
QString FieldTitle(const SNamedField &f) {
  return QStringLiteral("\"%1\" \"%2\" \"%3\"").arg(f.page, f.row, f.field);
}

class CParser {
public:
  explicit CParser(SParsed &out) : m_out(out) {
    const std::vector<SNamedField> &fields = NamedFields();
    for (size_t i = 0; i < fields.size(); ++i)
      m_index.insert(FieldTitle(fields[i]), int(i));
    m_out.texts = QStringList(qsizetype(fields.size()), QString());
    m_out.fieldLine.assign(fields.size(), 0);
  }

  bool Parse(const QByteArray &text, SConfigTextError *error) {
    // Line by line, so that a byte that is not UTF-8 is reported on its line.
    QStringList lines;
    for (const QByteArray &bytes : text.split('\n')) {
      QStringDecoder decode(QStringDecoder::Utf8);
      lines << decode(bytes);
      if (decode.hasError())
        return Fail(error, int(lines.size()), Str(IDS_NOT_UTF8));
    }
    enum { Header, Body, Done } state = Header;
    for (int i = 0; i < lines.size(); ++i) {
      QString line = lines[i];
      if (line.endsWith(u'\r'))
        line.chop(1);
      const int number = i + 1;
      if (line.trimmed().isEmpty() || line.startsWith(u'#'))
        continue;
      QList<SToken> tokens;
      QString reason;
      if (!Tokenize(line, tokens, &reason))
        return Fail(error, number, reason);
      if (state == Done)
        return Fail(error, number, Str(IDS_TEXT_AFTER_END));
      if (state == Header) {
        if (!IsBare(tokens, 0, kMagic.constData()) || tokens.size() != 2 || tokens[1].quoted)
          return Fail(error, number, Str(IDS_NOT_CONFIG_TEXT).arg(QLatin1StringView(kMagic)));
        if (tokens[1].text != QString::number(kConfigTextVersion))
          return Fail(error, number,
                      Str(IDS_UNSUPPORTED_VERSION).arg(tokens[1].text).arg(kConfigTextVersion));
        state = Body;
      } else if (IsBare(tokens, 0, "end") && tokens.size() == 1) {
        state = Done;
      } else if (IsBare(tokens, 0, "field")) {
        if (!Field(tokens, number, &reason))
          return Fail(error, number, reason);
      } else if (IsBare(tokens, 0, "word")) {
        if (!Word(tokens, number, &reason))
          return Fail(error, number, reason);
      } else {
        return Fail(error, number, Str(IDS_UNKNOWN_LINE));
      }
    }
    if (state == Header)
      return Fail(error, 0, Str(IDS_NOT_CONFIG_TEXT).arg(QLatin1StringView(kMagic)));
    if (state != Done)
      return Fail(error, 0, Str(IDS_NO_END_LINE));
    return Complete(error);
  }

private:
  static bool Fail(SConfigTextError *error, int line, const QString &reason) {
    if (error)
      *error = {.line = line, .reason = reason};
    return false;
  }

  bool Field(const QList<SToken> &tokens, int line, QString *reason) {
    if (tokens.size() != 5 || !tokens[1].quoted || !tokens[2].quoted || !tokens[3].quoted ||
        !tokens[4].quoted) {
      *reason = Str(IDS_UNKNOWN_LINE);
      return false;
    }
    const QString title =
        QStringLiteral("\"%1\" \"%2\" \"%3\"").arg(tokens[1].text, tokens[2].text, tokens[3].text);
    const auto found = m_index.constFind(title);
    if (found == m_index.constEnd()) {
      *reason = Str(IDS_UNKNOWN_FIELD).arg(title);
      return false;
    }
    int &seen = m_out.fieldLine[size_t(*found)];
    if (seen) {
      *reason = Str(IDS_GIVEN_TWICE).arg(QStringLiteral("field ") + title).arg(seen);
      return false;
    }
    seen = line;
    m_out.texts[*found] = tokens[4].text;
    return true;
  }

  bool Word(const QList<SToken> &tokens, int line, QString *reason) {
    if (tokens.size() != 3 || tokens[1].quoted || tokens[2].quoted) {
      *reason = Str(IDS_UNKNOWN_LINE);
      return false;
    }
    const std::optional<int> address = Address(tokens[1].text);
    if (!address) {
      *reason = Str(IDS_NOT_AN_ADDRESS).arg(tokens[1].text);
      return false;
    }
    const QString &hex = tokens[2].text;
    const bool ok =
        hex.size() == 4 && std::all_of(hex.begin(), hex.end(), [](QChar c) {
          return (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
        });
    const quint16 value = CCnfDoc::ScanHex(hex);
    if (!ok) {
      *reason = Str(IDS_NOT_A_WORD).arg(tokens[2].text);
      return false;
    }
    int &seen = m_out.wordLine[size_t(*address)];
    if (seen) {
      *reason = Str(IDS_GIVEN_TWICE).arg(QStringLiteral("word %1").arg(*address)).arg(seen);
      return false;
    }
    seen = line;
    m_out.words[size_t(*address)] = value;
    m_out.given.set(size_t(*address));
    return true;
  }

  // Reads a decimal address from 0 to 255 with one spelling each: "42" gives 4 * 10 + 2 = 42,
  // while "042", "+42" and "256" are refused. At most three digits are taken, so the sum cannot
  // overflow.
  static std::optional<int> Address(const QString &text) {
    if (text.isEmpty() || text.size() > 3)
      return std::nullopt;
    int value = 0;
    for (QChar c : text) {
      if (c < u'0' || c > u'9')
        return std::nullopt;
      value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 255 || (text.size() > 1 && text[0] == u'0'))
      return std::nullopt;
    return value;
  }

  bool Complete(SConfigTextError *error) const {
    const std::vector<SNamedField> &fields = NamedFields();
    for (size_t i = 0; i < fields.size(); ++i)
      if (!m_out.fieldLine[i])
        return Fail(error, 0,
                    Str(IDS_MISSING).arg(QStringLiteral("field ") + FieldTitle(fields[i])));
    const WordMask &shown = ShownWords();
    for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
      if (!shown[size_t(a)] && !m_out.given[size_t(a)])
        return Fail(error, 0, Str(IDS_MISSING).arg(QStringLiteral("word %1").arg(a)));
    return true;
  }

  SParsed &m_out;
  QHash<QString, int> m_index;
};

QString WordItem(int address, quint16 value) {
  return QString::fromLatin1(WordLine(address, value).trimmed());
}

QString FieldItem(const SNamedField &field, const QString &text) {
  return QString::fromUtf8(FieldLine(field, text).trimmed());
}

SConfigTextError Disagreement(int line, const QString &item, int otherLine,
                              const QString &otherItem) {
  return {.line = line, .reason = Str(IDS_LINES_DISAGREE).arg(item).arg(otherLine).arg(otherItem)};
}

using StoredBy = std::array<int, CCnfDoc::kEntryCount>;

// Whether the field of `doc` holds `text`: it shows it, or the text is one
// the field offers for the value it holds (an hour offered as "00" shows as
// "0"), so that storing it again would not change the field's word.
// What a field line's text stands for: the offered text it spells ("07" for
// "7", any letter case), a null text for none; `same` tells whether that is
// the text of the value `doc` holds, so that storing it changes nothing.
QString SpelledText(const CCnfDoc &doc, const SNamedField &field, const QString &typed,
                    bool *same) {
  const QStringList choices = NamedFieldChoices(field);
  const QString text = OfferedText(choices, typed);
  *same = !text.isNull() && text == OfferedText(choices, NamedFieldText(doc, field));
  return text;
}

bool Holds(const CCnfDoc &doc, const SNamedField &field, const QString &typed) {
  if (NamedFieldText(doc, field) == typed)
    return true;
  bool same = false;
  const QString text = SpelledText(doc, field, typed, &same);
  if (text.isNull() || same)
    return same;
  CCnfDoc again;
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    again.SetValue(a, doc.Value(a));
  const int word = NamedFieldWord(field);
  return SetNamedField(again, field, text) && again.Value(word) == doc.Value(word);
}

// What reading a text does: a new configuration, the words the text gives,
// then each field whose text differs set by its page's store rule, in page
// order; a text the field does not take is skipped. `storedBy` gets, per
// word, the field whose store last wrote it, or -1.
void Rebuild(CCnfDoc &doc, const QStringList &texts, const ConfigWords &words,
             const WordMask &given, StoredBy &storedBy) {
  const ConfigWords defaults = CCnfDoc::DefaultImage();
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    doc.SetValue(a, given[size_t(a)] ? words[size_t(a)] : defaults[size_t(a)]);
  storedBy.fill(-1);
  const std::vector<SNamedField> &fields = NamedFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const QString &typed = texts[qsizetype(i)];
    if (NamedFieldText(doc, fields[i]) == typed)
      continue;
    bool same = false;
    const QString offered = SpelledText(doc, fields[i], typed, &same);
    if (same)
      continue;
    const ConfigWords before = CConfigFile::Words(doc);
    SetNamedField(doc, fields[i], offered.isNull() ? typed : offered);
    for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
      if (doc.Value(a) != before[size_t(a)])
        storedBy[size_t(a)] = int(i);
  }
}

// A field whose own word a word line gives must show the field's text from
// that word: otherwise the two lines fight and the store rule would overwrite
// the word with a value that neither line says.
std::optional<SConfigTextError> Contradiction(const SParsed &parsed) {
  CCnfDoc doc;
  const ConfigWords defaults = CCnfDoc::DefaultImage();
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    doc.SetValue(a, parsed.given[size_t(a)] ? parsed.words[size_t(a)] : defaults[size_t(a)]);
  const std::vector<SNamedField> &fields = NamedFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const int word = NamedFieldWord(fields[i]);
    if (parsed.given[size_t(word)] && !Holds(doc, fields[i], parsed.texts[qsizetype(i)]))
      return Disagreement(parsed.fieldLine[i], FieldItem(fields[i], parsed.texts[qsizetype(i)]),
                          parsed.wordLine[size_t(word)],
                          WordItem(word, parsed.words[size_t(word)]));
  }
  return std::nullopt;
}

// After the stores every field must hold its text (a store takes "0abc" for
// an hour of 0, which holds "0", not "0abc") and every shown word that a
// word line gives must hold that value; else the lines that fight are named.
// A record's check sum, which no page shows, is rewritten with its record,
// as the page does.
std::optional<SConfigTextError> Unheld(const CCnfDoc &doc, const SParsed &parsed,
                                       const StoredBy &storedBy) {
  const std::vector<SNamedField> &fields = NamedFields();
  const auto fieldItem = [&](size_t i) { return FieldItem(fields[i], parsed.texts[qsizetype(i)]); };
  for (size_t i = 0; i < fields.size(); ++i) {
    if (Holds(doc, fields[i], parsed.texts[qsizetype(i)]))
      continue;
    const int by = storedBy[size_t(NamedFieldWord(fields[i]))];
    if (by < 0 || size_t(by) == i)
      return SConfigTextError{.line = parsed.fieldLine[i],
                              .reason = Str(IDS_NOT_OFFERED)
                                            .arg(parsed.texts[qsizetype(i)], FieldTitle(fields[i]),
                                                 NamedFieldAllowed(fields[i]))};
    return Disagreement(parsed.fieldLine[i], fieldItem(i), parsed.fieldLine[size_t(by)],
                        fieldItem(size_t(by)));
  }
  const WordMask &shown = ShownWords();
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a) {
    if (!parsed.given[size_t(a)] || !shown[size_t(a)] || doc.Value(a) == parsed.words[size_t(a)])
      continue;
    const size_t by = size_t(storedBy[size_t(a)]);
    return Disagreement(parsed.wordLine[size_t(a)], WordItem(a, parsed.words[size_t(a)]),
                        parsed.fieldLine[by], fieldItem(by));
  }
  return std::nullopt;
}

} // namespace

QByteArray ExportConfigText(const ConfigWords &words) {
  CCnfDoc source;
  Load(source, words);
  QStringList texts;
  for (const SNamedField &field : NamedFields())
    texts << NamedFieldText(source, field);

  // Words whose bits the fields do not carry (bits no page shows, values no
  // menu offers) go out as raw hex too. Should a reading still differ, the
  // differing words, else the words its stores wrote, are taken raw as well;
  // the set only grows, and with every word raw no field differs, so this
  // ends.
  WordMask raw = ~ShownWords() | WordsNotCarried(source);
  CCnfDoc scratch;
  const auto differing = [&] {
    WordMask differ;
    for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
      if (scratch.Value(a) != words[size_t(a)])
        differ.set(size_t(a));
    return differ;
  };
  for (;;) {
    StoredBy storedBy;
    Rebuild(scratch, texts, words, raw, storedBy);
    const WordMask differ = differing();
    if (differ.none())
      break;
    if ((raw | differ) != raw) {
      raw |= differ;
      continue;
    }
    WordMask stored;
    for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
      stored[size_t(a)] = storedBy[size_t(a)] >= 0;
    raw = (raw | stored) != raw ? raw | stored : WordMask().set();
  }

  QByteArray out = "# Tcx4611 configuration; format in docs/cli.md of the editor.\n";
  out += kMagic + ' ' + QByteArray::number(kConfigTextVersion) + '\n';
  const std::vector<SNamedField> &fields = NamedFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i == 0 || fields[i].page != fields[i - 1].page)
      out += '\n';
    out += FieldLine(fields[i], texts[qsizetype(i)]);
  }
  out += '\n';
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    if (raw[size_t(a)])
      out += WordLine(a, words[size_t(a)]);
  out += "end\n";
  return out;
}

bool ImportConfigText(const QByteArray &text, ConfigWords &words, SConfigTextError *error) {
  SParsed parsed;
  CParser parser(parsed);
  if (!parser.Parse(text, error))
    return false;
  std::optional<SConfigTextError> conflict = Contradiction(parsed);
  CCnfDoc doc;
  StoredBy storedBy;
  if (!conflict) {
    Rebuild(doc, parsed.texts, parsed.words, parsed.given, storedBy);
    conflict = Unheld(doc, parsed, storedBy);
  }
  if (conflict) {
    if (error)
      *error = *conflict;
    return false;
  }
  words = CConfigFile::Words(doc);
  return true;
}
