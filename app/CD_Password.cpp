/*
 * Asks for a new password twice and lets OK close the dialog only once accept() finds the first
 * entry filled and both equal; Password() then returns the first.
 */
#include "app/CD_Password.h"

#include "app/PasswordForms.h"
#include "prompts/Prompts.h"
#include "resources/Strings.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

CD_Password::CD_Password(QWidget *parent) : QDialog(parent) {
  auto *form = new QFormLayout;
  // Said before the password is chosen: what it guards, and that nobody can
  // tell it again once it is forgotten.
  auto *about = new QLabel(Str(40171), this);
  about->setObjectName(QStringLiteral("About"));
  about->setWordWrap(true);
  form->addRow(about);
  m_password = AddPasswordRow(this, form, 40116, "1019");
  m_retype = AddPasswordRow(this, form, 40117, "1020");
  FinishPasswordForm(this, form, 40115);
  m_password->setFocus();
}

QString CD_Password::Password() const { return m_password->text(); }

// Returning without the base call keeps the dialog open with its entries, so the user can correct
// them.
void CD_Password::accept() {
  if (m_password->text().isEmpty()) {
    ShowMessage(this, QMessageBox::Critical, Str(40124));
    m_password->setFocus();
    return;
  }
  if (m_password->text() != m_retype->text()) {
    ShowMessage(this, QMessageBox::Critical, Str(40125));
    // Selected so that typing replaces the masked repetition.
    m_retype->selectAll();
    m_retype->setFocus();
    return;
  }
  QDialog::accept();
}
