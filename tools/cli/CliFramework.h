#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// The command-line tool's frame: a table of commands, each with its options,
// its arguments and its help, parsed the same way for all. A new command is
// one table entry (CliTable.cpp) and one function.

enum class ECliValue {
  Flag,   // no value
  Text,   // any text
  Baud,   // 4800 or 9600
  Number, // a whole number from 0 to 99999 (the Options dialog's range)
};

struct SCliOption {
  const char *name;                // long name, given as --name
  const char *shortName = nullptr; // one letter, given as -x
  const char *valueName = nullptr; // shown in the help, e.g. "FILE"
  int helpId = 0;                  // string id of the one-line help
  ECliValue value = ECliValue::Flag;
  bool required = false;
  const char *fallback = nullptr; // default value shown in the help
};

// The options shared by the commands that talk to a terminal.
inline const SCliOption kPortOption{
    .name = "port", .valueName = "P", .helpId = 41405, .value = ECliValue::Text, .required = true};
inline const SCliOption kBaudOption{.name = "baud",
                                    .valueName = "B",
                                    .helpId = 40299,
                                    .value = ECliValue::Baud,
                                    .fallback = "9600"};
inline const SCliOption kRetriesOption{
    .name = "retries", .valueName = "N", .helpId = 40300, .value = ECliValue::Number};
inline const SCliOption kPauseOption{
    .name = "pause", .valueName = "MS", .helpId = 40301, .value = ECliValue::Number};

inline const SCliOption kTraceOption{
    .name = "trace", .valueName = "FILE", .helpId = 41200, .value = ECliValue::Text};

class CCliArgs;

struct SCliCommand {
  const char *name;
  const char *arguments = ""; // the positional arguments as the usage line shows them
  int summaryId = 0;          // string id of the one-line description
  QList<SCliOption> options = {};
  int minArgs = 0;
  int maxArgs = 0;
  // Returns the exit status: 0 done, 1 failed, 2 usage error (CCliArgs::UsageError).
  int (*run)(const CCliArgs &args) = nullptr;
  // Arguments that start with "-" but name no option of the command are
  // positional: values such as the LED pattern "---___------".
  bool dashValues = false;
};

// Exit statuses.
inline constexpr int kCliOk = 0;
inline constexpr int kCliFailed = 1;
inline constexpr int kCliUsage = 2;

// What a command gets: its checked options and its positional arguments.
class CCliArgs {
public:
  CCliArgs(const SCliCommand &command, QCommandLineParser &parser, QStringList positional)
      : m_command(command), m_parser(parser), m_positional(std::move(positional)) {}

  const SCliCommand &Command() const { return m_command; }
  const QStringList &Positional() const { return m_positional; }
  QString Arg(int i) const { return m_positional.value(i); }
  bool IsSet(const char *option) const;
  QString Value(const char *option) const;
  // A Number or Baud option's value (checked before the command runs), or
  // `fallback` when it was not given.
  int Int(const char *option, int fallback) const;

  // Prints "tcx4611-cli COMMAND: text" and the hint to the help; returns kCliUsage.
  int UsageError(const QString &text) const;

private:
  const SCliCommand &m_command;
  QCommandLineParser &m_parser;
  QStringList m_positional;
};

// The commands, in the order the help lists them.
const QList<SCliCommand> &CliCommandTable();

// The name of the command in `args` (without the program name), as RunCli
// finds it; empty when there is none.
QString CliCommandName(const QStringList &args);

// Parses `args` (without the program name) and runs the command named in it.
int RunCli(const QStringList &args);

// A failure's message to standard error; a line of results, or results as
// they are, to standard output.
void CliError(const QString &message);
void CliOut(const QString &line);
void CliPrint(const QByteArray &bytes);

// `status`, or a failure when some output did not reach standard output (said
// on standard error). RunCli ends with it; a command that ends the program
// itself calls it first.
int FinishOutput(int status);
