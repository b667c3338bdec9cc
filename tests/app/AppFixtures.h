#pragma once

#include "ScriptedPrompts.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// A program folder of its own: the password data file with `hash` and, on
// request, copies of language libraries.
class CProgramDir {
public:
  explicit CProgramDir(quint32 hash = 0);
  QString Path() const { return m_dir.path() + u'/'; }
  QString DataFile() const { return m_dir.filePath(QStringLiteral("Tcx4611.dat")); }
  // Copies `source` into the folder as `name`; false when that fails.
  bool AddFile(const QString &source, const QString &name);

  // Where the build puts the editor and its English library, and the test
  // libraries.
  static QString BinDir();
  static QString EnglishLibrary();
  static QString TestLibrary(const QString &name);

private:
  QTemporaryDir m_dir;
};
