/*
 * Builds places that a write must fail on, and describes a place as text so that two moments can
 * be compared. A test picks an entry of BadTargets(), makes it with MakeBadTarget, describes it
 * before and after the write, and calls ReleaseBadTarget last.
 */
#include "BadTargets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

const QList<SBadTarget> &BadTargets() {
  static const QList<SBadTarget> targets = {
      {EBadTarget::Fifo, "FIFO", "It is not a regular file."},
      {EBadTarget::Device, "device", "It is not a regular file."},
      {EBadTarget::Folder, "folder", "is a folder."},
      {EBadTarget::DanglingLink, "dangling link", "which does not exist."},
      {EBadTarget::ReadOnlyFolder, "read-only folder", "is read-only."},
      {EBadTarget::FullDisk, "full disk", "It is not a regular file."},
      {EBadTarget::SizeLimit, "file size limit", "File too large"},
  };
  return targets;
}

QString MakeBadTarget(EBadTarget kind, const QString &path) {
  const QByteArray name = QFile::encodeName(path);
  switch (kind) {
  case EBadTarget::Fifo: return mkfifo(name.constData(), 0600) == 0 ? path : QString();
  case EBadTarget::Device: return QFile::link(QStringLiteral("/dev/null"), path) ? path : QString();
  case EBadTarget::FullDisk:
    // Every write to it fails as on a full disk.
    return QFile::link(QStringLiteral("/dev/full"), path) ? path : QString();
  case EBadTarget::Folder: {
    // The folder does not exist yet when this object is built; the chain below creates it before
    // opening the file. The file gives the folder an entry whose loss would show.
    QFile inside(path + QStringLiteral("/kept.txt"));
    return QDir().mkpath(path) && inside.open(QIODevice::WriteOnly) && inside.write("kept") == 4
               ? path
               : QString();
  }
  case EBadTarget::DanglingLink:
    return QFile::link(path + QStringLiteral(".gone"), path) ? path : QString();
  case EBadTarget::ReadOnlyFolder:
    // The mode is changed after the folder exists. For a/target.pdf the writer is given
    // a/target.pdf/target.pdf, a file that cannot be created there.
    return QDir().mkpath(path) && chmod(name.constData(), 0555) == 0
               ? QDir(path).filePath(QFileInfo(path).fileName())
               : QString();
  case EBadTarget::SizeLimit: {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("original") == 8 ? path : QString();
  }
  }
  return {};
}

QString DescribeTarget(const QString &path) {
  const QFileInfo info(path);
  // Links come first, so the device targets are described as links and what they point to is not
  // opened.
  if (info.isSymLink())
    return QStringLiteral("link to ") + info.symLinkTarget();
  struct stat st {};
  if (lstat(QFile::encodeName(path).constData(), &st) != 0)
    return QStringLiteral("nothing");
  // Must come before the open below, which would block on a FIFO that has no writer.
  if (S_ISFIFO(st.st_mode))
    return QStringLiteral("FIFO");
  // The mode is printed in octal: a folder of mode 0755 holding kept.txt gives "folder 755 of
  // kept.txt".
  if (S_ISDIR(st.st_mode))
    return QStringLiteral("folder %1 of ").arg(st.st_mode & 0777, 0, 8) +
           QDir(path)
               .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
               .join(u',');
  QFile file(path);
  if (!S_ISREG(st.st_mode) || !file.open(QIODevice::ReadOnly))
    return QStringLiteral("other");
  return QStringLiteral("file ") + QString::fromLatin1(file.readAll().toHex());
}

void ReleaseBadTarget(EBadTarget kind, const QString &path) {
  // `path` is the folder itself, not the file path inside it that MakeBadTarget returned.
  if (kind == EBadTarget::ReadOnlyFolder)
    chmod(QFile::encodeName(path).constData(), 0755);
}
