#pragma once

#include <QByteArray>
#include <QString>

// The password data file "Tcx4611.dat" of the program folder: counted
// "Tcx4x10 Data File", 32-bit version 1, 32-bit password hash (0: none set).
class CPasswordFile {
public:
  static constexpr const char *kFileName = "Tcx4611.dat";

  // CRC-16/ARC over the password's characters taken as single bytes (Latin-1),
  // or over its UTF-8 bytes when Latin-1 cannot hold it.
  static quint32 Hash(const QByteArray &bytes);
  static quint32 Hash(const QString &password);

  static QByteArray Encode(quint32 hash);
  // False for a damaged file: wrong header, version other than 1, too short,
  // a hash wider than 16 bits.
  static bool Decode(const QByteArray &data, quint32 &hash);

  // Reads the hash; false when the file is missing, unreadable or damaged.
  static bool Read(const QString &path, quint32 &hash);
  // Writes the file atomically; on failure the old file stays and `detail`
  // says why. `ownerOnly` (a user's own file) makes it readable by its owner
  // alone.
  static bool Write(const QString &path, quint32 hash, QString *detail = nullptr,
                    bool ownerOnly = false);
};
