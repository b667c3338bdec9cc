#pragma once

#include <QLockFile>
#include <QString>

// One running copy per user session: a lock file named after the editor's
// mutex "Tcx4610Mutex" in the temp folder, held until the process ends. A lock
// that holds no live copy (left by a crash, empty, garbage, or something other
// than a file at its place) is taken over.
class CSingleInstance {
public:
  enum class EResult {
    Taken,   // ours now, or no lock can be made here at all: start
    Running, // another running copy holds it: end silently
    Blocked, // holds no live copy but cannot be taken over: see Problem()
  };

  static QString DefaultLockPath();

  explicit CSingleInstance(const QString &lockPath = DefaultLockPath());

  EResult Acquire();
  bool IsHeld() const { return m_lock.isLocked(); }
  QString Path() const { return m_path; }
  // The system's reason a lock could not be taken over.
  QString Problem() const { return m_problem; }

private:
  EResult Blocked(int error);
  EResult TakeOverUnreadable();

  QString m_path;
  QLockFile m_lock;
  QString m_problem;
};
