/*
 * Swaps Qt's translator and the default locale together: Load undoes the previous Load before it
 * sets anything, and the destructor undoes the last one, so this object has at most one translator
 * installed.
 */
#include "app/QtTranslations.h"

#include "app/AppStringIds.h"
#include "resources/Strings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

CQtTranslations::~CQtTranslations() { Release(); }

QString CQtTranslations::Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QString CQtTranslations::CodeInUse() { return Str(IDS_QT_LANGUAGE_CODE).trimmed(); }

bool CQtTranslations::Load(const QString &code) {
  Release();
  if (code.isEmpty() || code == QLatin1StringView("en"))
    return false;
  // Numbers and dates follow the language even where Qt has no translation.
  QLocale::setDefault(QLocale(code));
  m_localeSet = true;
  auto translator = std::make_unique<QTranslator>();
  // On failure the local translator is destroyed, but the locale set above stays until Release.
  if (!translator->load(QStringLiteral("qtbase_") + code, Folder()))
    return false;
  QCoreApplication::installTranslator(translator.get());
  m_translator = std::move(translator);
  return true;
}

void CQtTranslations::Release() {
  // installTranslator took no ownership, so the translator leaves the application before reset()
  // deletes it.
  if (m_translator)
    QCoreApplication::removeTranslator(m_translator.get());
  m_translator.reset();
  if (m_localeSet)
    QLocale::setDefault(QLocale::system());
  m_localeSet = false;
}
