/*
 * Holds the one table of functions that ShowAppMessage and ExecAppDialog call through, so
 * replacing an entry of AppUi() redirects their later calls.
 */
#include "app/AppUi.h"

#include "resources/Strings.h"

#include <QDialog>

namespace {

SAppUi DefaultUi() {
  SAppUi ui;
  ui.message = [](QWidget *parent, QMessageBox::Icon icon, const QString &text) {
    QMessageBox box(icon, Str(40000), text, QMessageBox::Ok, parent);
    box.exec();
  };
  ui.exec = [](QDialog &dialog) { return dialog.exec(); };
  return ui;
}

} // namespace

SAppUi &AppUi() {
  // Built on the first call and returned by reference, so an assignment reaches the shared table.
  static SAppUi ui = DefaultUi();
  return ui;
}

void ResetAppUi() { AppUi() = DefaultUi(); }

void ShowAppMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
  AppUi().message(parent, icon, text);
}

int ExecAppDialog(QDialog &dialog) { return AppUi().exec(dialog); }
