/*
 * Sends a page's warning through Ask and drops the answer, since OK is the only button.
 */
#include "pages/PageMessages.h"

#include "prompts/Prompts.h"

void ShowPageWarning(QWidget *parent, const QString &text) {
  Ask(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::NoButton);
}
