#include "CliCommands.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"

#include <cstdio>

void CliError(const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); }

void CliOut(const QString &line) { std::fprintf(stdout, "%s\n", qPrintable(line)); }

int CliNew(const QStringList &args) {
  if (args.size() != 1)
    return 2;
  CCnfDoc doc;
  doc.NewImage();
  QString detail;
  const EFileResult result = CConfigFile::Save(args[0], doc, &detail);
  if (result != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(result, args[0], detail));
    return 1;
  }
  return 0;
}

int CliWords(const QStringList &args) {
  if (args.size() != 1)
    return 2;
  ConfigWords words{};
  QString detail;
  const EFileResult result = CConfigFile::Read(args[0], words, &detail);
  if (result != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(result, args[0], detail));
    return 1;
  }
  for (int a = 0; a < int(words.size()); ++a)
    CliOut(QStringLiteral("%1 %2").arg(a, 3).arg(CCnfDoc::FormatWord(words[size_t(a)])));
  return 0;
}
