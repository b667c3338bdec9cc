/*
 * Converts a list of terminals to JSON and back. Load() limits the file's size and hands the bytes
 * to Decode(), which checks the header fields, then each entry, and replaces `entries` only when
 * all have passed, so a refused file leaves the list as it was. Save() writes what Encode() gives
 * and checks no entry, so callers must run EntryProblem() and look for a taken name before adding
 * one.
 */
#include "document/CSiteFile.h"

#include "document/AtomicWrite.h"
#include "document/SiteStringIds.h"
#include "resources/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

constexpr const char *kFormat = "tcx4611-site";

// Line and paragraph separators are tested by themselves because Unicode does not class them as
// control characters. Tabs and newlines are, so they are refused too.
bool HasControl(const QString &text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      return true;
  return false;
}

} // namespace

bool CSiteFile::IsValidName(const QString &name) {
  // The first character cannot be a dot, so ".." and "../x" fail. One character plus up to 31 more
  // gives the 32 of kMaxName, so the two must change together.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,31}$"));
  return pattern.match(name).hasMatch();
}

// Reports the first broken rule only. Whether the name is already taken is not tested, since that
// needs the whole list.
QString CSiteFile::EntryProblem(const SSiteEntry &e) {
  if (!IsValidName(e.name))
    return Str(IDS_SITE_BAD_NAME).arg(e.name);
  if (e.port.trimmed().isEmpty() || HasControl(e.port))
    return Str(IDS_SITE_BAD_PORT);
  if (e.baud != 4800 && e.baud != 9600)
    return Str(IDS_SITE_BAD_BAUD).arg(e.baud);
  if (HasControl(e.file))
    return Str(IDS_SITE_BAD_FIELD).arg(QStringLiteral("file"));
  if (e.notes.size() > kMaxNotes || HasControl(e.notes))
    return Str(IDS_SITE_BAD_NOTES).arg(kMaxNotes);
  return {};
}

qsizetype CSiteFile::IndexOf(const QString &name) const {
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

const SSiteEntry *CSiteFile::Find(const QString &name) const {
  const qsizetype i = IndexOf(name);
  // The pointer leads into `entries`, so it is good only until that list is changed.
  return i < 0 ? nullptr : &entries[i];
}

QString CSiteFile::ResolvedFile(const QString &sitePath, const SSiteEntry &entry) {
  // An empty name would otherwise resolve to the site file's folder itself.
  if (entry.file.isEmpty())
    return {};
  // With the site file in /data, "../conf/a" becomes "/conf/a"; an absolute name ignores the
  // folder.
  return QDir::cleanPath(QFileInfo(sitePath).absoluteDir().absoluteFilePath(entry.file));
}

QByteArray CSiteFile::Encode() const {
  QJsonArray terminals;
  for (const SSiteEntry &e : entries) {
    QJsonObject o{{QStringLiteral("name"), e.name},
                  {QStringLiteral("port"), e.port},
                  {QStringLiteral("baud"), e.baud}};
    // Empty optional fields are left out; Decode() reads a missing one back as empty.
    if (!e.file.isEmpty())
      o.insert(QStringLiteral("file"), e.file);
    if (!e.notes.isEmpty())
      o.insert(QStringLiteral("notes"), e.notes);
    terminals.append(o);
  }
  const QJsonObject root{{QStringLiteral("format"), QLatin1StringView(kFormat)},
                         {QStringLiteral("version"), kVersion},
                         {QStringLiteral("terminals"), terminals}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ESiteResult CSiteFile::Decode(const QByteArray &data, QString *detail) {
  auto fail = [&](ESiteResult r, const QString &why) {
    if (detail)
      *detail = why;
    return r;
  };
  QJsonParseError error{};
  const QJsonDocument json = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError)
    return fail(ESiteResult::Invalid, error.errorString());
  const QJsonObject root = json.object();
  if (!json.isObject() ||
      root.value(QStringLiteral("format")).toString() != QLatin1StringView(kFormat))
    return fail(ESiteResult::Invalid, Str(IDS_SITE_BAD_FIELD).arg(QStringLiteral("format")));
  const QJsonValue version = root.value(QStringLiteral("version"));
  // toInt() gives 0 for a fraction, so 1.5 differs from it and is refused, as is a version written
  // as text.
  if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt())
    return fail(ESiteResult::Invalid, Str(IDS_SITE_BAD_FIELD).arg(QStringLiteral("version")));
  // Tested before the terminals are looked at, so a newer file is reported as newer even if its
  // list has another shape. The detail is the bare number.
  if (version.toInt() > kVersion)
    return fail(ESiteResult::Newer, QString::number(version.toInt()));
  const QJsonValue list = root.value(QStringLiteral("terminals"));
  if (!list.isArray() || list.toArray().size() > kMaxTerminals)
    return fail(ESiteResult::Invalid, Str(IDS_SITE_BAD_FIELD).arg(QStringLiteral("terminals")));

  QList<SSiteEntry> loaded;
  int number = 0;
  for (const QJsonValue &v : list.toArray()) {
    ++number;
    const QJsonObject o = v.toObject();
    // A missing optional field passes and leaves `out` alone. A missing required field fails, and
    // so does a field of another type, null included.
    auto text = [&](const char *key, bool required, QString *out) {
      const QJsonValue field = o.value(QLatin1StringView(key));
      if (field.isUndefined() && !required)
        return true;
      *out = field.toString();
      return field.isString();
    };
    SSiteEntry e;
    const QJsonValue baud = o.value(QStringLiteral("baud"));
    QString bad;
    // Tested first, because toObject() turns anything else into an empty object and the missing
    // name would get the blame.
    if (!v.isObject())
      bad = QStringLiteral("terminals");
    else if (!text("name", true, &e.name))
      bad = QStringLiteral("name");
    else if (!text("port", true, &e.port))
      bad = QStringLiteral("port");
    else if (!baud.isUndefined() && !baud.isDouble())
      bad = QStringLiteral("baud");
    else if (!text("file", false, &e.file))
      bad = QStringLiteral("file");
    else if (!text("notes", false, &e.notes))
      bad = QStringLiteral("notes");
    // A missing baud keeps the default 9600. A fraction becomes -1, which EntryProblem() then
    // refuses.
    if (!baud.isUndefined())
      e.baud = baud.toInt(-1);
    QString problem = bad.isEmpty() ? EntryProblem(e) : Str(IDS_SITE_BAD_FIELD).arg(bad);
    if (problem.isEmpty()) {
      // Names compare without case, so "Hall" after "hall" is refused and the later entry is the
      // one reported.
      for (const SSiteEntry &earlier : loaded)
        if (earlier.name.compare(e.name, Qt::CaseInsensitive) == 0)
          problem = Str(IDS_SITE_NAME_TAKEN).arg(e.name);
    }
    if (!problem.isEmpty())
      return fail(ESiteResult::Invalid, Str(IDS_SITE_ENTRY_REASON).arg(number).arg(problem));
    loaded << e;
  }
  entries = loaded;
  return ESiteResult::Ok;
}

ESiteResult CSiteFile::Load(const QString &path, QString *detail) {
  QFile file;
  if (!OpenRegularFile(file, path, detail))
    return ESiteResult::OpenFailed;
  if (file.size() > kMaxFileBytes) {
    if (detail)
      *detail = Str(IDS_SITE_BAD_FIELD).arg(QStringLiteral("size"));
    return ESiteResult::Invalid;
  }
  // The read has its own limit, so a file that grows after the size check still cannot fill
  // memory.
  return Decode(file.read(kMaxFileBytes + 1), detail);
}

ESiteResult CSiteFile::Save(const QString &path, QString *detail) const {
  return WriteFileAtomically(path, Encode(), detail) ? ESiteResult::Ok : ESiteResult::WriteFailed;
}

QString CSiteFile::MessageText(ESiteResult result, const QString &path, const QString &detail) {
  const QString shown = QDir::toNativeSeparators(path);
  switch (result) {
  case ESiteResult::Ok: return {};
  // The two-argument arg() replaces both places in one pass, so a "%2" inside the path is not
  // taken for a placeholder.
  case ESiteResult::OpenFailed: return Str(IDS_SITE_READ_FAILED).arg(shown, detail);
  case ESiteResult::Invalid: return Str(IDS_SITE_NOT_A_SITE).arg(shown, detail);
  case ESiteResult::Newer: return Str(IDS_SITE_NEWER).arg(shown, detail);
  case ESiteResult::WriteFailed: return Str(IDS_SITE_SAVE_FAILED).arg(shown, detail);
  }
  return {};
}
