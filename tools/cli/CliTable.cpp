/*
 * Describes the tool's commands as data: each entry gives a name, its arguments and options, the
 * ids of its help texts and the function that runs it. The option constants come first, and
 * CliCommandTable() copies them into its entries. The handlers look options up by the same names,
 * as in args.IsSet("force"), so a name changed here has to change there too. The table is built on
 * the first call and shared by later ones.
 */
#include "CliCommands.h"

namespace {

const SCliOption kForceOption{.name = "force", .shortName = "f", .helpId = 40925};
// Required, since read and import take the path straight from Value("output") without testing that
// it was given.
const SCliOption kOutputOption{.name = "output",
                               .shortName = "o",
                               .valueName = "FILE",
                               .helpId = 40302,
                               .value = ECliValue::Text,
                               .required = true};

// A terminal as the source of a command that also takes a file.
const SCliOption kSourcePortOption{
    .name = "port", .valueName = "P", .helpId = 41405, .value = ECliValue::Text};
// Copies its options when it is initialised, so kSourcePortOption has to be defined above it.
const QList<SCliOption> kSourceOptions{kSourcePortOption, kBaudOption, kRetriesOption, kPauseOption,
                                       kTraceOption};
// CliShow checks the value against text, csv and json and picks text itself when the option is
// absent, so a new format or another fallback needs a change there as well.
const SCliOption kFormatOption{.name = "format",
                               .valueName = "FORMAT",
                               .helpId = 40992,
                               .value = ECliValue::Text,
                               .fallback = "text"};
const SCliOption kWordsOption{.name = "words", .helpId = 40995};
// Not required: CliExport hands the value to Output(), which prints to standard output for an
// empty path.
const SCliOption kTextOutputOption{.name = "output",
                                   .shortName = "o",
                                   .valueName = "FILE",
                                   .helpId = 40996,
                                   .value = ECliValue::Text};
// Not required: without it CliSet saves over the FILE it read.
const SCliOption kSetOutputOption{.name = "output",
                                  .shortName = "o",
                                  .valueName = "OUT",
                                  .helpId = 40999,
                                  .value = ECliValue::Text};
// The bound for commands with an open list. For set, FILE and 1023 groups of four make 4093
// arguments; one more group would make 4097.
constexpr int kManyArgs = 4096;
const SCliOption kReportOutputOption{.name = "output",
                                     .shortName = "o",
                                     .valueName = "FILE",
                                     .helpId = 40955,
                                     .value = ECliValue::Text,
                                     .required = true};
// CliWrite negates this option and the next, so a plain write makes the backup and verifies.
const SCliOption kNoBackupOption{.name = "no-backup", .helpId = 40327};
const SCliOption kNoVerifyOption{.name = "no-verify", .helpId = 40328};
const SCliOption kPasswordFileOption{
    .name = "password-file", .valueName = "FILE", .helpId = 41009, .value = ECliValue::Text};

} // namespace

const QList<SCliCommand> &CliCommandTable() {
  // show, diff, export and report set no minArgs because --port can stand in for a positional
  // source; the first three check for a missing source themselves. help has no handler, so a
  // caller has to deal with it before calling run.
  static const QList<SCliCommand> table = {
      {.name = "new",
       .arguments = "FILE",
       .summaryId = 40922,
       .options = {kForceOption},
       .minArgs = 1,
       .maxArgs = 1,
       .run = CliNew},
      {.name = "words",
       .arguments = "FILE",
       .summaryId = 40923,
       .options = {},
       .minArgs = 1,
       .maxArgs = 1,
       .run = CliWords},
      {.name = "read",
       .summaryId = 40293,
       .options = {kPortOption, kBaudOption, kRetriesOption, kPauseOption, kOutputOption,
                   kTraceOption},
       .run = CliRead},
      {.name = "write",
       .arguments = "FILE",
       .summaryId = 40294,
       .options = {kPortOption, kBaudOption, kRetriesOption, kPauseOption, kNoBackupOption,
                   kNoVerifyOption, kPasswordFileOption, kTraceOption},
       .minArgs = 1,
       .maxArgs = 1,
       .run = CliWrite},
      {.name = "status",
       .summaryId = 40295,
       .options = {kPortOption, kBaudOption, kTraceOption},
       .run = CliStatus},
      {.name = "set-time",
       .summaryId = 40296,
       .options = {kPortOption, kBaudOption, kPasswordFileOption, kTraceOption},
       .run = CliSetTime},
      {.name = "command",
       .arguments = "N",
       .summaryId = 40297,
       .options = {kPortOption, kBaudOption, kTraceOption},
       .minArgs = 1,
       .maxArgs = 1,
       .run = CliCommand},
      {.name = "show",
       .arguments = "SOURCE [PAGE...]",
       .summaryId = 40976,
       .options = kSourceOptions + QList{kFormatOption},
       .maxArgs = kManyArgs,
       .run = CliShow},
      {.name = "set",
       .arguments = "FILE PAGE ROW FIELD VALUE [PAGE ROW FIELD VALUE...]",
       .summaryId = 40977,
       .options = {kSetOutputOption},
       .minArgs = 5,
       .maxArgs = kManyArgs,
       .run = CliSet,
       .dashValues = true},
      {.name = "diff",
       .arguments = "A B",
       .summaryId = 40984,
       .options = kSourceOptions + QList{kWordsOption},
       .maxArgs = 2,
       .run = CliDiff},
      {.name = "export",
       .arguments = "SOURCE",
       .summaryId = 40987,
       .options = kSourceOptions + QList{kTextOutputOption},
       .maxArgs = 1,
       .run = CliExport},
      {.name = "import",
       .arguments = "TEXT",
       .summaryId = 40990,
       .options = {kOutputOption, kForceOption},
       .minArgs = 1,
       .maxArgs = 1,
       .run = CliImport},
      {.name = "report",
       .arguments = "SOURCE",
       .summaryId = 40954,
       .options = kSourceOptions + QList{kReportOutputOption},
       .maxArgs = 1,
       .run = CliReport},
      SiteCommand(),
      {.name = "help",
       .arguments = "[COMMAND]",
       .summaryId = 40924,
       .options = {},
       .maxArgs = 1,
       .run = nullptr},
  };
  return table;
}
