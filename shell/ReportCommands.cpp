#include "shell/ReportCommands.h"

#include "report/ReportStringIds.h"
#include "report/render/ReportRender.h"
#include "resources/Strings.h"
#include "shell/ShellPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

QPrintPreviewDialog *MakeReportPreview(QPrinter &printer, const SReportInput &report,
                                       QWidget *parent) {
  printer.setDocName(Str(IDS_REPORT_TITLE));
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  auto *preview = new QPrintPreviewDialog(&printer, parent);
  preview->setWindowTitle(Str(IDS_REPORT_TITLE));
  const QString html = ReportHtml(report);
  const QString header = ReportHeader(report);
  QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                   [html, header](QPrinter *target) { PaintReport(*target, html, header); });
  return preview;
}

void PrintReportWithPreview(const SReportInput &report, QWidget *parent) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog *preview = MakeReportPreview(printer, report, parent);
  preview->resize(900, 700);
  ExecDialog(*preview);
  delete preview;
}

QString SuggestedReportPath(const QString &documentPath) {
  if (documentPath.isEmpty())
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(Str(IDS_REPORT_TITLE) + QStringLiteral(".pdf"));
  const QFileInfo info(documentPath);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

bool ExportReportPdf(const SReportInput &report, const QString &path, QWidget *parent) {
  QString detail;
  if (WriteReportPdf(path, ReportHtml(report), ReportHeader(report), &detail))
    return true;
  ShowMessage(parent, QMessageBox::Critical,
              Str(IDS_REPORT_NOT_WRITTEN).arg(QDir::toNativeSeparators(path), detail));
  return false;
}

QString AskReportPath(const QString &documentPath, QWidget *parent) {
  QFileDialog dialog(parent, Str(IDS_EXPORT_REPORT_TITLE));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(Str(IDS_EXPORT_REPORT_FILTER));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(SuggestedReportPath(documentPath));
  return ChooseFile(dialog);
}
