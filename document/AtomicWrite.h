#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Whether `path` can take a saved file: its folder exists and may be written,
// and the path is absent or a regular file (a link to one counts as one). A
// FIFO, a device, a folder or a link to nothing there would be replaced by
// the save. Every file the programs write is checked by this one function
// (WriteFileAtomically does it first). `detail` gets the reason.
bool CheckSaveTarget(const QString &path, QString *detail = nullptr);

// Who may read a written file: as the user's file mode mask allows, or its
// owner alone (a secret's file).
enum class EFileAccess { Default, OwnerOnly };

// Replaces the file at `path` by `data` in one step: either the whole new
// contents land, or the old file stays as it was. `detail` gets the reason of
// a failure.
bool WriteFileAtomically(const QString &path, const QByteArray &data, QString *detail = nullptr,
                         EFileAccess access = EFileAccess::Default);

// Opens `path` for reading only when it is a regular file, without blocking on
// a FIFO or waking a device on the way. `detail` gets the reason of a failure.
bool OpenRegularFile(QFile &file, const QString &path, QString *detail = nullptr);
