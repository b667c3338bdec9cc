// The print preview lives in a module of its own because Qt Print Support is
// needed only when the user prints: linked into the editor, it would be mapped
// and relocated at every start. The module links Qt alone and none of our
// static libraries, whose globals (string table, prompt service) must exist
// once; the caller passes in every text and paints the sheets itself.

#include "print/PrintModuleApi.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <type_traits>

namespace {

// A base, so the printer is made before the dialog that points to it and
// destroyed after it.
struct SPrinterHolder {
  QPrinter m_printer{QPrinter::HighResolution};
};

class CPrintPreview : private SPrinterHolder, public QPrintPreviewDialog {
public:
  explicit CPrintPreview(QWidget *parent) : QPrintPreviewDialog(&m_printer, parent) {}
};

} // namespace

extern "C" Q_DECL_EXPORT int TcxPrintModuleVersion() { return kPrintModuleVersion; }

extern "C" Q_DECL_EXPORT QDialog *TcxMakePrintPreview(QWidget *parent, const QString &title,
                                                      TcxPaintFn paint, void *context) {
  auto *preview = new CPrintPreview(parent);
  QPrinter *printer = preview->printer();
  printer->setDocName(title);
  printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  preview->setWindowTitle(title);
  QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                   [paint, context](QPrinter *target) { paint(*target, context); });
  return preview;
}

static_assert(std::is_same_v<decltype(&TcxPrintModuleVersion), TcxPrintVersionFn>);
static_assert(std::is_same_v<decltype(&TcxMakePrintPreview), TcxMakePreviewFn>);
