/*
 * Decides which of two password files counts and where a new password is written. A non-zero hash
 * in the installation's file settles both questions. With a hash of 0 there, an existing user's
 * file counts instead, and a new password goes to the user's file if the installation cannot be
 * written.
 */
#include "app/PasswordLocation.h"

#include "document/CPasswordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString UserPasswordFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QLatin1StringView(CPasswordFile::kFileName));
}

bool FolderIsWritable(const QString &folder) {
  // Creating a file is the test itself; QTemporaryFile removes it again when `probe` goes out of
  // scope.
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tcx-write-test-XXXXXX")));
  return probe.open();
}

SPasswordInEffect ReadPasswordInEffect(const SPasswordFiles &files) {
  SPasswordInEffect result;
  if (!CPasswordFile::Read(files.installation, result.installationHash))
    return result;
  result.ok = true;
  result.hash = result.installationHash;
  result.file = files.installation;
  // Installation hash 0 and user hash 57 give 57; installation hash 12 gives 12 without the user's
  // file being read.
  if (result.installationHash != 0 || files.user.isEmpty() || !QFileInfo::exists(files.user))
    return result;
  // A damaged file of the user's is refused like a damaged installation, so
  // that breaking it never passes for "no password set".
  quint32 userHash = 0;
  if (!CPasswordFile::Read(files.user, userHash)) {
    result.ok = false;
    return result;
  }
  result.hash = userHash;
  result.file = files.user;
  return result;
}

QString NewPasswordFile(const SPasswordFiles &files, const SPasswordInEffect &inEffect) {
  // While the installation has a hash, ReadPasswordInEffect ignores the user's file, so a new
  // password written there would have no effect.
  if (files.installationWritable || inEffect.installationHash != 0 || files.user.isEmpty())
    return files.installation;
  return files.user;
}
