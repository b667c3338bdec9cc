#pragma once

#include "app/QtTranslations.h"
#include "resources/Strings.h"

#include <QStringList>

class QWidget;

// The string tables that ship with the editor (resources/lang/*.txt), so that
// a test can run once per language: a longer language must still fit.
QStringList ShippedLanguageFiles();
// "English", "German", ... as the file names give them, for test row names.
QString LanguageTag(const QString &file);

// Uses the texts of one shipped file for Str() while the object lives, and
// Qt's own texts of that language, as the editor does.
class CLanguageScope {
public:
  explicit CLanguageScope(const QString &file);
  ~CLanguageScope();
  CLanguageScope(const CLanguageScope &) = delete;
  CLanguageScope &operator=(const CLanguageScope &) = delete;

  bool Loaded() const { return m_loaded; }

private:
  CStringTable m_table;
  CQtTranslations m_qtTexts;
  bool m_loaded = false;
};

// The visible labels, buttons and check boxes under `root` whose text does not
// fit their width, each described by class, object name and text.
QStringList ClippedTexts(const QWidget *root);
