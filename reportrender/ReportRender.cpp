#include "reportrender/ReportRender.h"

#include "document/AtomicWrite.h"
#include "report/ReportStringIds.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

constexpr int kPdfResolution = 300;

// A font of the report. A hint of letter spacing keeps the shaper from joining
// "fi" into one glyph, so text taken from the PDF reads (and searches) as
// written.
QFont ReportFont(qreal points) {
  QFont font(QStringLiteral("sans-serif"));
  font.setPointSizeF(points);
  font.setLetterSpacing(QFont::PercentageSpacing, 100.5);
  return font;
}

} // namespace

int PaintReport(QPagedPaintDevice &device, const QString &html, const QString &header) {
  QPainter painter;
  if (!painter.begin(&device))
    return 0;
  const QRectF sheet = device.pageLayout().paintRectPixels(device.logicalDpiX());

  const QFont small = ReportFont(8);
  painter.setFont(small);
  const qreal line = painter.fontMetrics().height();
  const qreal gap = line * 0.8;

  QTextDocument document;
  document.documentLayout()->setPaintDevice(&device);
  document.setDefaultFont(ReportFont(9));
  document.setHtml(html);
  // The body fills what the head and the foot leave of each sheet.
  const QRectF area(0, 0, sheet.width(), sheet.height() - 2 * (line + gap));
  document.setPageSize(area.size());
  const int sheets = document.pageCount();

  for (int i = 0; i < sheets; ++i) {
    if (i > 0)
      device.newPage();
    const QRectF headRect(0, 0, sheet.width(), line);
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.drawText(headRect, Qt::AlignLeft | Qt::AlignVCenter, header);
    painter.drawLine(QPointF(0, line + gap / 2), QPointF(sheet.width(), line + gap / 2));
    painter.drawText(QRectF(0, sheet.height() - line, sheet.width(), line), Qt::AlignCenter,
                     Str(IDS_REPORT_PAGE_NUMBER).arg(i + 1).arg(sheets));

    painter.save();
    painter.translate(0, line + gap - i * area.height());
    const QRectF clip(0, i * area.height(), area.width(), area.height());
    document.drawContents(&painter, clip);
    painter.restore();
  }
  painter.end();
  return sheets;
}

bool WriteReportPdf(const QString &path, const QString &html, const QString &header,
                    QString *detail) {
  // Checked before the sheets are laid out, and the file is written in one
  // step afterwards, so a full disk or a file size limit is told by the
  // system's reason like any other write.
  if (!CheckSaveTarget(path, detail))
    return false;
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  int sheets = 0;
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(Str(IDS_REPORT_TITLE));
    writer.setCreator(Str(40000));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    sheets = PaintReport(writer, html, header);
  }
  if (sheets == 0) {
    if (detail)
      *detail = Str(IDS_WRITE_INCOMPLETE);
    return false;
  }
  return WriteFileAtomically(path, pdf, detail);
}

bool WriteReportHtml(const QString &path, const QString &html, QString *detail) {
  return WriteFileAtomically(path, html.toUtf8(), detail);
}
