#pragma once

#include "resources/Strings.h"

#include <QLibrary>
#include <QList>
#include <QString>
#include <memory>

// The language libraries beside the program: shared libraries that export
// "GetTcx4611Lang" (the language's name), "GetCharSet" (the banner font's
// character set) and "GetTcx4611Strings" (the translated string table). One of
// them, the one naming the chosen language, is held for the whole run and its
// texts replace the built-in English ones.
class CRLang {
public:
  static constexpr int kCapacity = 100;

  struct SEntry {
    QString fileName; // full path
    QString language;
  };

  CRLang() = default;
  ~CRLang();
  CRLang(const CRLang &) = delete;
  CRLang &operator=(const CRLang &) = delete;

  // Scans `folder` for language libraries and takes the last one naming
  // `language` into use, with its texts installed for Str(). False when no
  // library is in use; the built-in English texts then stay.
  bool ScanAndLoad(const QString &folder, const QString &language);
  // Unloads the library in use and forgets the table; Str() is English again.
  void Release();

  const QList<SEntry> &Table() const { return m_table; }
  QString ChosenLanguage() const { return m_chosenLanguage; }
  bool InUse() const { return m_library != nullptr; }
  // Index into Table() of the library in use, -1 for none.
  int InUseIndex() const { return m_inUseIndex; }
  // Character set code for the fonts the editor makes itself; 0 without a
  // library or when the library does not give one.
  int CharSet() const { return m_charSet; }

  // The file pattern of shared libraries on this system.
  static QString LibraryPattern();

private:
  QString m_chosenLanguage;
  std::unique_ptr<QLibrary> m_library;
  QList<SEntry> m_table;
  int m_inUseIndex = -1;
  int m_charSet = 0;
  CStringTable m_strings;
};
