// tcx_langcheck [--partial] <Name.txt>: checks a translated string table
// against the built-in English one before the build turns it into a language
// library. Fails on what would break the editor or leave it half translated;
// --partial (fixtures, work in progress) lets missing texts show in English.

#include "resources/Strings.h"
#include "resources/TranslationCheck.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

void Say(const char *kind, const QString &file, const QString &text) {
  std::fprintf(stderr, "%s: %s: %s\n", qPrintable(file), kind, qPrintable(text));
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool partial = args.removeAll(QStringLiteral("--partial")) > 0;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tcx_langcheck [--partial] <Name.txt>\n");
    return 2;
  }
  const QString path = args.first();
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
  const STranslationCheck check = CheckTranslation(
      EnglishStrings(), table, partial ? ETranslationScope::Partial : ETranslationScope::Complete);
  for (const QString &note : check.notes)
    Say("note", path, note);
  for (const QString &problem : check.errors)
    Say("error", path, problem);
  return check.errors.isEmpty() ? 0 : 1;
}
