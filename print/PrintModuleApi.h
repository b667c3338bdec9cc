#pragma once

#include <QString>
#include <QtGlobal>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// The interface between the editor and its print module (print/), a library
// that only Print... loads. The editor checks the module's version before it
// calls anything else: a change of these types, of the names or of what the
// calls do takes a new version number.

inline constexpr int kPrintModuleVersion = 1;

// Paints the sheets of the document on `device`; `context` is the caller's.
using TcxPaintFn = void (*)(QPagedPaintDevice &device, void *context);

// "TcxPrintModuleVersion": the kPrintModuleVersion the module was built with.
using TcxPrintVersionFn = int (*)();
inline constexpr char kPrintVersionSymbol[] = "TcxPrintModuleVersion";

// "TcxMakePrintPreview": a print preview dialog over a printer of its own,
// with `title` as window title and document name. It calls `paint` with
// `context` each time the preview or the printer wants the sheets, so
// `context` must live as long as the dialog. The caller owns the dialog.
using TcxMakePreviewFn = QDialog *(*)(QWidget *parent, const QString &title, TcxPaintFn paint,
                                      void *context);
inline constexpr char kMakePreviewSymbol[] = "TcxMakePrintPreview";

// The module's fixed file name in the program folder.
inline QString PrintModuleFileName() {
#if defined(Q_OS_WIN)
  return QStringLiteral("tcx_print.dll");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("tcx_print.dylib");
#else
  return QStringLiteral("tcx_print.so");
#endif
}
