/*
 * Turns an argument list into one call of a command function from the command table. RunCli hands
 * the arguments to Dispatch, which finds the command's name, parses the rest with that command's
 * own options, checks the values and then calls the function with a CCliArgs. Requests for help
 * and usage errors are answered before a command runs. Every path returns through FinishOutput,
 * which shares the first write error with CliPrint and turns lost output into a failure.
 */
#include "CliFramework.h"
#include "CliStringIds.h"

#include "link/LinkStringIds.h"
#include "resources/Strings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char *kProgram = "tcx4611-cli";

// The help option every command takes; "help" is also a command.
const SCliOption kHelpOption{.name = "help", .shortName = "h", .helpId = 40926};

QString ProgramName() { return QLatin1StringView(kProgram); }

QString Dashed(const SCliOption &o) { return QStringLiteral("--") + QLatin1StringView(o.name); }

// A new list on each call: whoever keeps a pointer to one of its options must keep the list as
// well.
QList<SCliOption> OptionsOf(const SCliCommand &c) { return c.options + QList{kHelpOption}; }

// The value name decides the kind of option: with one, Qt's parser expects a value; without one,
// the option is a plain flag.
QCommandLineOption ToQt(const SCliOption &o) {
  QStringList names{QLatin1StringView(o.name)};
  if (o.shortName)
    names.prepend(QLatin1StringView(o.shortName));
  return o.valueName ? QCommandLineOption(names, QString(), QLatin1StringView(o.valueName))
                     : QCommandLineOption(names);
}

// Matches the exact name, case included. The result points into the command table, or is null for
// an unknown name.
const SCliCommand *FindCommand(const QString &name) {
  for (const SCliCommand &c : CliCommandTable())
    if (name == QLatin1StringView(c.name))
      return &c;
  return nullptr;
}

// Whether `arg` names an option of any command that takes a value, so that the
// argument after it is that value and not the command's name.
bool TakesValue(const QString &arg) {
  // In the form --name=value the value is already included, so the next argument is not part of
  // it.
  if (arg.contains(u'='))
    return false;
  // The command is not known yet at this point, so the options of all commands count. An option
  // name shared by several commands should therefore take a value in each of them or in none.
  for (const SCliCommand &c : CliCommandTable())
    for (const SCliOption &o : c.options) {
      if (!o.valueName)
        continue;
      if (arg == Dashed(o) || (o.shortName && arg == u'-' + QLatin1StringView(o.shortName)))
        return true;
    }
  return false;
}

// The index of the command's name: the first argument that is neither an
// option nor an option's value; -1 when there is none.
qsizetype CommandIndex(const QStringList &args) {
  // For {"--port", "p", "read"}, index 0 takes a value, so index 1 is skipped and the result is 2.
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    if (a == QLatin1StringView("--"))
      return i + 1 < args.size() ? i + 1 : -1;
    if (!a.startsWith(u'-') || a == QLatin1StringView("-"))
      return i;
    if (TakesValue(a))
      ++i;
  }
  return -1;
}

// Required options appear bare and the others in brackets, as in "--port P [--baud B]". The help
// option is left out. The arguments text must not be null; an empty one adds nothing.
QString UsageLine(const SCliCommand &c) {
  QString line = ProgramName() + u' ' + QLatin1StringView(c.name);
  for (const SCliOption &o : c.options) {
    QString part = Dashed(o);
    if (o.valueName)
      part += u' ' + QLatin1StringView(o.valueName);
    line += u' ' + (o.required ? part : u'[' + part + u']');
  }
  if (*c.arguments)
    line += u' ' + QLatin1StringView(c.arguments);
  return line;
}

void PrintOptionHelp(std::FILE *out, const SCliOption &o) {
  // Four spaces stand in for "-x, " when there is no short name, so the long names line up.
  QString names = o.shortName ? u'-' + QLatin1StringView(o.shortName) + QStringLiteral(", ")
                              : QStringLiteral("    ");
  names += Dashed(o);
  if (o.valueName)
    names += u' ' + QLatin1StringView(o.valueName);
  std::fprintf(out, "  %-22s %s\n", qPrintable(names), qPrintable(Str(o.helpId)));
}

void PrintCommandHelp(std::FILE *out, const SCliCommand &c) {
  std::fprintf(out, "%s\n\n%s\n\n%s\n", qPrintable(Str(40911).arg(UsageLine(c))),
               qPrintable(Str(c.summaryId)), qPrintable(Str(40913)));
  for (const SCliOption &o : OptionsOf(c))
    PrintOptionHelp(out, o);
}

void PrintOverview(std::FILE *out) {
  std::fprintf(out, "%s\n\n%s\n",
               qPrintable(Str(40911).arg(ProgramName() + QStringLiteral(" COMMAND [OPTIONS]"))),
               qPrintable(Str(40912)));
  for (const SCliCommand &c : CliCommandTable())
    std::fprintf(out, "  %-10s %s\n", c.name, qPrintable(Str(c.summaryId)));
  std::fprintf(out, "\n%s\n  -h, --help   %s\n  --version    %s\n", qPrintable(Str(40913)),
               qPrintable(Str(kHelpOption.helpId)), qPrintable(Str(41602)));
  std::fprintf(out, "\n%s\n", qPrintable(Str(40914)));
}

// For errors found before a command is known; afterwards CCliArgs::UsageError is used, which can
// show the command's usage line.
int OverviewError(const QString &text) {
  std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(text));
  std::fprintf(stderr, "%s\n", qPrintable(Str(40914)));
  return kCliUsage;
}

// "help" and "help COMMAND".
int RunHelp(const QStringList &names) {
  if (names.size() > 1)
    return OverviewError(Str(40918).arg(names[1]));
  if (names.isEmpty()) {
    PrintOverview(stdout);
    return kCliOk;
  }
  const SCliCommand *c = FindCommand(names.first());
  if (!c)
    return OverviewError(Str(40915).arg(names.first()));
  PrintCommandHelp(stdout, *c);
  return kCliOk;
}

// The checks every command gets before it runs: required options, values of
// the typed options, the number of arguments.
QString CheckArgs(const SCliCommand &c, const QCommandLineParser &parser,
                  const QStringList &positional) {
  // Returns the message for the first problem found, or an empty text when there is none. An
  // optional option that was not given is skipped, so the type checks see only values from the
  // command line.
  for (const SCliOption &o : c.options) {
    const QString name = QLatin1StringView(o.name);
    if (!parser.isSet(name)) {
      if (o.required)
        return Str(40916).arg(Dashed(o));
      continue;
    }
    const QString value = parser.value(name);
    bool isNumber = false;
    // The whole text has to be a number: "9600x" leaves isNumber false and is refused.
    const int number = value.toInt(&isNumber);
    if (o.value == ECliValue::Baud && (!isNumber || (number != 4800 && number != 9600)))
      return Str(IDS_UNKNOWN_BAUD).arg(value);
    if (o.value == ECliValue::Number && (!isNumber || number < 0 || number > 99999))
      return Str(40917).arg(Dashed(o), value);
  }
  // The names in the arguments text are separated by spaces, so the number given is the index of
  // the first one missing: with "FILE NAME" and one argument, index 1 names "NAME".
  if (positional.size() < c.minArgs)
    return Str(40916).arg(QString::fromLatin1(c.arguments).split(u' ').value(positional.size()));
  if (positional.size() > c.maxArgs)
    return Str(40918).arg(positional.value(c.maxArgs));
  return {};
}

// The arguments with every one that is no option of `c` moved behind "--".
QStringList DashValuesLast(const SCliCommand &c, const QStringList &args) {
  // Qt's parser would take a value such as "---___" for options, but treats what follows "--" as
  // plain arguments. For an option --port with a value, {"f", "--port", "p", "---___"} becomes
  // {"--port", "p", "--", "f", "---___"}.
  QStringList options, positional;
  // `known` points into this list, so it must outlive the loop.
  const QList<SCliOption> knownOptions = OptionsOf(c);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    if (a == QLatin1StringView("--"))
      continue;
    const SCliOption *known = nullptr;
    for (const SCliOption &o : knownOptions) {
      const QString dashed = Dashed(o);
      if (a == dashed || a.startsWith(dashed + u'=') ||
          (o.shortName && a == u'-' + QLatin1StringView(o.shortName)))
        known = &o;
    }
    if (!known) {
      positional << a;
      continue;
    }
    options << a;
    // The value has to move together with its option. When the option is the last argument there
    // is nothing to move, and the parser reports the missing value.
    if (known->valueName && !a.contains(u'=') && i + 1 < args.size())
      options << args[++i];
  }
  return options + QStringList{QStringLiteral("--")} + positional;
}

// The reason of the first failed write to standard output, kept because
// later calls may change errno before the end of the run reports it.
int g_outErrno = 0;

// Must be called right after a write, while errno still belongs to it. Only the first error is
// stored, and EIO replaces a zero errno because zero here means that no error was noted.
void NoteOutput() {
  if (std::ferror(stdout) && !g_outErrno)
    g_outErrno = errno ? errno : EIO;
}

int Dispatch(const QStringList &args);

} // namespace

void CliError(const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); }

void CliOut(const QString &line) { CliPrint(line.toLocal8Bit() + '\n'); }

void CliPrint(const QByteArray &bytes) {
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  // Flushing at once makes a write error show up here, where its errno can still be noted, and not
  // at some later output.
  std::fflush(stdout);
  NoteOutput();
}

// The flush also covers text printed with printf, such as the help, which does not go through
// CliPrint. On lost output a status of 0 becomes 1, while a 1 or 2 from the command is kept.
int FinishOutput(int status) {
  std::fflush(stdout);
  NoteOutput();
  if (!std::ferror(stdout))
    return status;
  CliError(Str(IDS_STDOUT_FAILED).arg(QString::fromLocal8Bit(std::strerror(g_outErrno))));
  return status == kCliOk ? kCliFailed : status;
}

bool CCliArgs::IsSet(const char *option) const {
  // Shared code may ask for an option that this command does not take.
  for (const SCliOption &o : m_command.options)
    if (qstrcmp(o.name, option) == 0)
      return m_parser.isSet(QLatin1StringView(option));
  return false;
}

// Empty both when the option was not given and when its value is empty; IsSet tells the two apart.
QString CCliArgs::Value(const char *option) const {
  return IsSet(option) ? m_parser.value(QLatin1StringView(option)) : QString();
}

// toInt gives 0 for text that is no number. CheckArgs rules that out for Baud and Number options,
// but not for Text ones.
int CCliArgs::Int(const char *option, int fallback) const {
  return IsSet(option) ? Value(option).toInt() : fallback;
}

int CCliArgs::UsageError(const QString &text) const {
  std::fprintf(stderr, "%s %s: %s\n", kProgram, m_command.name, qPrintable(text));
  std::fprintf(stderr, "%s\n", qPrintable(Str(40911).arg(UsageLine(m_command))));
  return kCliUsage;
}

QString CliCommandName(const QStringList &args) {
  const qsizetype at = CommandIndex(args);
  return at < 0 ? QString() : args[at];
}

// A result that did not reach standard output (a full disk, a closed
// stream) is a failure, whatever the command did.
int RunCli(const QStringList &args) { return FinishOutput(Dispatch(args)); }

namespace {

int Dispatch(const QStringList &args) {
  QStringList rest = args;
  const qsizetype at = CommandIndex(rest);
  if (at < 0) {
    // Without a command, help may stand among other arguments, whereas --version is accepted only
    // on its own.
    if (rest.contains(QLatin1StringView("--help")) || rest.contains(QLatin1StringView("-h")))
      return RunHelp({});
    if (rest == QStringList{QStringLiteral("--version")}) {
      std::printf("%s %s\n", kProgram, TCX_VERSION);
      return kCliOk;
    }
    return rest.isEmpty() ? OverviewError(Str(40916).arg(QStringLiteral("COMMAND")))
                          : OverviewError(Str(40915).arg(rest.first()));
  }
  // Only the name is taken out, so options may stand before or after it: {"--port", "p", "read",
  // "f"} leaves {"--port", "p", "f"}.
  const QString name = rest.takeAt(at);
  if (name == QLatin1StringView("help"))
    return RunHelp(rest);
  const SCliCommand *command = FindCommand(name);
  if (!command)
    return OverviewError(Str(40915).arg(name));

  QCommandLineParser parser;
  for (const SCliOption &o : OptionsOf(*command))
    parser.addOption(ToQt(o));
  // Made before parsing only to report errors, hence without positional arguments. It refers to
  // the parser and does not copy it, so the parser must outlive it.
  CCliArgs checked(*command, parser, {});
  if (command->dashValues)
    rest = DashValuesLast(*command, rest);
  // parse() reports failure to the caller, where process() would end the program itself and bypass
  // FinishOutput. The parser skips the first element as the program's name.
  if (!parser.parse(QStringList{ProgramName()} + rest))
    return checked.UsageError(parser.errorText());
  // Comes before CheckArgs, so that help is shown even when required options are missing.
  if (parser.isSet(QLatin1StringView(kHelpOption.name))) {
    PrintCommandHelp(stdout, *command);
    return kCliOk;
  }
  const QStringList positional = parser.positionalArguments();
  const QString problem = CheckArgs(*command, parser, positional);
  if (!problem.isEmpty())
    return checked.UsageError(problem);
  return command->run(CCliArgs(*command, parser, positional));
}

} // namespace
