/*
 * Forwards to Ask and returns its answer, with Yes as the default button.
 */
#include "shell/ShellPrompts.h"

QMessageBox::StandardButton AskSaveChanges(QWidget *parent, const QString &text) {
  return Ask(parent, QMessageBox::Question, text,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}
