#pragma once

#include <QList>
#include <QString>

// One terminal of a site: where it hangs and the configuration that belongs to it.
struct SSiteEntry {
  QString name; // unique in the site; names its backup file, so kept path-safe
  QString port; // any port name the link accepts
  int baud = 9600;
  QString file;  // as stored: relative to the site file's folder, or absolute
  QString notes; // free text, one line
};

enum class ESiteResult {
  Ok,
  OpenFailed,  // missing or unreadable
  Invalid,     // not a site file, or an entry that breaks the rules
  Newer,       // a format version this program does not know
  WriteFailed, // not saved; the old file is kept
};

// A site file: JSON, {"format": "tcx4611-site", "version": 1, "terminals": [...]},
// one object per terminal with "name", "port", "baud", and optionally "file"
// and "notes". Every entry is checked on load as on add, so a hand-edited
// file cannot slip a name like "../x" into a backup folder.
class CSiteFile {
public:
  static constexpr int kVersion = 1;
  static constexpr int kMaxName = 32;
  static constexpr int kMaxNotes = 500;
  static constexpr int kMaxTerminals = 1000;
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

  QList<SSiteEntry> entries;

  // `detail` gets the reason of anything but Ok.
  ESiteResult Load(const QString &path, QString *detail = nullptr);
  // Atomic: a failed save leaves the old file.
  ESiteResult Save(const QString &path, QString *detail = nullptr) const;
  QByteArray Encode() const;
  ESiteResult Decode(const QByteArray &data, QString *detail = nullptr);

  // The entry of that name (names compare without case, as file systems may), or null.
  const SSiteEntry *Find(const QString &name) const;
  qsizetype IndexOf(const QString &name) const;

  // The entry's file as a path to open: relative ones belong to the site file's folder.
  static QString ResolvedFile(const QString &sitePath, const SSiteEntry &entry);
  // Why `entry` may not be stored, or empty when it may.
  static QString EntryProblem(const SSiteEntry &entry);
  static bool IsValidName(const QString &name);

  static QString MessageText(ESiteResult result, const QString &path, const QString &detail);
};
