#pragma once

#include "link/StatusTexts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CCnfDoc;

// The printed report of a configuration, as one HTML text that the printer,
// the PDF export and the command line all lay out the same way. Built from
// the same page tables the page widgets show, so a report reads as the pages.

// Rows that show the same fields, as one table.
struct SReportGrid {
  QStringList head = {};        // column heads; the first is the row's name
  QList<QStringList> rows = {}; // as many cells as heads
};

// One page of the configuration: its title and its rows, in one table or, on
// a page whose rows show different fields, in one table per kind of row.
struct SReportTable {
  QString title = {};
  QList<SReportGrid> grids = {};
};

// The terminal's status as the last Status command fetched it.
struct SReportStatus {
  QDateTime fetched;
  SStatusTexts texts;
};

struct SReportInput {
  QString fileName; // the configuration's file; empty when never saved
  QDateTime date;   // when the report is made
  std::optional<SReportStatus> status;
  std::vector<SReportTable> pages;
};

// One page by its navigation item: a column per field, a row per page row,
// the texts the page shows for `doc`.
SReportTable PageTable(int item, const CCnfDoc &doc);
// Every page of the navigation tree, in tree order.
std::vector<SReportTable> PageTables(const CCnfDoc &doc);

SReportInput MakeReport(const CCnfDoc &doc, const QString &fileName, const QDateTime &date,
                        const std::optional<SReportStatus> &status = std::nullopt);

// A complete HTML document: title, file and date, the status when there is
// one, then each page, a section kept on one sheet where it fits. The
// sections are parted by kReportSectionMark, where the layout on sheets may
// put them on the same sheet or the next.
QString ReportHtml(const SReportInput &input);
inline constexpr char kReportSectionMark[] = "<!-- section -->\n";

// The running head of each printed sheet: the title and the file's name.
QString ReportHeader(const SReportInput &input);
