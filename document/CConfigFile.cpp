/*
 * Turns a document's 256 words into the bytes of a configuration file and back, and decides when
 * the document's path and modified flag follow. Saving gathers the words, encodes them and hands
 * the bytes to an atomic write. Opening decodes into local arrays first and copies into the
 * document only after every check has passed. A failure travels up as an EFileResult beside an
 * optional detail text, and MessageText joins the two for the user.
 */
#include "document/CConfigFile.h"

#include "document/AtomicWrite.h"
#include "document/CCnfDoc.h"
#include "document/CountedString.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr quint16 kVersion = 1;
const QByteArray kHeader = QByteArrayLiteral("Tcx4x10");
const QByteArray kWrittenModel = QByteArrayLiteral("4611");
} // namespace

bool CConfigFile::IsAcceptedModel(const QString &tag) {
  return tag == u"4610" || tag == u"4510" || tag == u"4611" || tag == u"4511";
}

// An entry whose text is no hexadecimal number counts as 0 here, so it is saved as 0 and does not
// stop the save.
ConfigWords CConfigFile::Words(const CCnfDoc &doc) {
  ConfigWords words{};
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    words[a] = doc.Value(a);
  return words;
}

QByteArray CConfigFile::Encode(const CCnfDoc &doc) { return Encode(Words(doc)); }

QByteArray CConfigFile::Encode(const ConfigWords &words) {
  QByteArray out;
  // The counted header takes 8 bytes, the version 2, the counted model tag 5 and the 256 words
  // 512, which makes 527.
  out.reserve(527);
  WriteCountedString(out, kHeader);
  char le[2];
  qToLittleEndian<quint16>(kVersion, le);
  out.append(le, 2);
  WriteCountedString(out, kWrittenModel);
  for (quint16 w : words) {
    qToLittleEndian<quint16>(w, le);
    out.append(le, 2);
  }
  return out;
}

EFileResult CConfigFile::Decode(const QByteArray &data, ConfigWords &words) {
  qsizetype pos = 0;
  QString header;
  if (!ReadCountedString(data, pos, header) || header != QLatin1StringView(kHeader))
    return EFileResult::Invalid;
  if (data.size() - pos < 2 || qFromLittleEndian<quint16>(data.constData() + pos) != kVersion)
    return EFileResult::Invalid;
  pos += 2;
  QString model;
  if (!ReadCountedString(data, pos, model) || !IsAcceptedModel(model))
    return EFileResult::Invalid;
  // Only a minimum is checked, so bytes after the last word are ignored. Nothing has been stored
  // in words up to here, which keeps the caller's array intact on every refusal.
  if (data.size() - pos < qsizetype(2 * words.size()))
    return EFileResult::Invalid;
  for (size_t a = 0; a < words.size(); ++a)
    words[a] = qFromLittleEndian<quint16>(data.constData() + pos + 2 * a);
  return EFileResult::Ok;
}

EFileResult CConfigFile::Read(const QString &path, ConfigWords &words, QString *detail) {
  QFile file;
  if (!OpenRegularFile(file, path, detail))
    return EFileResult::OpenFailed;
  // A good file is 527 bytes; a little more than the largest header form is
  // read, so an oversized file cannot make us allocate much.
  const QByteArray data = file.read(64 * 1024);
  ConfigWords decoded{};
  const EFileResult result = Decode(data, decoded);
  if (result == EFileResult::Ok)
    words = decoded;
  return result;
}

EFileResult CConfigFile::Write(const QString &path, const ConfigWords &words, QString *detail) {
  return WriteFileAtomically(path, Encode(words), detail) ? EFileResult::Ok
                                                          : EFileResult::WriteFailed;
}

EFileResult CConfigFile::Open(const QString &path, CCnfDoc &doc, QString *detail) {
  ConfigWords words{};
  const EFileResult result = Read(path, words, detail);
  if (result != EFileResult::Ok)
    return result;
  // The flag is cleared after the words are stored, so it ends false whatever the setters did to
  // it. The announcement comes last, so listeners find the new words, path and flag in place.
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    doc.SetValue(a, words[a]);
  doc.SetPathName(path);
  doc.SetModified(false);
  doc.NotifyImageReplaced();
  return EFileResult::Ok;
}

EFileResult CConfigFile::Save(const QString &path, CCnfDoc &doc, QString *detail) {
  const EFileResult result = Write(path, Words(doc), detail);
  if (result == EFileResult::Ok) {
    doc.SetPathName(path);
    doc.SetModified(false);
  }
  return result;
}

QString CConfigFile::MessageText(EFileResult result, const QString &path, const QString &detail) {
  switch (result) {
  case EFileResult::Ok: return {};
  case EFileResult::Invalid: return Str(IDS_INVALID_CONFIG);
  case EFileResult::OpenFailed: return Str(IDS_FILE_OPEN_FAILED).arg(path, detail);
  case EFileResult::WriteFailed: return Str(IDS_FILE_SAVE_FAILED).arg(path, detail);
  }
  return {};
}
