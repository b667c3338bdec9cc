#pragma once

#include <QTemporaryDir>

// Sends every QSettings of the process to a fresh temporary folder for the
// life of the object, so tests never see or change the user's own settings.
class CTestSettings {
public:
  CTestSettings();
  ~CTestSettings();
  QString Folder() const { return m_dir.path(); }
  // Forgets every value stored so far.
  void Clear();

private:
  QTemporaryDir m_dir;
};
