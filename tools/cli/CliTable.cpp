#include "CliCommands.h"

namespace {

const SCliOption kForceOption{.name = "force", .shortName = "f", .helpId = 40925};
const SCliOption kOutputOption{.name = "output",
                               .shortName = "o",
                               .valueName = "FILE",
                               .helpId = 40302,
                               .value = ECliValue::Text,
                               .required = true};

} // namespace

const QList<SCliCommand> &CliCommandTable() {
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
       .options = {kPortOption, kBaudOption, kRetriesOption, kPauseOption, kOutputOption},
       .run = CliRead},
      {.name = "write",
       .arguments = "FILE",
       .summaryId = 40294,
       .options = {kPortOption, kBaudOption, kRetriesOption, kPauseOption},
       .minArgs = 1,
       .maxArgs = 1,
       .run = CliWrite},
      {.name = "status",
       .summaryId = 40295,
       .options = {kPortOption, kBaudOption},
       .run = CliStatus},
      {.name = "set-time",
       .summaryId = 40296,
       .options = {kPortOption, kBaudOption},
       .run = CliSetTime},
      {.name = "command",
       .arguments = "N",
       .summaryId = 40297,
       .options = {kPortOption, kBaudOption},
       .minArgs = 1,
       .maxArgs = 1,
       .run = CliCommand},
      {.name = "help",
       .arguments = "[COMMAND]",
       .summaryId = 40924,
       .options = {},
       .maxArgs = 1,
       .run = nullptr},
  };
  return table;
}
