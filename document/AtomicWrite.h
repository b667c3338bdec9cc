#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` by `data` in one step: either the whole new
// contents land, or the old file stays as it was. `detail` gets the reason of
// a failure.
bool WriteFileAtomically(const QString &path, const QByteArray &data, QString *detail = nullptr);
