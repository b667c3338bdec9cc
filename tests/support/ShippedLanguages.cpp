/*
 * Finds the language files in the source tree, installs one of them as the program's current
 * texts, and looks for widget texts wider than their widgets. A test takes a path from the list,
 * holds a scope object for it and measures its widgets while that object lives. The installed
 * table is shared state that points into the scope object, so texts must not be looked up through
 * it afterwards.
 */
#include "ShippedLanguages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

QStringList ShippedLanguageFiles() {
  const QDir dir(QStringLiteral(TCX_SOURCE_DIR "/resources/lang"));
  QStringList files;
  // CMakeLists.txt matches the *.txt pattern too, but is no language.
  for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
    if (name != QStringLiteral("CMakeLists.txt"))
      files << dir.filePath(name);
  return files;
}

QString LanguageTag(const QString &file) { return QFileInfo(file).baseName(); }

CLanguageScope::CLanguageScope(const QString &file) {
  QFile in(file);
  // A file that does not open or parse leaves the current texts as they were.
  m_loaded = in.open(QIODevice::ReadOnly) && m_table.Parse(in.readAll());
  if (m_loaded) {
    SetLanguageStrings(&m_table);
    m_qtTexts.Load(CQtTranslations::CodeInUse());
  }
}

CLanguageScope::~CLanguageScope() {
  m_qtTexts.Release();
  // A table that someone else installed in the meantime stays in place.
  if (LanguageStrings() == &m_table)
    SetLanguageStrings(nullptr);
}

namespace {

QString Describe(const QWidget *w, const QString &text) {
  return QStringLiteral("%1 '%2' '%3' (%4 px wide)")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
      .arg(w->width());
}

} // namespace

QStringList ClippedTexts(const QWidget *root) {
  QStringList clipped;
  for (const QWidget *w : root->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(root))
      continue;
    if (auto *label = qobject_cast<const QLabel *>(w)) {
      // A wrapping label takes the lines it needs; a picture has no text.
      if (label->wordWrap() || label->text().isEmpty())
        continue;
      if (label->sizeHint().width() > label->width() + 1)
        clipped << Describe(w, label->text());
    } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
      if (button->text().isEmpty())
        continue;
      const bool box = qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
      // A box's size hint includes its indicator, and 2 px less is accepted; on other buttons a
      // text 80 px wide needs 88.
      const int needed = box ? button->sizeHint().width() - 2
                             : button->fontMetrics().horizontalAdvance(button->text()) + 8;
      if (needed > button->width())
        clipped << Describe(w, button->text());
    }
  }
  return clipped;
}
