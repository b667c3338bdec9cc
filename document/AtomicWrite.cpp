#include "document/AtomicWrite.h"

#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString &path, const QByteArray &data, QString *detail) {
  QSaveFile file(path);
  // Unbuffered, so a short write (a full disk, a file size limit) shows in the
  // count returned here; a buffered write may lose it and still commit.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (detail)
      *detail = file.errorString();
    return false;
  }
  if (file.write(data) != data.size()) {
    if (detail)
      *detail =
          file.error() == QFileDevice::NoError ? Str(IDS_WRITE_INCOMPLETE) : file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (detail)
      *detail = file.errorString();
    return false;
  }
  return true;
}
