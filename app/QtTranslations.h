#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

// Qt's own texts (the buttons of questions, the file dialog, the menus of
// text fields) in the language in use, from the qtbase translations that the
// system ships. The language's code comes from its string table, so that a
// new language library brings it along.
class CQtTranslations {
public:
  CQtTranslations() = default;
  ~CQtTranslations();
  CQtTranslations(const CQtTranslations &) = delete;
  CQtTranslations &operator=(const CQtTranslations &) = delete;

  // Installs Qt's translation for `code` ("de", "fr") and makes it the default
  // locale, so dates and sizes in the file dialog read the same way. English,
  // an empty code or a language Qt has no translation for leaves Qt's texts
  // English. True when a translation is in use.
  bool Load(const QString &code);
  // Qt's texts in English again, and the locale the system's.
  void Release();

  // The folder of Qt's translations on this system.
  static QString Folder();
  // The code of the language in use, from the string table ("en" built in).
  static QString CodeInUse();

private:
  std::unique_ptr<QTranslator> m_translator;
  bool m_localeSet = false;
};
