#pragma once

#include <QByteArray>
#include <QString>

// Counted strings of the configuration and password data files: a length and
// that many characters, no terminator. Written always in the short form; read
// in every form (short, 16-bit, 32-bit, and each of them as wide UTF-16).

// Appends the short form; only texts below 255 single-byte characters fit it.
void WriteCountedString(QByteArray &out, const QByteArray &latin1);

// Reads one counted string at `pos` of `data`, advancing `pos`. Returns false,
// leaving `pos` alone, when a length or the text runs past the end of the data.
bool ReadCountedString(const QByteArray &data, qsizetype &pos, QString &text);
