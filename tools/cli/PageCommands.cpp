// The commands in page terms: show, set, diff, export and import, over the
// same page tables and store rules as the editor's pages.

#include "CliCommands.h"
#include "CliText.h"
#include "InputFile.h"
#include "Source.h"

#include "document/AtomicWrite.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/Transfer.h"
#include "resources/Strings.h"
#include "rules/ConfigDiff.h"
#include "rules/ConfigText.h"
#include "rules/OfferedText.h"
#include "rules/PageNames.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The fields to show: those of the named pages, or of every page.
bool ChosenFields(const QStringList &pages, std::vector<const SNamedField *> &fields) {
  if (pages.isEmpty()) {
    // Stores the addresses of the list's entries, not copies, so the result is good only while
    // that list lives.
    for (const SNamedField &field : NamedFields())
      fields.push_back(&field);
    return true;
  }
  for (const QString &page : pages) {
    QString error;
    const std::vector<const SNamedField *> found = FindNamedPage(page, &error);
    if (found.empty()) {
      CliError(error);
      return false;
    }
    // Pages stay in the order they were named. After a failure the earlier pages are still in
    // `fields`, so the caller must not go on with it.
    fields.insert(fields.end(), found.begin(), found.end());
  }
  return true;
}

// A page as a table: one line per row, one column per field name.
QList<QStringList> PageTable(const CCnfDoc &doc, const std::vector<const SNamedField *> &fields) {
  // Columns stand in the order their names first appear; a row without one of the fields keeps an
  // empty cell there.
  QStringList columns;
  for (const SNamedField *f : fields)
    if (!columns.contains(f->field))
      columns << f->field;
  QList<QStringList> table{QStringList{StrPart(40994, 0)} + columns};
  int lastRow = -1;
  for (const SNamedField *f : fields) {
    // A change of rowIndex opens a new line, so the fields of a row must be adjacent. Starting at
    // -1 makes the first field open one too; otherwise its text would land in the header.
    if (f->rowIndex != lastRow) {
      table << (QStringList{f->row} + QStringList(columns.size(), QString()));
      lastRow = f->rowIndex;
    }
    // The first cell holds the row's name, hence the + 1.
    table.last()[columns.indexOf(f->field) + 1] = NamedFieldText(doc, *f);
  }
  return table;
}

// The fields of the rows from `begin`, up to the first row of other fields.
size_t BlockEnd(const std::vector<const SNamedField *> &fields, size_t begin) {
  // The field names of the one row that starts at `at`; a change of page or of rowIndex ends it.
  const auto rowFields = [&](size_t at) {
    QStringList names;
    for (size_t i = at; i < fields.size() && fields[i]->item == fields[at]->item &&
                        fields[i]->rowIndex == fields[at]->rowIndex;
         ++i)
      names << fields[i]->field;
    return names;
  };
  const QStringList first = rowFields(begin);
  size_t end = begin;
  // Moves on a whole row at a time while the names match in the same order. Two rows of three
  // fields followed by rows of one field take `end` from 0 to 3 to 6, where it stops. `first` is
  // not empty for a valid `begin`, so each step advances.
  while (end < fields.size() && fields[end]->item == fields[begin]->item && rowFields(end) == first)
    end += size_t(first.size());
  return end;
}

// Each page under its name; rows of other fields (the door times above the
// door rows) as a table of their own.
QByteArray ShowText(const CCnfDoc &doc, const std::vector<const SNamedField *> &fields) {
  QByteArray out;
  for (size_t begin = 0; begin < fields.size();) {
    if (!out.isEmpty())
      out += '\n';
    // The name is printed only where the page changes, so a further table of the same page follows
    // after just a blank line.
    if (begin == 0 || fields[begin - 1]->item != fields[begin]->item)
      out += fields[begin]->page.toUtf8() + '\n';
    const size_t end = BlockEnd(fields, begin);
    out += AlignedTable(
        PageTable(doc, {fields.begin() + qsizetype(begin), fields.begin() + qsizetype(end)}));
    begin = end;
  }
  return out;
}

// One line for each field, with page and row repeated, so rows of differing fields need no tables
// of their own.
QByteArray ShowCsv(const CCnfDoc &doc, const std::vector<const SNamedField *> &fields) {
  QByteArray out = "page,row,field,text\n";
  for (const SNamedField *f : fields)
    out += QStringList{CsvCell(f->page), CsvCell(f->row), CsvCell(f->field),
                       CsvCell(NamedFieldText(doc, *f))}
               .join(u',')
               .toUtf8() +
           '\n';
  return out;
}

// Nests the flat list as pages, then rows, then an object from field name to text. Both inner
// loops advance the same `i`, so each level resumes where the one below it stopped. This relies on
// the fields of a page, and of a row, being adjacent.
QByteArray ShowJson(const CCnfDoc &doc, const std::vector<const SNamedField *> &fields) {
  QJsonArray pages;
  for (size_t begin = 0; begin < fields.size();) {
    const SNamedField &first = *fields[begin];
    QJsonArray rows;
    size_t i = begin;
    while (i < fields.size() && fields[i]->item == first.item) {
      const SNamedField &rowFirst = *fields[i];
      QJsonObject texts;
      // QJsonObject sorts its keys, so the fields do not come out in the order of the text table's
      // columns.
      for (; i < fields.size() && fields[i]->item == first.item &&
             fields[i]->rowIndex == rowFirst.rowIndex;
           ++i)
        texts.insert(fields[i]->field, NamedFieldText(doc, *fields[i]));
      rows.append(
          QJsonObject{{QStringLiteral("row"), rowFirst.row}, {QStringLiteral("fields"), texts}});
    }
    pages.append(QJsonObject{{QStringLiteral("page"), first.page}, {QStringLiteral("rows"), rows}});
    begin = i;
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("pages"), pages}})
      .toJson(QJsonDocument::Indented);
}

// Writes `data` to `path` in one step, or to standard output for an empty path.
bool Output(const QString &path, const QByteArray &data) {
  if (path.isEmpty()) {
    CliPrint(data);
    return true;
  }
  QString detail;
  if (WriteFileAtomically(path, data, &detail))
    return true;
  CliError(CConfigFile::MessageText(EFileResult::WriteFailed, path, detail));
  return false;
}

// Names a field in an error message. The three texts go in with one arg() call, so a % sign in one
// of them is not taken for a place marker.
QString FieldTitle(const SNamedField &f) {
  return QStringLiteral("\"%1\" \"%2\" \"%3\"").arg(f.page, f.row, f.field);
}

// What CliDiff compares when a side is a terminal: only the transferred addresses, with WordToSend
// giving the form of the words.
STerminalView TransferView() {
  return {.first = kTransferFirst, .last = kTransferLast, .asSent = WordToSend};
}

} // namespace

// SOURCE and, for diff, A and B: the positional sources, the terminal of
// --port taking the last place.
QStringList Sources(const CCliArgs &args, int count) {
  // With --port one positional fewer is taken: diff gets A and the port, while show and export get
  // the port alone. mid() gives what there is when arguments are lacking, so callers must check
  // the size of the result.
  const bool port = args.IsSet("port");
  QStringList sources = args.Positional().mid(0, port ? count - 1 : count);
  if (port)
    sources << QLatin1StringView(kPortPrefix) + args.Value("port");
  return sources;
}

int CliShow(const CCliArgs &args) {
  const QStringList sources = Sources(args, 1);
  if (sources.isEmpty())
    return args.UsageError(Str(40916).arg(QStringLiteral("SOURCE")));
  const QString format = args.IsSet("format") ? args.Value("format") : QStringLiteral("text");
  // The format and the page names are checked before LoadSource(), so a typing error is told
  // without first reading a terminal.
  if (format != QLatin1StringView("text") && format != QLatin1StringView("csv") &&
      format != QLatin1StringView("json"))
    return args.UsageError(Str(40997).arg(format));
  std::vector<const SNamedField *> fields;
  // With --port no SOURCE is given and every positional is a page; otherwise the pages start after
  // it.
  const QStringList pages = args.IsSet("port") ? args.Positional() : args.Positional().mid(1);
  if (!ChosenFields(pages, fields))
    return kCliUsage;
  CCnfDoc doc;
  if (!LoadSource(sources[0], args, doc))
    return kCliFailed;
  if (format == QLatin1StringView("csv"))
    CliPrint(ShowCsv(doc, fields));
  else if (format == QLatin1StringView("json"))
    CliPrint(ShowJson(doc, fields));
  else
    CliPrint(ShowText(doc, fields));
  return kCliOk;
}

int CliSet(const CCliArgs &args) {
  const QStringList &positional = args.Positional();
  // After FILE the arguments come in fours: 5 or 9 in all pass, 7 leaves a remainder of 2 and is
  // refused. positional[0] below needs at least one argument, which the table's minArgs of 5 asks
  // for.
  if ((positional.size() - 1) % 4 != 0)
    return args.UsageError(Str(40916).arg(QStringLiteral("PAGE ROW FIELD VALUE")));
  const QString file = positional[0];
  // A terminal is changed by writing a file to it, never field by field.
  if (IsTerminalSource(file))
    return args.UsageError(Str(40918).arg(file));
  CCnfDoc doc;
  if (!LoadSource(file, args, doc))
    return kCliFailed;
  // Each group is tried even after a bad one, so one run reports all the errors. The changes are
  // made to `doc` in memory, and a single error keeps them from being saved.
  bool allValid = true;
  for (qsizetype i = 1; i + 3 < positional.size(); i += 4) {
    QString error;
    const SNamedField *field =
        FindNamedField(positional[i], positional[i + 1], positional[i + 2], &error);
    const QString typed = positional[i + 3];
    const QString text = field ? OfferedText(NamedFieldChoices(*field), typed) : QString();
    // Only a null text counts as refused; an empty one still goes to SetNamedField(), which may
    // accept it.
    if (field && !text.isNull() && SetNamedField(doc, *field, text))
      continue;
    // For a field that was not found, the message from FindNamedField() stands.
    if (field)
      error = Str(40973).arg(typed, FieldTitle(*field), NamedFieldAllowed(*field));
    CliError(error);
    allValid = false;
  }
  if (!allValid) {
    CliError(Str(40998));
    return kCliFailed;
  }
  const QString out = args.IsSet("output") ? args.Value("output") : file;
  QString detail;
  const EFileResult saved = CConfigFile::Save(out, doc, &detail);
  if (saved != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(saved, out, detail));
    return kCliFailed;
  }
  return kCliOk;
}

// The result follows diff(1): kCliOk for no differences, kCliFailed for some, and kCliUsage when a
// source cannot be loaded.
int CliDiff(const CCliArgs &args) {
  const QStringList sources = Sources(args, 2);
  if (sources.size() < 2)
    return args.UsageError(
        Str(40916).arg(sources.isEmpty() ? QStringLiteral("A") : QStringLiteral("B")));
  // The terminal takes the place of B, and Sources() would drop a second file without a word.
  if (args.IsSet("port") && args.Positional().size() > 1)
    return args.UsageError(Str(40918).arg(args.Positional().last()));
  const QString a = sources[0];
  const QString b = sources[1];
  CCnfDoc docA, docB;
  // Unreadable input is trouble, as for diff(1), not a difference.
  if (!LoadSource(a, args, docA) || !LoadSource(b, args, docB))
    return kCliUsage;
  const bool terminal = IsTerminalSource(a) || IsTerminalSource(b);
  const QString titleA = SourceTitle(a);
  const QString titleB = SourceTitle(b);
  // The heading row is there from the start, so a size above 1 means that a difference was found.
  // Both ways of comparing below use this.
  QList<QStringList> words{{StrPart(40994, 1), titleA, titleB}};

  if (args.IsSet("words")) {
    // Raw words; a terminal holds only the transferred range.
    const int first = terminal ? kTransferFirst : 0;
    // `last` is included in the loop, hence the - 1 for two files.
    const int last = terminal ? kTransferLast : CCnfDoc::kEntryCount - 1;
    for (int address = first; address <= last; ++address)
      if (docA.Value(address) != docB.Value(address))
        words << QStringList{QString::number(address), docA.Entry(address), docB.Entry(address)};
    if (words.size() > 1)
      CliPrint(AlignedTable(words));
    return words.size() > 1 ? kCliFailed : kCliOk;
  }

  // Passed by address, and only when a side is a terminal; two files are compared with no view.
  const STerminalView view = TransferView();
  const std::vector<SDifference> differences =
      DiffConfigurations(docA, docB, terminal ? &view : nullptr);
  // The three headings and two titles match the five cells of each field row below.
  QList<QStringList> fields{StrList(40133).mid(0, 3) + QStringList{titleA, titleB}};
  // A difference without a named field is listed by its address in the words table instead.
  for (const SDifference &d : differences) {
    if (d.field)
      fields << QStringList{d.field->page, d.field->row, d.field->field, d.thisText, d.otherText};
    else
      words << QStringList{QString::number(d.address), d.thisText, d.otherText};
  }
  QByteArray out;
  if (fields.size() > 1)
    out += AlignedTable(fields);
  // The blank line is put only between two tables, not above a lone one.
  if (words.size() > 1)
    out += (out.isEmpty() ? QByteArray() : QByteArray("\n")) + AlignedTable(words);
  CliPrint(out);
  return differences.empty() ? kCliOk : kCliFailed;
}

int CliExport(const CCliArgs &args) {
  const QStringList sources = Sources(args, 1);
  if (sources.isEmpty())
    return args.UsageError(Str(40916).arg(QStringLiteral("SOURCE")));
  // With --port the terminal is the source, so even one positional is too many.
  if (args.Positional().size() > (args.IsSet("port") ? 0 : 1))
    return args.UsageError(Str(40918).arg(args.Positional().last()));
  CCnfDoc doc;
  if (!LoadSource(sources[0], args, doc))
    return kCliFailed;
  return Output(args.Value("output"), ExportConfigText(CConfigFile::Words(doc))) ? kCliOk
                                                                                 : kCliFailed;
}

// The checks run from cheap to final: the target, the input, then the whole text. `out` is first
// touched by the Write() at the end, so a failure before that leaves an existing file as it was,
// even with --force.
int CliImport(const CCliArgs &args) {
  const QString source = args.Arg(0);
  const QString out = args.Value("output");
  // As for new: replacing a file is never the default.
  if (!args.IsSet("force") && QFileInfo::exists(out)) {
    CliError(Str(40919).arg(out));
    return kCliFailed;
  }
  QByteArray text;
  QString reason;
  if (!ReadInputFile(source, text, &reason)) {
    CliError(CConfigFile::MessageText(EFileResult::OpenFailed, source, reason));
    return kCliFailed;
  }
  ConfigWords words{};
  SConfigTextError error;
  if (!ImportConfigText(text, words, &error)) {
    // A line of 0 or less means the error belongs to no single line, so the message names only the
    // source and the reason.
    CliError(error.line > 0 ? Str(40974).arg(source).arg(error.line).arg(error.reason)
                            : Str(40290).arg(source, error.reason));
    CliError(Str(40998));
    return kCliFailed;
  }
  QString detail;
  const EFileResult saved = CConfigFile::Write(out, words, &detail);
  if (saved != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(saved, out, detail));
    return kCliFailed;
  }
  return kCliOk;
}
