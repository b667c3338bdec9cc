#include "CliCommands.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

const SCliCommand kCommands[] = {
    {"new", "new FILE            write the default configuration to FILE", CliNew},
    {"words", "words FILE          print the 256 words of FILE, one a line", CliWords},
    {"read", "read --port P [--baud B] -o FILE   read the terminal's configuration into FILE",
     CliRead},
    {"write", "write --port P [--baud B] FILE    write FILE to the terminal", CliWrite},
    {"status", "status --port P [--baud B]        print the terminal's status", CliStatus},
    {"set-time", "set-time --port P [--baud B]      set the terminal's clock to this PC's time",
     CliSetTime},
    {"command", "command --port P [--baud B] N     fire direct command DCN (1..8)", CliCommand},
    {"show", "show SOURCE [PAGE...] [--format text|csv|json]   print pages as tables", CliShow},
    {"set", "set FILE PAGE ROW FIELD VALUE [...] [-o OUT]   change fields as the pages do",
     CliSet},
    {"diff", "diff A B [--words]   differences in page terms; exit 0 same, 1 different",
     CliDiff},
    {"export", "export SOURCE [-o OUT]   the configuration as text", CliExport},
    {"import", "import TEXT -o FILE   a configuration text back into a file", CliImport},
};

int Usage() {
  std::fprintf(stderr, "usage: tcx4611-cli COMMAND [ARGS]\n");
  for (const SCliCommand &c : kCommands)
    std::fprintf(stderr, "  %s\n", c.usage);
  return 2;
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Valdrane"));
  QCoreApplication::setApplicationName(QStringLiteral("Tcx4611"));
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty())
    return Usage();
  const QString name = args.takeFirst();
  for (const SCliCommand &c : kCommands) {
    if (name == QLatin1StringView(c.name)) {
      const int status = c.run(args);
      if (status == 2)
        std::fprintf(stderr, "usage: tcx4611-cli %s\n", c.usage);
      return status;
    }
  }
  return Usage();
}
