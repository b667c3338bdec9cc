/*
 * Holds the program's texts by id and finds them in the language in use. Parse turns tab-separated
 * lines into a table; the built-in English one is parsed once from a resource, on first use. Str
 * asks the table set by SetLanguageStrings first and falls back to English for an id it lacks;
 * StrList and StrPart split what Str returns.
 */
#include "resources/Strings.h"

#include <QFile>
#include <QResource>

namespace {

const CStringTable *g_language = nullptr;

QString Unescape(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A backslash that ends the text has nothing to escape and stays. Before a character other
    // than n and t the backslash is dropped, so two backslashes give one.
    if (c != u'\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[++i];
    if (next == u'n')
      out += u'\n';
    else if (next == u't')
      out += u'\t';
    else
      out += next;
  }
  return out;
}

} // namespace

bool CStringTable::Parse(const QByteArray &utf8, QString *error) {
  QHash<int, QString> texts;
  QString language;
  int charSet = 0;
  const QStringList lines = QString::fromUtf8(utf8).split(u'\n');
  for (qsizetype n = 0; n < lines.size(); ++n) {
    QStringView line = lines[n];
    if (line.endsWith(u'\r'))
      line.chop(1);
    if (line.isEmpty() || line.startsWith(u'#'))
      continue;
    const qsizetype tab = line.indexOf(u'\t');
    // Position 0 would be an empty key and -1 means no tab; both make the line bad.
    bool ok = tab > 0;
    if (ok && line.startsWith(u'@')) {
      const QStringView key = line.left(tab);
      const QString value = Unescape(line.mid(tab + 1));
      if (key == u"@language")
        language = value;
      else if (key == u"@charset")
        charSet = value.toInt(&ok);
      else
        ok = false;
    } else if (ok) {
      const int id = line.left(tab).toInt(&ok);
      // A repeated id fails the whole table instead of replacing the earlier text.
      ok = ok && id >= 0 && !texts.contains(id);
      if (ok)
        texts.insert(id, Unescape(line.mid(tab + 1)));
    }
    if (!ok) {
      if (error)
        *error = QStringLiteral("line %1: %2").arg(n + 1).arg(line.toString());
      return false;
    }
  }
  // The members change only after every line has passed, so a failed Parse leaves the table as it
  // was.
  m_texts = std::move(texts);
  m_language = language;
  m_charSet = charSet;
  return true;
}

namespace {

const QByteArray &EnglishSource() {
  static const QByteArray text = QResource(QStringLiteral(":/lang/English.txt")).uncompressedData();
  return text;
}

} // namespace

const CStringTable &EnglishStrings() {
  static const CStringTable table = [] {
    CStringTable t;
    t.Parse(EnglishSource());
    return t;
  }();
  return table;
}

bool IsEnglishSource(QByteArrayView utf8) { return utf8 == EnglishSource(); }

void SetLanguageStrings(const CStringTable *table) { g_language = table; }

const CStringTable *LanguageStrings() { return g_language; }

QString Str(int id) {
  if (g_language && g_language->Contains(id))
    return g_language->Text(id);
  return EnglishStrings().Text(id);
}

QStringList StrList(int id) { return Str(id).split(u'\n'); }

QString StrPart(int id, int part) {
  const QStringList parts = StrList(id);
  return part >= 0 && part < parts.size() ? parts[part] : QString();
}
