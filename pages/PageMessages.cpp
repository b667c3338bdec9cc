#include "pages/PageMessages.h"

#include "resources/Strings.h"

#include <QMessageBox>

namespace {

FPageWarning &Handler() {
  static FPageWarning handler;
  return handler;
}

} // namespace

void SetPageWarningHandler(FPageWarning handler) { Handler() = std::move(handler); }

void ShowPageWarning(QWidget *parent, const QString &text) {
  if (Handler()) {
    Handler()(parent, text);
    return;
  }
  QMessageBox::warning(parent, Str(40000), text);
}
