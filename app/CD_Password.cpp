#include "app/CD_Password.h"

#include "app/PasswordForms.h"
#include "prompts/Prompts.h"
#include "resources/Strings.h"

#include <QFormLayout>
#include <QLineEdit>

CD_Password::CD_Password(QWidget *parent) : QDialog(parent) {
  auto *form = new QFormLayout;
  m_password = AddPasswordRow(this, form, 40116, "1019");
  m_retype = AddPasswordRow(this, form, 40117, "1020");
  FinishPasswordForm(this, form, 40115);
  m_password->setFocus();
}

QString CD_Password::Password() const { return m_password->text(); }

void CD_Password::accept() {
  if (m_password->text().isEmpty()) {
    ShowMessage(this, QMessageBox::Critical, Str(40124));
    m_password->setFocus();
    return;
  }
  if (m_password->text() != m_retype->text()) {
    ShowMessage(this, QMessageBox::Critical, Str(40125));
    m_retype->selectAll();
    m_retype->setFocus();
    return;
  }
  QDialog::accept();
}
