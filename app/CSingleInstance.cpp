#include "app/CSingleInstance.h"

#include <QDir>

QString CSingleInstance::DefaultLockPath() {
  return QDir(QDir::tempPath()).filePath(QStringLiteral("Tcx4610Mutex.lock"));
}

CSingleInstance::CSingleInstance(const QString &lockPath) : m_lock(lockPath) {
  // The editor runs for hours: a lock is stale only when its process is gone,
  // never because it is old.
  m_lock.setStaleLockTime(0);
}

bool CSingleInstance::Acquire() {
  if (m_lock.tryLock(0))
    return true;
  // A temp folder that cannot be written (or a lock file of another user)
  // says nothing about a copy of ours; starting is better than refusing.
  return m_lock.error() != QLockFile::LockFailedError;
}
