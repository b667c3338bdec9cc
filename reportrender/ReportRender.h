#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

// Lays the report's HTML out on sheets of a printer or PDF writer: the text
// flows through Qt's rich-text layout, each sheet gets the running head at the
// top and "Page n of m" at the foot. Qt Gui only, so the command line can use
// it without widgets.

// The report laid out on the sheets of a device: each section (the head, each
// page) on the sheet begun where it fits whole, else on the next. Laid out
// once for a device's measure, so a preview that asks for its sheets again
// paints them without laying the text out anew.
class CReportLayout {
public:
  CReportLayout(const QString &html, const QString &header);
  ~CReportLayout();
  CReportLayout(const CReportLayout &) = delete;
  CReportLayout &operator=(const CReportLayout &) = delete;

  // Paints every sheet; returns the number of sheets, 0 when the device could
  // not be painted on.
  int Paint(QPagedPaintDevice &device);

private:
  struct SMetrics {
    int dpiX = 0;
    int dpiY = 0;
    QRectF sheet;
    bool operator==(const SMetrics &) const = default;
  };
  struct SPlaced;
  void Lay(QPagedPaintDevice &device);

  QStringList m_sections;
  QString m_header;
  SMetrics m_metrics;
  std::vector<std::unique_ptr<QTextDocument>> m_documents;
  std::vector<SPlaced> m_placed;
  QRectF m_area;
  qreal m_line = 0;
  qreal m_gap = 0;
  int m_sheets = 0;
};

// Paints every sheet once; returns the number of sheets, 0 when the device
// could not be painted on.
int PaintReport(QPagedPaintDevice &device, const QString &html, const QString &header);

// Writes the report as a PDF file atomically: either the whole file lands or
// nothing changes at `path`. `detail` gets the reason of a failure.
bool WriteReportPdf(const QString &path, const QString &html, const QString &header,
                    QString *detail = nullptr);

// Writes the HTML itself, atomically.
bool WriteReportHtml(const QString &path, const QString &html, QString *detail = nullptr);
