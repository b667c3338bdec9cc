#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class CCnfDoc;

using ConfigWords = std::array<quint16, 256>;

// What became of a load or save; the message texts come with MessageText().
enum class EFileResult {
  Ok,
  Invalid,     // bad header, version or model tag, empty or short file
  OpenFailed,  // the file could not be opened for reading
  WriteFailed, // the file could not be written; the old one is kept
};

// The configuration file: counted "Tcx4x10", version 1, counted model tag,
// 256 little-endian words. Written always with the tag "4611": 527 bytes.
class CConfigFile {
public:
  static QByteArray Encode(const CCnfDoc &doc);
  static QByteArray Encode(const ConfigWords &words);
  // Decodes without touching anything on failure.
  static EFileResult Decode(const QByteArray &data, ConfigWords &words);

  static EFileResult Read(const QString &path, ConfigWords &words, QString *detail = nullptr);
  static EFileResult Write(const QString &path, const ConfigWords &words,
                           QString *detail = nullptr);

  // Open: the image, the name and the cleared modified flag change only when
  // the whole file was good; a refused file leaves the document as it was.
  static EFileResult Open(const QString &path, CCnfDoc &doc, QString *detail = nullptr);
  // Save: atomic, so a failed save leaves the old file and the modified flag.
  static EFileResult Save(const QString &path, CCnfDoc &doc, QString *detail = nullptr);

  // The user-facing message for a result (empty for Ok).
  static QString MessageText(EFileResult result, const QString &path, const QString &detail);

  static ConfigWords Words(const CCnfDoc &doc);

  static bool IsAcceptedModel(const QString &tag);
};
