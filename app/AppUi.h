#pragma once

#include <QMessageBox>
#include <functional>

class QDialog;
class QWidget;

// How start-up, login and the language choice talk to the user: message boxes
// and modal dialogs go through here, so tests can answer them instead of a
// person. The defaults show real boxes with the caption "Tcx4611".
struct SAppUi {
  std::function<void(QWidget *parent, QMessageBox::Icon icon, const QString &text)> message;
  // Runs a modal dialog to its end and returns its result code.
  std::function<int(QDialog &dialog)> exec;
};

SAppUi &AppUi();
// Puts the real message boxes and dialogs back.
void ResetAppUi();

void ShowAppMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text);
int ExecAppDialog(QDialog &dialog);
