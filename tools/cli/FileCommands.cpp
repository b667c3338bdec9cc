// The commands of the command-line tool that work on files only.

#include "CliCommands.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "resources/Strings.h"

#include <QFileInfo>

int CliNew(const CCliArgs &args) {
  const QString path = args.Arg(0);
  // Replacing a file is never the default: it may be someone's configuration.
  if (!args.IsSet("force") && QFileInfo::exists(path)) {
    CliError(Str(40919).arg(path));
    return kCliFailed;
  }
  CCnfDoc doc;
  doc.NewImage();
  QString detail;
  const EFileResult result = CConfigFile::Save(path, doc, &detail);
  if (result != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(result, path, detail));
    return kCliFailed;
  }
  return kCliOk;
}

int CliWords(const CCliArgs &args) {
  const QString path = args.Arg(0);
  ConfigWords words{};
  QString detail;
  const EFileResult result = CConfigFile::Read(path, words, &detail);
  if (result != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(result, path, detail));
    return kCliFailed;
  }
  for (int a = 0; a < int(words.size()); ++a)
    CliOut(QStringLiteral("%1 %2").arg(a, 3).arg(CCnfDoc::FormatWord(words[size_t(a)])));
  return kCliOk;
}
