// tcx_langcheck <Name.txt>: checks a translated string table against the
// built-in English one before the build turns it into a language library.
// Fails on what would break the editor (a bad line, a lost or changed %-format,
// a changed number of line pieces); notes what only shows English.

#include "resources/Strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

QStringList Formats(const QString &text) {
  static const QRegularExpression format(
      QStringLiteral("%[-+ #0]*[0-9]*(?:\\.[0-9]+)?[a-zA-Z]|%[0-9]+|%%"));
  QStringList found;
  for (auto it = format.globalMatch(text); it.hasNext();)
    found << it.next().captured();
  return found;
}

void Say(const char *kind, const QString &file, const QString &text) {
  std::fprintf(stderr, "%s: %s: %s\n", qPrintable(file), kind, qPrintable(text));
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tcx_langcheck <Name.txt>\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Say("error", path, file.errorString());
    return 1;
  }
  CStringTable table;
  QString error;
  if (!table.Parse(file.readAll(), &error)) {
    Say("error", path, error);
    return 1;
  }
  if (table.Language().isEmpty()) {
    Say("error", path, QStringLiteral("no \"@language<TAB>name\" line"));
    return 1;
  }
  if (table.CharSet() < 0 || table.CharSet() > 255) {
    Say("error", path, QStringLiteral("@charset must be 0 to 255"));
    return 1;
  }

  const CStringTable &english = EnglishStrings();
  bool failed = false;
  for (int id : table.Ids()) {
    if (!english.Contains(id)) {
      Say("note", path, QStringLiteral("id %1 is not used by the editor").arg(id));
      continue;
    }
    const QString theirs = table.Text(id);
    const QString ours = english.Text(id);
    if (Formats(theirs) != Formats(ours)) {
      Say("error", path,
          QStringLiteral("id %1 must keep the formats \"%2\" in this order")
              .arg(id)
              .arg(Formats(ours).join(u' ')));
      failed = true;
    }
    if (ours.contains(u'\n') && theirs.count(u'\n') != ours.count(u'\n')) {
      Say("error", path,
          QStringLiteral("id %1 must keep %2 line breaks (\\n)").arg(id).arg(ours.count(u'\n')));
      failed = true;
    }
  }
  qsizetype missing = 0;
  for (int id : english.Ids())
    missing += table.Contains(id) ? 0 : 1;
  if (missing > 0)
    Say("note", path, QStringLiteral("%1 texts not translated; they show in English").arg(missing));
  return failed ? 1 : 0;
}
