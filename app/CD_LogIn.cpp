/*
 * Builds a dialog with one masked entry; the shared form helpers supply the row, the buttons and
 * the layout.
 */
#include "app/CD_LogIn.h"

#include "app/PasswordForms.h"

#include <QFormLayout>
#include <QLineEdit>

CD_LogIn::CD_LogIn(QWidget *parent) : QDialog(parent) {
  auto *form = new QFormLayout;
  m_password = AddPasswordRow(this, form, 40111, "1019");
  FinishPasswordForm(this, form, 40110);
  m_password->setFocus();
}

QString CD_LogIn::Password() const { return m_password->text(); }
