/*
 * Fills a temporary program folder with a password file and copied files, and builds library paths
 * from the editor's own name pattern.
 */
#include "AppFixtures.h"

#include "app/CRLang.h"
#include "document/CPasswordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

CProgramDir::CProgramDir(quint32 hash) { CPasswordFile::Write(DataFile(), hash); }

// QFile::copy doesn't overwrite, so a name already in the folder gives false.
bool CProgramDir::AddFile(const QString &source, const QString &name) {
  return QFile::copy(source, m_dir.filePath(name));
}

// An unset or empty TCX_BIN_DIR falls back to the executable's folder.
QString CProgramDir::BinDir() {
  const QString dir = qEnvironmentVariable("TCX_BIN_DIR");
  return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

QString CProgramDir::EnglishLibrary() {
  return QDir(BinDir()).filePath(
      CRLang::LibraryPattern().replace(u'*', QLatin1StringView("english")));
}

QString CProgramDir::TestLibrary(const QString &name) {
  return QDir(BinDir()).filePath(QStringLiteral("../testlibs/") +
                                 CRLang::LibraryPattern().replace(u'*', name));
}
