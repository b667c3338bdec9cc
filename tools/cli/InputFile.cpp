/*
 * Reads a file or standard input into memory under one size limit, tested on a named file's size
 * and again on the bytes read.
 */
#include "InputFile.h"

#include "CliStringIds.h"

#include "document/AtomicWrite.h"
#include "resources/Strings.h"

#include <QFile>

#include <cstdio>

bool ReadInputFile(const QString &path, QByteArray &data, QString *reason) {
  QFile file;
  if (path == QLatin1StringView("-")) {
    // Standard input gets no size check beforehand; only the one after the read applies.
    if (!file.open(stdin, QIODevice::ReadOnly)) {
      *reason = file.errorString();
      return false;
    }
  } else {
    if (!OpenRegularFile(file, path, reason))
      return false;
    if (file.size() > kMaxInputBytes) {
      *reason = Str(IDS_INPUT_TOO_LARGE).arg(kMaxInputBytes);
      return false;
    }
  }
  // One byte more than allowed tells a pipe, or a file that grew, that is too long.
  data = file.read(kMaxInputBytes + 1);
  if (data.size() > kMaxInputBytes) {
    data.clear();
    *reason = Str(IDS_INPUT_TOO_LARGE).arg(kMaxInputBytes);
    return false;
  }
  // An error can leave a short or empty array, which looks like a short file.
  if (file.error() != QFileDevice::NoError) {
    *reason = file.errorString();
    return false;
  }
  return true;
}
