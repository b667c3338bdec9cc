#include "report/ReportContent.h"

#include "report/ReportStringIds.h"
#include "resources/Strings.h"

#include <QFileInfo>
#include <QLocale>

namespace {

QString Esc(const QString &text) { return text.toHtmlEscaped(); }

// Qt's rich text takes a subset of CSS; browsers take all of it. Both break
// before each page's section. Heads are not bold: Qt sizes columns by the
// plain font and would break a bold head inside a word. A cell's text never
// wraps, so a value reads as one piece; heads wrap between words.
const char *const kStyle = R"(
body { font-family: sans-serif; font-size: 9pt; }
h1 { font-size: 16pt; margin-bottom: 4pt; }
h2 { font-size: 12pt; margin-top: 0; margin-bottom: 6pt; }
p.meta { margin: 0; }
table { border-collapse: collapse; margin-top: 4pt; }
th { background-color: #e4e4e4; font-weight: normal; text-align: left; }
th, td { border: 1px solid #808080; padding: 2px 4px; font-size: 8pt; }
td { white-space: nowrap; }
td.name { font-weight: bold; }
.page { page-break-inside: avoid; margin-top: 10pt; }
)";

QString DateText(const QDateTime &when) { return QLocale().toString(when, QLocale::ShortFormat); }

// A page's table takes the sheet's width; the status's only what it needs.
QString Table(const QStringList &head, const QList<QStringList> &rows, bool fullWidth = true) {
  QString html =
      QStringLiteral("<table%1 cellspacing=\"0\" cellpadding=\"3\" border=\"1\">\n<thead><tr>")
          .arg(fullWidth ? QStringLiteral(" width=\"100%\"") : QString());
  for (const QString &h : head)
    html += QStringLiteral("<th>%1</th>").arg(Esc(h));
  html += QStringLiteral("</tr></thead>\n<tbody>\n");
  for (const QStringList &row : rows) {
    html += QStringLiteral("<tr>");
    for (qsizetype i = 0; i < row.size(); ++i)
      html += i == 0 ? QStringLiteral("<td class=\"name\">%1</td>").arg(Esc(row[i]))
                     : QStringLiteral("<td>%1</td>").arg(Esc(row[i]));
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</tbody></table>\n");
}

QString StatusSection(const std::optional<SReportStatus> &status) {
  if (!status)
    return QStringLiteral("<p>%1</p>\n").arg(Esc(Str(IDS_REPORT_NO_STATUS)));
  const SStatusTexts &t = status->texts;
  // The captions of the status panel.
  const std::pair<int, QString> fields[] = {
      {40051, t.firmware},  {40052, t.dateTime}, {40053, t.dayOfWeek},   {40055, t.buffered},
      {40054, t.dipSwitch}, {40056, t.resets},   {40057, t.fatalResets}, {40058, t.language},
  };
  QList<QStringList> rows;
  for (const auto &[id, value] : fields)
    rows.append({Str(id), value});
  return QStringLiteral("<h2>%1</h2>\n")
             .arg(Esc(Str(IDS_REPORT_STATUS).arg(DateText(status->fetched)))) +
         Table({QString(), Str(IDS_REPORT_VALUE)}, rows, false);
}

} // namespace

SReportInput MakeReport(const CCnfDoc &doc, const QString &fileName, const QDateTime &date,
                        const std::optional<SReportStatus> &status) {
  return {.fileName = fileName, .date = date, .status = status, .pages = PageTables(doc)};
}

QString ReportHeader(const SReportInput &input) {
  const QString file =
      input.fileName.isEmpty() ? Str(IDS_REPORT_NOT_SAVED) : QFileInfo(input.fileName).fileName();
  return Str(IDS_REPORT_TITLE) + QStringLiteral(" \u2013 ") + file;
}

QString ReportHtml(const SReportInput &input) {
  const QString file = input.fileName.isEmpty() ? Str(IDS_REPORT_NOT_SAVED) : input.fileName;
  QString html =
      QStringLiteral("<!DOCTYPE html>\n<html><head><meta "
                     "charset=\"utf-8\">\n<title>%1</title>\n<style>%2</style>\n</head><body>\n")
          .arg(Esc(Str(IDS_REPORT_TITLE)), QString::fromLatin1(kStyle));
  html += QStringLiteral("<h1>%1</h1>\n").arg(Esc(Str(IDS_REPORT_TITLE)));
  html += QStringLiteral("<p class=\"meta\">%1</p>\n").arg(Esc(Str(IDS_REPORT_FILE).arg(file)));
  html += QStringLiteral("<p class=\"meta\">%1</p>\n")
              .arg(Esc(Str(IDS_REPORT_DATE).arg(DateText(input.date))));
  html += QStringLiteral("<br>\n") + StatusSection(input.status);
  // A page shares a sheet with the next where both fit: a sheet per page
  // would leave most of them nearly empty.
  for (const SReportTable &page : input.pages) {
    html += QLatin1StringView(kReportSectionMark);
    html += QStringLiteral("<div class=\"page\"><h2>%1</h2>\n").arg(Esc(page.title));
    for (const SReportGrid &grid : page.grids)
      html += Table(grid.head, grid.rows);
    html += QStringLiteral("</div>\n");
  }
  return html + QStringLiteral("</body></html>\n");
}
