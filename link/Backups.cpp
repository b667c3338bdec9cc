#include "link/Backups.h"

#include "document/AtomicWrite.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kSuffix = QStringLiteral(".4x10");

// Only files of this form are backups; pruning leaves everything else alone.
const QRegularExpression &BackupNamePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}_[A-Za-z0-9._-]*\\.4x10$"));
  return pattern;
}

QString SafePortPart(const QString &port) {
  // The device's own name is enough to tell ports apart: "/dev/ttyUSB0" gives
  // "ttyUSB0", "/dev/pts/3" "pts_3".
  QString name = port;
  if (name.startsWith(QLatin1String("/dev/")))
    name = name.mid(5);
  QString safe;
  for (const QChar c : name) {
    const bool plain = c.isLetterOrNumber() && c.unicode() < 128;
    safe += plain || c == QLatin1Char('-') || c == QLatin1Char('.') ? c : QLatin1Char('_');
  }
  // Dots alone could still read as "." or "..".
  while (safe.startsWith(QLatin1Char('.')))
    safe[0] = QLatin1Char('_');
  return safe;
}

} // namespace

QString BackupFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("backups"));
}

QString BackupFileName(const QDateTime &when, const QString &port) {
  return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QLatin1Char('_') +
         SafePortPart(port) + kSuffix;
}

QString SaveBackup(const QString &folder, const ConfigWords &words, const QString &port,
                   QString *detail) {
  QDir dir(folder);
  // Something other than a folder at the folder's place (a FIFO, a device, a
  // link to nothing) is told as any other write target would be.
  const QFileInfo place(folder);
  const bool blocked = (place.exists() || place.isSymLink()) && !place.isDir();
  if (blocked || !dir.mkpath(QStringLiteral("."))) {
    QString reason;
    if (!blocked || CheckSaveTarget(folder, &reason))
      reason = Str(IDS_FOLDER_NOT_CREATED);
    if (detail)
      *detail = reason;
    return QString();
  }
  // Two writes within one second keep both backups.
  const QString name = BackupFileName(QDateTime::currentDateTime(), port);
  QString path = dir.filePath(name);
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(name.chopped(kSuffix.size()) + QStringLiteral("_%1").arg(n) + kSuffix);
  if (CConfigFile::Write(path, words, detail) != EFileResult::Ok)
    return QString();
  PruneBackups(folder, kBackupsKept, QFileInfo(path).fileName());
  return path;
}

void PruneBackups(const QString &folder, int keep, const QString &spared) {
  QDir dir(folder);
  struct SBackup {
    QString name;
    QDateTime named, modified;
  };
  QList<SBackup> backups;
  for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files)) {
    const QString name = info.fileName();
    if (name == spared || !BackupNamePattern().match(name).hasMatch())
      continue;
    backups.append({name,
                    QDateTime::fromString(name.left(19), QStringLiteral("yyyy-MM-dd_HH-mm-ss")),
                    info.lastModified()});
  }
  // Newest first: by the time in the name (a name of no real time counts as
  // oldest), then by the file's own time, then by name ("_2" after the first).
  std::sort(backups.begin(), backups.end(), [](const SBackup &a, const SBackup &b) {
    if (a.named != b.named)
      return !b.named.isValid() || (a.named.isValid() && a.named > b.named);
    if (a.modified != b.modified)
      return a.modified > b.modified;
    return a.name > b.name;
  });
  for (qsizetype i = keep; i < backups.size(); ++i)
    dir.remove(backups[i].name);
}
