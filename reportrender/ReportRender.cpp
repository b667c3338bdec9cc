#include "reportrender/ReportRender.h"

#include "document/AtomicWrite.h"
#include "report/ReportContent.h"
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

// The sections of the report's HTML, each a document of its own with the
// report's head and style.
QStringList Sections(const QString &html) {
  const QLatin1StringView mark(kReportSectionMark);
  const qsizetype bodyStart = html.indexOf(QLatin1StringView("<body>"));
  const qsizetype bodyEnd = html.lastIndexOf(QLatin1StringView("</body>"));
  if (bodyStart < 0 || bodyEnd < bodyStart || !html.contains(mark))
    return {html};
  const qsizetype from = bodyStart + 6;
  const QString prefix = html.left(from);
  const QString suffix = html.mid(bodyEnd);
  QStringList sections;
  for (const QString &body : html.mid(from, bodyEnd - from).split(mark))
    sections << prefix + body + suffix;
  return sections;
}

} // namespace

struct CReportLayout::SPlaced {
  int section = 0;
  int sheet = 0;
  qreal top = 0;    // on the sheet's body
  QRectF clip = {}; // of the section's document
};

CReportLayout::CReportLayout(const QString &html, const QString &header)
    : m_sections(Sections(html)), m_header(header) {}

CReportLayout::~CReportLayout() = default;

void CReportLayout::Lay(QPagedPaintDevice &device) {
  const QRectF sheet = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const SMetrics metrics{device.logicalDpiX(), device.logicalDpiY(), sheet};
  if (!m_documents.empty() && metrics == m_metrics)
    return;
  m_metrics = metrics;
  m_documents.clear();
  m_placed.clear();

  const QFontMetricsF small(ReportFont(8), &device);
  m_line = small.height();
  m_gap = m_line * 0.8;
  // The body fills what the head and the foot leave of each sheet.
  m_area = QRectF(0, 0, sheet.width(), sheet.height() - 2 * (m_line + m_gap));

  // Each section goes on the sheet begun where it fits whole, else on a new
  // sheet; one longer than a sheet runs over as many as it needs.
  int at = 0;
  qreal used = 0;
  for (int s = 0; s < int(m_sections.size()); ++s) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&device);
    document->setDefaultFont(ReportFont(9));
    document->setHtml(m_sections[s]);
    document->setTextWidth(m_area.width());
    const qreal height = document->size().height();
    if (height <= m_area.height()) {
      if (used > 0 && used + height > m_area.height()) {
        ++at;
        used = 0;
      }
      m_placed.push_back({s, at, used, QRectF(0, 0, m_area.width(), height)});
      used += height;
    } else {
      if (used > 0)
        ++at;
      document->setPageSize(m_area.size());
      const int pages = document->pageCount();
      for (int p = 0; p < pages; ++p)
        m_placed.push_back({s, at + p, -p * m_area.height(),
                            QRectF(0, p * m_area.height(), m_area.width(), m_area.height())});
      at += pages;
      used = 0;
    }
    m_documents.push_back(std::move(document));
  }
  m_sheets = m_placed.empty() ? 0 : m_placed.back().sheet + 1;
}

int CReportLayout::Paint(QPagedPaintDevice &device) {
  Lay(device);
  QPainter painter;
  if (m_sheets == 0 || !painter.begin(&device))
    return 0;
  const QRectF &sheet = m_metrics.sheet;
  const QFont small = ReportFont(8);
  int current = -1;
  for (const SPlaced &placed : m_placed) {
    while (current < placed.sheet) {
      if (current >= 0)
        device.newPage();
      ++current;
      const QRectF headRect(0, 0, sheet.width(), m_line);
      painter.setFont(small);
      painter.setPen(Qt::black);
      painter.drawText(headRect, Qt::AlignLeft | Qt::AlignVCenter, m_header);
      painter.drawLine(QPointF(0, m_line + m_gap / 2), QPointF(sheet.width(), m_line + m_gap / 2));
      painter.drawText(QRectF(0, sheet.height() - m_line, sheet.width(), m_line), Qt::AlignCenter,
                       Str(IDS_REPORT_PAGE_NUMBER).arg(current + 1).arg(m_sheets));
    }
    QTextDocument &document = *m_documents[size_t(placed.section)];
    // The device may be another of the same measure (the preview's pages).
    document.documentLayout()->setPaintDevice(&device);
    painter.save();
    painter.translate(0, m_line + m_gap + placed.top);
    document.drawContents(&painter, placed.clip);
    painter.restore();
  }
  painter.end();
  return m_sheets;
}

int PaintReport(QPagedPaintDevice &device, const QString &html, const QString &header) {
  CReportLayout layout(html, header);
  return layout.Paint(device);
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
