#include "TestSettings.h"

#include <QCoreApplication>
#include <QSettings>

CTestSettings::CTestSettings() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
  Clear();
}

CTestSettings::~CTestSettings() { Clear(); }

void CTestSettings::Clear() {
  QSettings settings(QStringLiteral("Valdrane"), QStringLiteral("Tcx4611"));
  settings.clear();
  settings.sync();
}
