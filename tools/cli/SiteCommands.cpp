// The site commands: a file of terminals, and one command over all of them.

#include "CliCommands.h"
#include "CliText.h"
#include "Password.h"
#include "SiteRun.h"
#include "SiteWorker.h"

#include "document/AtomicWrite.h"
#include "document/CConfigFile.h"
#include "document/CSiteFile.h"
#include "document/SiteStringIds.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Add, Remove and List work on the site file alone. The other four act on chosen entries, so
// CliSite loads the site and settles the job count before it calls them.
enum class EAction { Add, Remove, List, Status, Backup, Diff, Write };

// What CliSite checks a command line against before any action runs: the word, the options it
// takes and how many names may follow.
struct SAction {
  const char *word;
  EAction action;
  QList<const char *> options; // the options this one takes
  // The site counts, the action's word does not: "remove SITE NAME" counts as 2, "list SITE" as 1.
  int minArgs, maxArgs;        // after the action's word: the site, then names
};

// A practical "no limit" on names. It includes the site, so 4095 names fit; SiteCommand adds one
// more for the action's word.
constexpr int kAnyNames = 4096;

// The list is static and handed out by reference, so the pointer CliSite keeps to one of its rows
// stays valid after the search loop.
const QList<SAction> &Actions() {
  static const QList<SAction> actions = {
      {"add", EAction::Add, {"port", "baud", "file", "notes"}, 2, 2},
      {"remove", EAction::Remove, {}, 2, 2},
      {"list", EAction::List, {}, 1, 1},
      {"status", EAction::Status, {"jobs", "format"}, 1, kAnyNames},
      {"backup", EAction::Backup, {"jobs", "output"}, 1, kAnyNames},
      {"diff", EAction::Diff, {"jobs"}, 1, kAnyNames},
      {"write", EAction::Write, {"jobs", "password-file"}, 1, kAnyNames},
  };
  return actions;
}

// True for Ok; anything else is shown.
bool Reported(ESiteResult result, const QString &path, const QString &detail) {
  if (result != ESiteResult::Ok)
    CliError(CSiteFile::MessageText(result, path, detail));
  return result == ESiteResult::Ok;
}

// The message is already printed when this returns false, so callers just return their exit code.
bool LoadSite(const QString &path, CSiteFile &site) {
  QString detail;
  const ESiteResult r = site.Load(path, &detail);
  return Reported(r, path, detail);
}

bool SaveSite(const QString &path, const CSiteFile &site) {
  QString detail;
  const ESiteResult r = site.Save(path, &detail);
  return Reported(r, path, detail);
}

// Checks the new entry fully before the file is touched, so a refused entry leaves the site as it
// was.
int Add(const CCliArgs &args, const QString &path) {
  // The command's options are shared by the seven actions, so the need for a port is checked here
  // and not in the option table.
  if (!args.IsSet("port"))
    return args.UsageError(Str(40916).arg(QStringLiteral("--port")));
  // Stays empty when the path does not exist yet; the save below then creates the file with this
  // one entry.
  CSiteFile site;
  // Only a missing file starts a new site; an unreadable one is never replaced.
  if (QFileInfo::exists(path) && !LoadSite(path, site))
    return kCliFailed;
  // Argument 0 is the action's word and 1 the site, so the name is argument 2.
  SSiteEntry entry{.name = args.Arg(2),
                   .port = args.Value("port"),
                   .baud = args.Int("baud", 9600),
                   .file = {},
                   .notes = args.Value("notes")};
  if (args.IsSet("file")) {
    // Stored relative to the site file, so a site folder can move as a whole.
    const QString absolute = QFileInfo(args.Value("file")).absoluteFilePath();
    // A relative --file is taken from the current folder first, then rewritten from the site's
    // folder: for /plant/sites/a and /plant/cfg/t1.4x10 the entry holds ../cfg/t1.4x10.
    // CSiteFile::ResolvedFile turns it back before use.
    entry.file = QFileInfo(path).absoluteDir().relativeFilePath(absolute);
  }
  const QString problem = CSiteFile::EntryProblem(entry);
  if (!problem.isEmpty())
    return args.UsageError(problem);
  // An existing name is refused, not overwritten: a bad entry is a usage error, a taken name a
  // failure.
  if (site.Find(entry.name)) {
    CliError(Str(IDS_SITE_NAME_TAKEN).arg(entry.name));
    return kCliFailed;
  }
  // Must be asked before the save, because afterwards the file exists in either case.
  const bool created = !QFileInfo::exists(path);
  site.entries << entry;
  if (!SaveSite(path, site))
    return kCliFailed;
  if (created)
    CliOut(Str(IDS_SITE_CREATED).arg(QDir::toNativeSeparators(path)));
  CliOut(Str(IDS_SITE_ADDED).arg(entry.name, QDir::toNativeSeparators(path)));
  return kCliOk;
}

int Remove(const QString &path, const QString &name) {
  CSiteFile site;
  if (!LoadSite(path, site))
    return kCliFailed;
  // A negative index means the name was not found; takeAt needs a valid one.
  const qsizetype i = site.IndexOf(name);
  if (i < 0) {
    CliError(Str(IDS_SITE_NO_SUCH_NAME).arg(name));
    return kCliFailed;
  }
  // The name is kept from the entry taken out, so the message shows it as the site had it and not
  // as it was typed.
  const QString removed = site.entries.takeAt(i).name;
  if (!SaveSite(path, site))
    return kCliFailed;
  CliOut(Str(IDS_SITE_REMOVED).arg(removed));
  return kCliOk;
}

int List(const QString &path) {
  CSiteFile site;
  if (!LoadSite(path, site))
    return kCliFailed;
  // The headings go in as the first row, so their widths count in the alignment too.
  QList<QStringList> rows{StrList(IDS_SITE_LIST_HEADS)};
  for (const SSiteEntry &e : site.entries)
    rows << QStringList{e.name, e.port, QString::number(e.baud), e.file, e.notes};
  CliPrint(AlignedTable(rows));
  return kCliOk;
}

// The entries named, in the site's order, or all of them.
bool Chosen(const CSiteFile &site, const QStringList &names, QList<SSiteEntry> &chosen) {
  // Every name is checked before any entry is chosen, so one unknown name stops the command before
  // a terminal is contacted.
  for (const QString &n : names)
    if (!site.Find(n)) {
      CliError(Str(IDS_SITE_NO_SUCH_NAME).arg(n));
      return false;
    }
  // Walking the entries instead of the names gives the site's order and takes an entry once even
  // if it is named twice: names "b a b" on a site holding a, b give a, b.
  for (const SSiteEntry &e : site.entries) {
    // With no names given each entry counts as named.
    bool named = names.isEmpty();
    for (const QString &n : names)
      named = named || e.name.compare(n, Qt::CaseInsensitive) == 0;
    if (named)
      chosen << e;
  }
  // An empty choice is an error, so the actions that follow can rely on at least one entry.
  if (chosen.isEmpty())
    CliError(Str(IDS_SITE_EMPTY));
  return !chosen.isEmpty();
}

// Used for the read and write runs. Diff builds its own arguments, as it passes the port as a
// source with the "port:" prefix.
QStringList LinkArgs(const SSiteEntry &e) {
  return {QStringLiteral("--port"), e.port, QStringLiteral("--baud"), QString::number(e.baud)};
}

// One row of the summary. `ok` is kept apart from the texts because the count and the exit code
// are taken from it.
struct SOutcome {
  QString result;
  QString detail;
  bool ok;
};

// Both lists must have the same length and order, since row i joins entry i with outcome i. `copy`
// receives the same bytes that are printed, which Backup stores beside its files.
void PrintSummary(const QList<SSiteEntry> &entries, const QList<SOutcome> &outcomes,
                  QByteArray *copy = nullptr) {
  QList<QStringList> rows{StrList(IDS_SITE_SUMMARY_HEADS)};
  int good = 0;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    rows << QStringList{entries[i].name, entries[i].port, outcomes[i].result, outcomes[i].detail};
    // Two good runs out of three give the last line the numbers 2 and 3.
    good += outcomes[i].ok ? 1 : 0;
  }
  const QByteArray text =
      AlignedTable(rows) + Str(IDS_SITE_COUNT).arg(good).arg(entries.size()).toUtf8() + '\n';
  CliPrint(text);
  if (copy)
    *copy = text;
}

// For runs that did not end with kCliOk. A task that was not started gets no detail, as there is
// nothing to tell about it.
SOutcome Failed(const SSiteTaskResult &r) {
  if (!r.started)
    return {Str(IDS_SITE_STOPPED), QString(), false};
  // A write that failed after its backup still names the backup.
  const QString out = QString::fromUtf8(r.out).simplified();
  // The child's output was folded to one line above so that it fits into a table cell. After
  // Ctrl+C a failed run is shown as interrupted.
  return {Str(r.interrupted ? IDS_SITE_INTERRUPTED : IDS_SITE_FAILED),
          SiteFailureText(r) + (out.isEmpty() ? QString() : u' ' + out), false};
}

// Runs the tasks; the detail of a good run comes from `detail`.
QList<SOutcome> RunAll(const QList<SSiteTask> &tasks, int jobs,
                       const std::function<QString(qsizetype, const SSiteTaskResult &)> &detail) {
  // Results come back in the order of the tasks, whatever order they ended in, so index i means
  // the same terminal in tasks, results and outcomes.
  const QList<SSiteTaskResult> results = RunSiteTasks(tasks, jobs);
  QList<SOutcome> outcomes;
  // `detail` is called for good runs alone; the others get their text from Failed.
  for (qsizetype i = 0; i < results.size(); ++i)
    outcomes << (results[i].exitCode == kCliOk
                     ? SOutcome{Str(IDS_SITE_OK), detail(i, results[i]), true}
                     : Failed(results[i]));
  return outcomes;
}

// True for an empty list as well, but Chosen has already refused an empty choice.
bool AllOk(const QList<SOutcome> &outcomes) {
  return std::all_of(outcomes.begin(), outcomes.end(), [](const SOutcome &o) { return o.ok; });
}

// Runs this program once per entry as "site status SITE NAME" and reads a JSON object from each
// child's standard output. The answers are then gathered into one table, CSV or JSON array.
int Status(const CCliArgs &args, const QString &sitePath, const QList<SSiteEntry> &entries,
           int jobs) {
  const QString format = args.IsSet("format") ? args.Value("format") : QStringLiteral("text");
  // An unknown format is refused before the runs, so a typing error does not cost a round of all
  // terminals.
  if (format != QLatin1StringView("text") && format != QLatin1StringView("csv") &&
      format != QLatin1StringView("json"))
    return args.UsageError(Str(40997).arg(format));
  QList<SSiteTask> tasks;
  // Naming exactly one entry matters: together with the worker mark in the child's environment it
  // leads CliSite to RunStatusWorker.
  for (const SSiteEntry &e : entries)
    tasks << SSiteTask{e.name,
                       e.port,
                       {QStringLiteral("site"), QStringLiteral("status"),
                        QFileInfo(sitePath).absoluteFilePath(), e.name}};
  const QList<SSiteTaskResult> results = RunSiteTasks(tasks, jobs);

  const QStringList heads = StrList(IDS_SITE_STATUS_HEADS);
  QList<QStringList> rows;
  QJsonArray json;
  bool allOk = true;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const SSiteTaskResult &r = results[i];
    // Output that is not a JSON object gives an empty one here. Its missing values then read as
    // false and empty texts, so a child that died is reported as not reachable.
    const QJsonObject reply = QJsonDocument::fromJson(r.out).object();
    // Both signs are needed: the run must have ended well and its reply must say so.
    const bool ok = r.exitCode == kCliOk && reply.value(QStringLiteral("ok")).toBool();
    allOk = allOk && ok;
    const QString firmware = reply.value(QStringLiteral("firmware")).toString();
    const QString clock = reply.value(QStringLiteral("clock")).toString();
    const QString reason = reply.value(QStringLiteral("reason")).toString();
    // The child's own reason comes first; without one, its messages from standard error are used,
    // or the text for no answer.
    const QString result = ok                 ? Str(IDS_SITE_REACHABLE)
                           : reason.isEmpty() ? SiteFailureText(r)
                                              : reason;
    // The text and CSV forms share these rows, and JSON gets its own array. Both are built, then
    // one is printed.
    rows << QStringList{entries[i].name, entries[i].port, firmware, clock, result};
    json.append(QJsonObject{{QStringLiteral("name"), entries[i].name},
                            {QStringLiteral("port"), entries[i].port},
                            {QStringLiteral("reachable"), ok},
                            {QStringLiteral("firmware"), firmware},
                            {QStringLiteral("clock"), clock},
                            {QStringLiteral("reason"), ok ? QString() : result}});
  }
  if (format == QLatin1StringView("json")) {
    CliPrint(QJsonDocument(json).toJson(QJsonDocument::Indented));
  } else if (format == QLatin1StringView("csv")) {
    QByteArray out;
    // Cells pass through CsvCell before they are joined, because a name or reason can itself
    // contain a comma.
    for (const QStringList &row : QList<QStringList>{heads} + rows) {
      QStringList cells;
      for (const QString &c : row)
        cells << CsvCell(c);
      out += cells.join(u',').toUtf8() + '\n';
    }
    CliPrint(out);
  } else {
    CliPrint(AlignedTable(QList<QStringList>{heads} + rows));
  }
  // The table is printed in full even if some terminals failed; the exit code tells a script about
  // it.
  return allOk ? kCliOk : kCliFailed;
}

// A new folder for this backup, named by the site and the time.
QString NewBackupFolder(const QString &parent, const QString &sitePath) {
  // completeBaseName cuts just the last suffix, so plant.north.site gives a name starting with
  // plant.north_. The time has no colons, which some file systems refuse.
  const QString base = QFileInfo(sitePath).completeBaseName() + u'_' +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  QDir dir(parent);
  QString name = base;
  // A second backup within the same second gets _2, the next _3, so an earlier backup is not mixed
  // with a new one.
  for (int n = 2; dir.exists(name); ++n)
    name = base + u'_' + QString::number(n);
  // mkpath also creates missing parent folders. An empty result tells Backup that the folder could
  // not be made.
  return dir.mkpath(name) ? dir.absoluteFilePath(name) : QString();
}

// Makes the folder first, then runs one "read" per entry that saves into it under the entry's
// name, and finally stores the printed summary there.
int Backup(const CCliArgs &args, const QString &sitePath, const QList<SSiteEntry> &entries,
           int jobs) {
  // Without --output the backups go beside the site file.
  const QString parent =
      args.IsSet("output") ? args.Value("output") : QFileInfo(sitePath).absolutePath();
  const QString folder = NewBackupFolder(parent, sitePath);
  if (folder.isEmpty()) {
    CliError(Str(IDS_SITE_FOLDER_FAILED).arg(QDir::toNativeSeparators(parent)));
    return kCliFailed;
  }
  const QString extension = QStringLiteral(".4x10");
  QList<SSiteTask> tasks;
  for (const SSiteEntry &e : entries)
    tasks << SSiteTask{
        e.name, e.port,
        QStringList{QStringLiteral("read")} + LinkArgs(e) +
            QStringList{QStringLiteral("-o"), QDir(folder).filePath(e.name + extension)}};
  // The detail of a good run is the file's name alone; the folder is printed once above the table.
  const QList<SOutcome> outcomes = RunAll(
      tasks, jobs, [&](qsizetype i, const SSiteTaskResult &) { return tasks[i].name + extension; });
  const bool allOk = AllOk(outcomes);
  // Printed even when some runs failed, since the folder may still hold the backups of the others.
  CliOut(Str(IDS_SITE_BACKUPS_IN).arg(QDir::toNativeSeparators(folder)));
  QByteArray summary;
  PrintSummary(entries, outcomes, &summary);
  QString detail;
  const QString summaryPath = QDir(folder).filePath(QStringLiteral("summary.txt"));
  // A backup whose summary cannot be saved counts as failed, even if each terminal was read.
  if (!WriteFileAtomically(summaryPath, summary, &detail)) {
    CliError(Str(IDS_FILE_SAVE_FAILED).arg(QDir::toNativeSeparators(summaryPath), detail));
    return kCliFailed;
  }
  return allOk ? kCliOk : kCliFailed;
}

// Why the entry's configuration file cannot be used, or empty.
QString FileProblem(const QString &sitePath, const SSiteEntry &e) {
  if (e.file.isEmpty())
    return Str(IDS_SITE_NO_FILE);
  const QString path = CSiteFile::ResolvedFile(sitePath, e);
  // Read just to learn whether the file is usable; the words are dropped and the child reads the
  // file again itself.
  ConfigWords words{};
  QString detail;
  const EFileResult r = CConfigFile::Read(path, words, &detail);
  return r == EFileResult::Ok ? QString() : CConfigFile::MessageText(r, path, detail);
}

// Compares each entry's file with its terminal through one "diff" child. `problems` and `tasks`
// keep one item per entry, with empty arguments marking an entry that gets no run.
int Diff(const QString &sitePath, const QList<SSiteEntry> &entries, int jobs) {
  QList<SSiteTask> tasks;
  QStringList problems;
  for (const SSiteEntry &e : entries) {
    problems << FileProblem(sitePath, e);
    // A terminal without a usable file is not asked at all.
    QStringList taskArgs;
    if (problems.last().isEmpty())
      taskArgs = QStringList{QStringLiteral("diff"), CSiteFile::ResolvedFile(sitePath, e),
                             QStringLiteral("port:") + e.port, QStringLiteral("--baud"),
                             QString::number(e.baud)};
    tasks << SSiteTask{e.name, e.port, taskArgs};
  }
  QList<SSiteTask> runnable;
  for (const SSiteTask &t : tasks)
    if (!t.args.isEmpty())
      runnable << t;
  // Holds results for the runnable entries only, so it can be shorter than `entries` and must not
  // be read with the same index.
  const QList<SSiteTaskResult> ran = RunSiteTasks(runnable, jobs);

  QList<SOutcome> outcomes;
  bool trouble = false, differ = false;
  // Position in `ran`, moved on when an entry had a run. If the second of three entries has no
  // usable file, `ran` holds two results: the first entry takes 0, the third takes 1.
  qsizetype next = 0;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (!problems[i].isEmpty()) {
      outcomes << SOutcome{Str(IDS_SITE_FAILED), problems[i], false};
      trouble = true;
      continue;
    }
    const SSiteTaskResult &r = ran[next++];
    // The child's exit code has three meanings: kCliOk for equal, kCliFailed for a difference,
    // anything else for trouble. A difference is therefore not treated as a failed run.
    if (r.exitCode == kCliOk) {
      outcomes << SOutcome{Str(IDS_SITE_EQUAL), QString(), true};
    } else if (r.exitCode == kCliFailed) {
      differ = true;
      outcomes << SOutcome{Str(IDS_SITE_DIFFERS), entries[i].file, false};
      // The differences are printed under the entry's name before the summary, in the site's order
      // and not as the children finish.
      CliPrint(Str(IDS_SITE_ENTRY_HEAD).arg(entries[i].name, entries[i].port).toUtf8() + '\n' +
               r.out + '\n');
    } else {
      trouble = true;
      outcomes << Failed(r);
    }
  }
  PrintSummary(entries, outcomes);
  // As diff(1): trouble outweighs a difference.
  return trouble ? kCliUsage : differ ? kCliFailed : kCliOk;
}

// The order matters: check the files, then the password, then start the runs. Nothing reaches a
// terminal until the first two have passed.
int Write(const CCliArgs &args, const QString &sitePath, const QList<SSiteEntry> &entries,
          int jobs) {
  // Half a site written from a broken set of files is worse than none.
  bool allValid = true;
  // Goes on after the first problem, so the user sees every bad file in one go.
  for (const SSiteEntry &e : entries) {
    const QString problem = FileProblem(sitePath, e);
    if (!problem.isEmpty()) {
      CliError(QStringLiteral("%1: %2").arg(e.name, problem));
      allValid = false;
    }
  }
  if (!allValid) {
    CliError(Str(IDS_SITE_NOTHING_WRITTEN));
    return kCliFailed;
  }
  // Asked once for the whole site; each terminal's run reads it from a file
  // only this user can read, never from its arguments.
  QString password;
  // CheckPassword prints its own reason for a refusal. The password stays empty when the
  // installation has none, and the children then get no --password-file.
  if (!CheckPassword(args, &password))
    return kCliFailed;
  // Declared at this level so that it outlives RunAll: the file is deleted when the object goes,
  // and the children must still find it.
  QTemporaryFile passwordFile;
  QStringList passwordArgs;
  if (!password.isEmpty()) {
    // The flush is needed because the file stays open here while the children read it by name. The
    // line end closes the one line that CheckPassword takes from such a file.
    if (!passwordFile.open() || passwordFile.write(password.toUtf8() + '\n') < 0 ||
        !passwordFile.flush()) {
      CliError(CConfigFile::MessageText(EFileResult::WriteFailed, passwordFile.fileName(),
                                        passwordFile.errorString()));
      return kCliFailed;
    }
    passwordArgs = {QStringLiteral("--password-file"), passwordFile.fileName()};
  }
  // The password itself does not appear in the arguments, just the name of the file that holds it.
  QList<SSiteTask> tasks;
  for (const SSiteEntry &e : entries)
    tasks << SSiteTask{e.name, e.port,
                       QStringList{QStringLiteral("write"), CSiteFile::ResolvedFile(sitePath, e)} +
                           LinkArgs(e) + passwordArgs};
  // The child's one line of output names the backup it took.
  const QList<SOutcome> outcomes = RunAll(tasks, jobs, [](qsizetype, const SSiteTaskResult &r) {
    return QString::fromUtf8(r.out).trimmed();
  });
  PrintSummary(entries, outcomes);
  return AllOk(outcomes) ? kCliOk : kCliFailed;
}

} // namespace

// Narrows the command line down step by step: the action, its options, the number of names, then
// the site and the job count. Each step relies on the ones before it.
int CliSite(const CCliArgs &args) {
  const QString word = args.Arg(0);
  const SAction *action = nullptr;
  for (const SAction &a : Actions())
    if (word == QLatin1StringView(a.word))
      action = &a;
  if (!action)
    return args.UsageError(Str(IDS_SITE_UNKNOWN_ACTION).arg(word));
  // The command accepts the options of all its actions, so one that was given but does not belong
  // to this action is refused here instead of being ignored.
  for (const SCliOption &o : args.Command().options)
    if (args.IsSet(o.name) && !action->options.contains(QByteArrayView(o.name)))
      return args.UsageError(Str(IDS_SITE_OPTION_NOT_HERE)
                                 .arg(QStringLiteral("--") + QLatin1StringView(o.name), word));
  // Leaves out the action's word, to match the counts in SAction.
  const qsizetype given = args.Positional().size() - 1;
  // "remove plant" gives 1 where 2 are needed, so NAME is reported as missing; with nothing after
  // the word it is SITE.
  if (given < action->minArgs)
    return args.UsageError(
        Str(40916).arg(given == 0 ? QStringLiteral("SITE") : QStringLiteral("NAME")));
  // Names the first argument too many. For "list a b" the count 2 exceeds 1, and argument 1 + 1 is
  // b, as the action's word is argument 0.
  if (given > action->maxArgs)
    return args.UsageError(Str(40918).arg(args.Arg(action->maxArgs + 1)));
  const QString path = args.Arg(1);

  // These three need neither a choice of entries nor a job count, and Add must run before the load
  // below because its site may not exist yet.
  switch (action->action) {
  case EAction::Add: return Add(args, path);
  case EAction::Remove: return Remove(path, args.Arg(2));
  case EAction::List: return List(path);
  default: break;
  }
  CSiteFile site;
  QList<SSiteEntry> entries;
  // For diff, kCliFailed would mean that a difference was found, so a site that cannot be used
  // ends with kCliUsage.
  if (!LoadSite(path, site) || !Chosen(site, args.Positional().mid(2), entries))
    return action->action == EAction::Diff ? kCliUsage : kCliFailed;
  // Tasks without arguments, made just so that DefaultSiteJobs can count the different ports.
  QList<SSiteTask> ports;
  for (const SSiteEntry &e : entries)
    ports << SSiteTask{e.name, e.port, {}};
  const int jobs = args.IsSet("jobs") ? args.Int("jobs", 1) : DefaultSiteJobs(ports);
  if (jobs < 1 || jobs > kMaxSiteJobs)
    return args.UsageError(Str(IDS_SITE_BAD_JOBS).arg(kMaxSiteJobs));

  // This ends the chain: a status child asks its terminal here. Without this branch it would start
  // another child with the same arguments, and so on without end.
  if (action->action == EAction::Status && IsSiteWorker() && entries.size() == 1)
    return RunStatusWorker(entries.first());
  switch (action->action) {
  case EAction::Status: return Status(args, path, entries, jobs);
  case EAction::Backup: return Backup(args, path, entries, jobs);
  case EAction::Diff: return Diff(path, entries, jobs);
  // Write is the one action left at this point.
  default: return Write(args, path, entries, jobs);
  }
}

// The help of --password-file, as write and set-time give it.
constexpr int IDS_PASSWORD_FILE_HELP = 41009;

// Describes the command for the framework. The options are those of all actions together, and
// CliSite sorts out which belong to the one given.
SCliCommand SiteCommand() {
  const auto text = [](const char *name, const char *value, int help) {
    return SCliOption{.name = name, .valueName = value, .helpId = help, .value = ECliValue::Text};
  };
  const SCliOption port{
      .name = "port", .valueName = "P", .helpId = 40298, .value = ECliValue::Text};
  const SCliOption jobs{
      .name = "jobs", .valueName = "N", .helpId = IDS_SITE_JOBS_HELP, .value = ECliValue::Number};
  const SCliOption output{.name = "output",
                          .shortName = "o",
                          .valueName = "DIR",
                          .helpId = IDS_SITE_OUTPUT_HELP,
                          .value = ECliValue::Text};
  SCliOption format = text("format", "FORMAT", IDS_SITE_FORMAT_HELP);
  format.fallback = "text";
  // At least the action's word and a site are needed; the upper limit is kAnyNames plus one for
  // the action's word.
  return {.name = "site",
          .arguments = "add|remove|list|status|backup|diff|write SITE [NAME...]",
          .summaryId = IDS_SITE_HELP,
          .options = {port, kBaudOption, text("file", "F", IDS_SITE_FILE_HELP),
                      text("notes", "TEXT", IDS_SITE_NOTES_HELP), jobs, output, format,
                      text("password-file", "FILE", IDS_PASSWORD_FILE_HELP)},
          .minArgs = 2,
          .maxArgs = kAnyNames + 1,
          .run = CliSite};
}
