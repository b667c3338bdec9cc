#include "document/CountedString.h"

#include <QtEndian>

namespace {

template <typename T> bool ReadLe(const QByteArray &data, qsizetype &pos, T &value) {
  if (data.size() - pos < qsizetype(sizeof(T)))
    return false;
  value = qFromLittleEndian<T>(data.constData() + pos);
  pos += sizeof(T);
  return true;
}

// The length of the single-byte forms, after the marker of the wide form has
// been taken off when present.
bool ReadLength(const QByteArray &data, qsizetype &pos, quint32 &length, bool &wide) {
  quint8 b = 0;
  if (!ReadLe(data, pos, b))
    return false;
  if (b < 0xFF) {
    length = b;
    return true;
  }
  quint16 w = 0;
  if (!ReadLe(data, pos, w))
    return false;
  if (w < 0xFFFE) {
    length = w;
    return true;
  }
  if (w == 0xFFFF)
    return ReadLe(data, pos, length);
  // 0xFFFE marks a wide text whose length follows in any of the other forms;
  // a second marker would be no valid length.
  if (wide)
    return false;
  wide = true;
  return ReadLength(data, pos, length, wide);
}

} // namespace

void WriteCountedString(QByteArray &out, const QByteArray &latin1) {
  out.append(char(quint8(latin1.size())));
  out.append(latin1);
}

bool ReadCountedString(const QByteArray &data, qsizetype &pos, QString &text) {
  qsizetype p = pos;
  quint32 length = 0;
  bool wide = false;
  if (!ReadLength(data, p, length, wide))
    return false;
  // Compared before any allocation, so a huge length in a short file costs nothing.
  const quint64 bytes = quint64(length) * (wide ? 2 : 1);
  if (bytes > quint64(data.size() - p))
    return false;
  if (wide) {
    text.resize(qsizetype(length));
    for (quint32 i = 0; i < length; ++i)
      text[i] = QChar(qFromLittleEndian<quint16>(data.constData() + p + 2 * i));
  } else
    text = QString::fromLatin1(data.constData() + p, qsizetype(length));
  pos = p + qsizetype(bytes);
  return true;
}
