#include "report/ReportContent.h"

#include "report/ReportStringIds.h"
#include "resources/Strings.h"
#include "rules/PageList.h"
#include "rules/PageNames.h"
#include "rules/PageTexts.h"

#include <QHash>

namespace {

// The fields a report lists are those of `show`: a slider and a percentage
// only repeat the number beside them and are left out.
bool Shown(const SFieldText &field) { return !field.hidden && field.view == EFieldView::Own; }

// The heads of a page's fields as the page and `show` give them ("RELAY 1"
// over "If"), by row and field position; empty where none is named.
QHash<QPair<int, int>, QString> FieldHeads(int item) {
  QHash<QPair<int, int>, QString> heads;
  for (const SNamedField &field : NamedFields())
    if (field.item == item)
      heads.insert({field.rowIndex, field.fieldIndex}, ShownNames(field).field);
  return heads;
}

QString CellText(const SFieldText &field) {
  if (field.kind == EFieldKind::Check)
    return Str(field.text == QLatin1String("TRUE") ? IDS_REPORT_YES : IDS_REPORT_NO);
  return field.text;
}

} // namespace

// The names of a page's rows as the command line and the verify give them:
// rows of one name carry their number ("Opened 2").
QStringList RowNames(int item, const SPageTexts &texts) {
  QStringList names;
  for (const SRowTexts &row : texts.rows)
    names.append(row.nameId ? Str(row.nameId) : QString());
  for (const SNamedField &field : NamedFields())
    if (field.item == item && field.rowIndex < names.size())
      names[field.rowIndex] = ShownNames(field).row;
  return names;
}

SReportTable PageTable(int item, const CCnfDoc &doc) {
  const SPageTexts texts = PageTexts(item, doc);
  const QStringList rowNames = RowNames(item, texts);
  const QHash<QPair<int, int>, QString> heads = FieldHeads(item);
  SReportTable table{.title = Str(texts.titleId)};
  for (qsizetype r = 0; r < qsizetype(texts.rows.size()); ++r) {
    const SRowTexts &row = texts.rows[size_t(r)];
    QStringList head{Str(IDS_REPORT_ROW)};
    QStringList cells{rowNames[r]};
    for (int f = 0; f < int(row.fields.size()); ++f) {
      const SFieldText &field = row.fields[size_t(f)];
      if (!Shown(field))
        continue;
      head.append(heads.value({int(r), f}, Str(field.nameId)));
      cells.append(CellText(field));
    }
    // A row that shows other fields than the one before starts a table of its own.
    if (table.grids.isEmpty() || table.grids.last().head != head)
      table.grids.append({.head = head});
    table.grids.last().rows.append(cells);
  }
  return table;
}

std::vector<SReportTable> PageTables(const CCnfDoc &doc) {
  std::vector<SReportTable> tables;
  for (const SPageDef &page : PageList())
    if (PageDef(page.item))
      tables.push_back(PageTable(page.item, doc));
  return tables;
}
