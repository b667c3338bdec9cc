#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// One language's texts, keyed by the numeric string ids that the whole program
// uses. The text form is the translators' file format (docs/strings.md).
class CStringTable {
public:
  // Parses the text form; on failure returns false and names the bad line.
  bool Parse(const QByteArray &utf8, QString *error = nullptr);

  bool Contains(int id) const { return m_texts.contains(id); }
  QString Text(int id) const { return m_texts.value(id); }
  QList<int> Ids() const { return m_texts.keys(); }
  QString Language() const { return m_language; }
  int CharSet() const { return m_charSet; }

private:
  QHash<int, QString> m_texts;
  QString m_language;
  int m_charSet = 0;
};

// Application name: caption of every message box and the settings key.
inline constexpr const char *kAppName = "Tcx4611";

// The built-in English table.
const CStringTable &EnglishStrings();
// Whether `utf8` is the very text the built-in table was parsed from.
bool IsEnglishSource(QByteArrayView utf8);

// The table of the language library in use, or nullptr for English only. The
// table must outlive every later lookup.
void SetLanguageStrings(const CStringTable *table);
const CStringTable *LanguageStrings();

// The text of a string id in the language in use, falling back to English per
// text; an unknown id gives an empty text.
QString Str(int id);

// Part `part` of a text split at line breaks (prompt 0 and tooltip 1 of a
// command string; weekday and month lists); empty when it has no such part.
QString StrPart(int id, int part);
QStringList StrList(int id);
