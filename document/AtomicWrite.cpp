#include "document/AtomicWrite.h"

#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void SetDetail(QString *detail, const QString &text) {
  if (detail)
    *detail = text;
}

} // namespace

bool CheckSaveTarget(const QString &path, QString *detail) {
  const QFileInfo info(path);
  // A link whose file is gone: the save would either make a file wherever
  // the link points or replace the link; neither is what was asked.
  if (info.isSymLink() && !info.exists()) {
    SetDetail(detail, Str(IDS_DANGLING_LINK)
                          .arg(QDir::toNativeSeparators(path),
                               QDir::toNativeSeparators(info.symLinkTarget())));
    return false;
  }
  if (info.isDir()) {
    SetDetail(detail, Str(IDS_IS_A_FOLDER).arg(QDir::toNativeSeparators(path)));
    return false;
  }
  if (info.exists() && !info.isFile()) {
    SetDetail(detail, Str(IDS_NOT_A_REGULAR_FILE));
    return false;
  }
  // A link to a file is written through: its file's folder is the one that
  // must take the new file.
  const QString folder =
      info.isSymLink() ? QFileInfo(info.canonicalFilePath()).absolutePath() : info.absolutePath();
  const QFileInfo folderInfo(folder);
  if (!folderInfo.isDir()) {
    SetDetail(detail, Str(IDS_NO_SUCH_FOLDER).arg(QDir::toNativeSeparators(folder)));
    return false;
  }
  // A folder nobody may write is kept as it is, even by a user the system
  // would let through.
  constexpr QFileDevice::Permissions kAnyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (!folderInfo.isWritable() || !(folderInfo.permissions() & kAnyWrite)) {
    SetDetail(detail, Str(IDS_FOLDER_READ_ONLY).arg(QDir::toNativeSeparators(folder)));
    return false;
  }
  return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &data, QString *detail,
                         EFileAccess access) {
  if (!CheckSaveTarget(path, detail))
    return false;
  QSaveFile file(path);
  // Unbuffered, so a short write (a full disk, a file size limit) shows in the
  // count returned here; a buffered write may lose it and still commit.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    SetDetail(detail, file.errorString());
    return false;
  }
  // On the file not yet in place, so the secret is never readable by others.
  if (access == EFileAccess::OwnerOnly &&
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    SetDetail(detail, file.errorString());
    file.cancelWriting();
    return false;
  }
  // A short write is tried on, so the system says why it stopped (a file
  // size limit, a full disk) instead of the count alone.
  qint64 done = 0;
  while (done < data.size()) {
    const qint64 written = file.write(data.constData() + done, data.size() - done);
    if (written <= 0)
      break;
    done += written;
  }
  if (done != data.size()) {
    SetDetail(detail, file.error() == QFileDevice::NoError ? Str(IDS_WRITE_INCOMPLETE)
                                                           : file.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    SetDetail(detail, file.errorString());
    return false;
  }
  return true;
}

bool OpenRegularFile(QFile &file, const QString &path, QString *detail) {
#ifdef Q_OS_UNIX
  // Non-blocking, so opening a FIFO returns at once; the type is then checked
  // on what was opened, not on a name that may have changed meanwhile.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    file.setFileName(path);
    if (file.open(QIODevice::ReadOnly)) // only for the system's own reason
      file.close();
    SetDetail(detail, file.errorString());
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetDetail(detail, Str(IDS_NOT_A_REGULAR_FILE));
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.setFileName(path);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    SetDetail(detail, file.errorString());
    return false;
  }
  return true;
#else
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    SetDetail(detail, Str(IDS_NOT_A_REGULAR_FILE));
    return false;
  }
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetDetail(detail, file.errorString());
    return false;
  }
  return true;
#endif
}
