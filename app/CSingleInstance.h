#pragma once

#include <QLockFile>
#include <QString>

// One running copy per user session: a lock file named after the editor's
// mutex "Tcx4610Mutex" in the temp folder, held until the process ends. A lock
// left by a copy that crashed is taken over.
class CSingleInstance {
public:
  static QString DefaultLockPath();

  explicit CSingleInstance(const QString &lockPath = DefaultLockPath());

  // False only when another running copy holds the lock.
  bool Acquire();
  bool IsHeld() const { return m_lock.isLocked(); }

private:
  QLockFile m_lock;
};
