#pragma once

#include "report/ReportContent.h"

#include <QString>

#include <memory>

class QDialog;
class QWidget;

// The report commands of the Configuration menu.

// The print preview of the report, from which the user prints it, made by the
// print module in `folder` and run by the caller, so tests can look at it.
// Null, with the user's message in `error`, when the module cannot be used.
std::unique_ptr<QDialog> MakeReportPreview(const SReportInput &report, const QString &folder,
                                           QWidget *parent, QString *error);

// Print...: the preview, run modally; a message when printing is not available.
void PrintReportWithPreview(const SReportInput &report, QWidget *parent);

// The PDF file's name the export suggests: the configuration's name with
// ".pdf", or the report's title for a configuration never saved.
QString SuggestedReportPath(const QString &documentPath);

// Export report...: writes `path` as PDF, with a message on failure.
bool ExportReportPdf(const SReportInput &report, const QString &path, QWidget *parent);

// The file dialog of the export; empty when cancelled.
QString AskReportPath(const QString &documentPath, QWidget *parent);
