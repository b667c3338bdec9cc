#include "report/ReportContent.h"

std::vector<SReportTable> PageTables(const CCnfDoc &doc) {
  Q_UNUSED(doc);
  return {};
}
