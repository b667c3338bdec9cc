#include "TestSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

CTestSettings::CTestSettings() {
  // The user's data files (a per-user password) go there as well.
  qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
  // Files the program keeps for itself (the backups of writes) go there too.
  qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
  Clear();
}

CTestSettings::~CTestSettings() { Clear(); }

void CTestSettings::Clear() {
  QSettings settings(QStringLiteral("Valdrane"), QStringLiteral("Tcx4611"));
  settings.clear();
  settings.sync();
}
