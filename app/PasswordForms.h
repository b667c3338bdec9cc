#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QLineEdit;
class QWidget;

// Shared by the login and new-password dialogs: a masked entry with its label.
QLineEdit *AddPasswordRow(QDialog *dialog, QFormLayout *form, int labelId, const char *id);
// OK and Cancel with their ids, below `form`.
void FinishPasswordForm(QDialog *dialog, QFormLayout *form, int titleId);
