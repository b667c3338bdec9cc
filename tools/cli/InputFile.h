#pragma once

#include <QByteArray>
#include <QString>

// The most any text or file the tool reads may hold: far above the largest
// configuration text (some 41 KB, every word also given raw, plus comments),
// and small enough that reading it costs nothing.
inline constexpr qint64 kMaxInputBytes = 1024 * 1024;

// Reads `path` whole, or standard input for "-". A named file must be a
// regular file of at most kMaxInputBytes, which is checked before anything
// is read, so a FIFO, a device or a huge file is refused at once. False with
// `reason` set (the system's, or why the file was refused).
bool ReadInputFile(const QString &path, QByteArray &data, QString *reason);
