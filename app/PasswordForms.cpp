/*
 * Builds the parts the password dialogs share. The caller creates the form without a parent, adds
 * its rows with AddPasswordRow and calls FinishPasswordForm last, which places the form in the
 * dialog's layout and so gives it an owner.
 */
#include "app/PasswordForms.h"

#include "resources/Strings.h"
#include "shell/DialogSize.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QLineEdit *AddPasswordRow(QDialog *dialog, QFormLayout *form, int labelId, const char *id) {
  auto *edit = new QLineEdit(dialog);
  edit->setObjectName(QLatin1StringView(id));
  edit->setEchoMode(QLineEdit::Password);
  auto *label = new QLabel(Str(labelId), dialog);
  label->setBuddy(edit);
  form->addRow(label, edit);
  return edit;
}

void FinishPasswordForm(QDialog *dialog, QFormLayout *form, int titleId) {
  dialog->setWindowTitle(Str(titleId));
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  // accept() is virtual, so a dialog that overrides it can check its entries before it closes.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto *layout = new QVBoxLayout(dialog);
  layout->addLayout(form);
  // Takes up the spare height, which keeps the rows at the top and the buttons at the bottom.
  layout->addStretch(1);
  layout->addWidget(buttons);
  SetFormSize(dialog, 186, 50);
}
