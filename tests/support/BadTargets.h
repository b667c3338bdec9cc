#pragma once

#include <QString>
#include <QStringList>

// The places a file must never be written to, made for a test at a path of
// its own: each is refused with its reason and left exactly as it was.
enum class EBadTarget { Fifo, Device, Folder, DanglingLink, ReadOnlyFolder, FullDisk, SizeLimit };

struct SBadTarget {
  EBadTarget kind;
  const char *name;   // for the test row
  const char *reason; // a part of the message that names the reason
};

const QList<SBadTarget> &BadTargets();

// Makes `kind` at `path` (for a read-only folder: a folder there, and the
// path given is a file of the same name in it; for a size limit: a file of
// its own at the path).
// Returns the path a writer is given, empty when making it failed.
QString MakeBadTarget(EBadTarget kind, const QString &path);
// A description of what is at `path` (its kind, a link's target, a file's
// bytes, a folder's entries) to compare before and after a write.
QString DescribeTarget(const QString &path);
// Makes the read-only folder writable again, so the test's folder can go.
void ReleaseBadTarget(EBadTarget kind, const QString &path);
