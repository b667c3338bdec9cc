#pragma once

#include "document/CConfigFile.h"

#include <QDateTime>
#include <QString>

// The copies of a terminal's configuration taken before each write: one
// configuration file per write in the backups folder, named so that sorting by
// name sorts by time, the newest kBackupsKept kept besides the one just taken.

inline constexpr int kBackupsKept = 50;

// <application data>/backups.
QString BackupFolder();

// "2026-12-18_16-05-09_ttyUSB0.4x10": local date and time, then the port with
// everything but letters, digits, '-' and '.' turned into '_', so no port name
// can reach outside the folder.
QString BackupFileName(const QDateTime &when, const QString &port);

// Saves `words` atomically as a new backup in `folder` (created when missing),
// then removes the oldest backups beyond kBackupsKept others; the new one is
// never among them, whatever the names of the others say. Returns the path, or
// an empty text with the reason in `detail`.
QString SaveBackup(const QString &folder, const ConfigWords &words, const QString &port,
                   QString *detail = nullptr);

// Removes the oldest of the backups in `folder` other than `spared` until
// `keep` of those are left: oldest by the time in the name, then by the
// file's time. Files not named as backups are never touched.
void PruneBackups(const QString &folder, int keep = kBackupsKept, const QString &spared = {});
