#pragma once

#include "ProgramRun.h"

#include <QTemporaryDir>

// The fixture of the command-line suites: a folder of its own for the files a
// test writes, and the tool's settings in it with short retry pauses, so the
// terminal commands fail fast.
class CCliSandbox {
public:
  // Writes the tool's settings; false when that fails.
  bool WriteSettings() const;
  // One run of tcx4611-cli with those settings.
  SProgramRun Cli(const QStringList &args) const;
  QString Path(const QString &name) const { return m_dir.filePath(name); }
  QString Folder() const { return m_dir.path(); }

private:
  QTemporaryDir m_dir;
};
