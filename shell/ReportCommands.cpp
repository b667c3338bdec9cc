/*
 * Turns a report into a print preview or a PDF file, both built from the same ReportHtml and
 * ReportHeader. The preview dialog is made by a module loaded at run time, which calls back into
 * CReportSheets to paint the sheets. For the export, AskReportPath gives a path, empty when
 * cancelled, and ExportReportPdf writes to a path it is given.
 */
#include "shell/ReportCommands.h"

#include "report/ReportStringIds.h"
#include "reportrender/ReportRender.h"
#include "resources/Strings.h"
#include "shell/PrintModule.h"
#include "shell/ShellPrompts.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The report as the preview paints it, whenever it wants the sheets: laid
// out the first time, painted from that layout after. A child of the dialog,
// so it lives as long as the dialog calls it.
class CReportSheets : public QObject {
public:
  explicit CReportSheets(const SReportInput &report)
      : m_layout(ReportHtml(report), ReportHeader(report)) {}

  // Static, so that its address can be passed to the module as a plain function pointer; `context`
  // is the CReportSheets given to makePreview along with it.
  static void Paint(QPagedPaintDevice &device, void *context) {
    static_cast<CReportSheets *>(context)->m_layout.Paint(device);
  }

private:
  CReportLayout m_layout;
};

} // namespace

std::unique_ptr<QDialog> MakeReportPreview(const SReportInput &report, const QString &folder,
                                           QWidget *parent, QString *error) {
  const SPrintModule module = LoadPrintModule(folder);
  if (!module.makePreview) {
    if (error)
      *error = module.error;
    return nullptr;
  }
  auto sheets = std::make_unique<CReportSheets>(report);
  std::unique_ptr<QDialog> preview(
      module.makePreview(parent, Str(IDS_REPORT_TITLE), &CReportSheets::Paint, sheets.get()));
  // The sheets must exist before the dialog that uses them, so the unique_ptr holds them until
  // there is a parent. Releasing it leaves the dialog as the one owner, and they are not deleted
  // twice.
  sheets.release()->setParent(preview.get());
  return preview;
}

void PrintReportWithPreview(const SReportInput &report, QWidget *parent) {
  QString error;
  const std::unique_ptr<QDialog> preview =
      MakeReportPreview(report, PrintModuleFolder(), parent, &error);
  if (!preview) {
    ShowMessage(parent, QMessageBox::Critical, error);
    return;
  }
  preview->resize(900, 700);
  ExecDialog(*preview);
}

QString SuggestedReportPath(const QString &documentPath) {
  if (documentPath.isEmpty())
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(Str(IDS_REPORT_TITLE) + QStringLiteral(".pdf"));
  // Only the last suffix is replaced: "plant.v2.cfg" gives "plant.v2.pdf" in the same folder.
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
  // A name typed without a suffix gets ".pdf".
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(SuggestedReportPath(documentPath));
  return ChooseFile(dialog);
}
