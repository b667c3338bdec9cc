#include "app/CSingleInstance.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString CSingleInstance::DefaultLockPath() {
  return QDir(QDir::tempPath()).filePath(QStringLiteral("Tcx4610Mutex.lock"));
}

CSingleInstance::CSingleInstance(const QString &lockPath) : m_path(lockPath), m_lock(lockPath) {
  // The editor runs for hours: a lock is stale only when its process is gone,
  // never because it is old.
  m_lock.setStaleLockTime(0);
}

CSingleInstance::EResult CSingleInstance::Blocked(int error) {
  m_problem = QString::fromLocal8Bit(std::strerror(error));
  return EResult::Blocked;
}

CSingleInstance::EResult CSingleInstance::Acquire() {
  m_problem.clear();
#ifdef Q_OS_UNIX
  const QByteArray name = QFile::encodeName(m_path);
  struct stat st {};
  // Anything but a plain file at the lock's place is no lock of ours: reading
  // a FIFO would hang here, and a link may lead anywhere. Only the name goes.
  if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
    const int removed =
        S_ISDIR(st.st_mode) ? ::rmdir(name.constData()) : ::unlink(name.constData());
    if (removed != 0)
      return Blocked(errno);
  }
#endif
  if (m_lock.tryLock(0))
    return EResult::Taken;
  // A temp folder that cannot be written says nothing about a copy of ours;
  // starting is better than refusing.
  if (m_lock.error() != QLockFile::LockFailedError)
    return EResult::Taken;
  // Qt has found a lock naming a live process, or one it could not read.
  qint64 pid = 0;
  QString host, application;
  if (m_lock.getLockInfo(&pid, &host, &application))
    return EResult::Running;
  return TakeOverUnreadable();
}

CSingleInstance::EResult CSingleInstance::TakeOverUnreadable() {
#ifndef Q_OS_UNIX
  // The system's own file locking tells a live copy there; nothing is taken over.
  return EResult::Running;
#else
  const QByteArray name = QFile::encodeName(m_path);
  // A running copy keeps its lock file locked from the moment it makes it, so
  // a file no process has locked is empty, garbage or left over, whatever it
  // holds. One that cannot even be opened is no copy's either (a copy's lock
  // is readable by all), and goes if the folder lets it.
  const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK)
        return EResult::Running;
      return Blocked(error);
    }
  }
  const int removed = ::unlink(name.constData());
  const int error = errno;
  if (fd >= 0)
    ::close(fd);
  if (removed != 0)
    return Blocked(error);
  if (m_lock.tryLock(0))
    return EResult::Taken;
  // Another copy took it meanwhile.
  return m_lock.error() == QLockFile::LockFailedError ? EResult::Running : EResult::Taken;
#endif
}
