#include "document/CPasswordFile.h"

#include "document/AtomicWrite.h"
#include "document/CountedString.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {
const QByteArray kHeader = QByteArrayLiteral("Tcx4x10 Data File");
}

quint32 CPasswordFile::Hash(const QByteArray &bytes) {
  quint16 crc = 0;
  for (char c : bytes) {
    crc ^= quint8(c);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
  }
  return crc;
}

quint32 CPasswordFile::Hash(const QString &password) {
  // Single bytes as the user's single-byte code page gives them, so every hash
  // stored so far keeps matching; a text that code page cannot hold would lose
  // its characters to '?' there, so it is hashed as UTF-8 instead.
  const bool latin1 =
      std::all_of(password.cbegin(), password.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
  return Hash(latin1 ? password.toLatin1() : password.toUtf8());
}

QByteArray CPasswordFile::Encode(quint32 hash) {
  QByteArray out;
  WriteCountedString(out, kHeader);
  char le[4];
  qToLittleEndian<quint32>(1, le);
  out.append(le, 4);
  qToLittleEndian<quint32>(hash, le);
  out.append(le, 4);
  return out;
}

bool CPasswordFile::Decode(const QByteArray &data, quint32 &hash) {
  qsizetype pos = 0;
  QString header;
  if (!ReadCountedString(data, pos, header) || header != QLatin1StringView(kHeader))
    return false;
  if (data.size() - pos < 8 || qFromLittleEndian<quint32>(data.constData() + pos) != 1)
    return false;
  // The hash is 16 bits wide; a larger one could never match a password.
  const quint32 stored = qFromLittleEndian<quint32>(data.constData() + pos + 4);
  if (stored > 0xFFFF)
    return false;
  hash = stored;
  return true;
}

bool CPasswordFile::Read(const QString &path, quint32 &hash) {
  QFile file;
  if (!OpenRegularFile(file, path))
    return false;
  return Decode(file.read(64 * 1024), hash);
}

bool CPasswordFile::Write(const QString &path, quint32 hash, QString *detail, bool ownerOnly) {
  return WriteFileAtomically(path, Encode(hash), detail,
                             ownerOnly ? EFileAccess::OwnerOnly : EFileAccess::Default);
}
