#pragma once

#include <QString>

class QPagedPaintDevice;

// Lays the report's HTML out on sheets of a printer or PDF writer: the text
// flows through Qt's rich-text layout, each sheet gets the running head at the
// top and "Page n of m" at the foot. Qt Gui only, so the command line can use
// it without widgets.

// Paints every sheet; returns the number of sheets, 0 when the device could
// not be painted on.
int PaintReport(QPagedPaintDevice &device, const QString &html, const QString &header);

// Writes the report as a PDF file atomically: either the whole file lands or
// nothing changes at `path`. `detail` gets the reason of a failure.
bool WriteReportPdf(const QString &path, const QString &html, const QString &header,
                    QString *detail = nullptr);

// Writes the HTML itself, atomically.
bool WriteReportHtml(const QString &path, const QString &html, QString *detail = nullptr);
