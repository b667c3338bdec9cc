/*
 * Runs the login and new-password dialogs modally and works on the hash of what was typed: login
 * compares it with the stored hash, a new password is handed on for writing as a hash.
 */
#include "app/PasswordFlows.h"

#include "app/CD_LogIn.h"
#include "app/CD_Password.h"
#include "document/CPasswordFile.h"
#include "prompts/Prompts.h"
#include "resources/Strings.h"

#include <QDir>

bool RunLogIn(QWidget *parent, quint32 storedHash) {
  for (;;) {
    // Built anew each round, so a retry does not start with the rejected entry.
    CD_LogIn dialog(parent);
    if (ExecDialog(dialog) != QDialog::Accepted) {
      ShowMessage(parent, QMessageBox::NoIcon, Str(40123));
      return false;
    }
    // An empty entry hashes to 0, which no stored password has.
    if (CPasswordFile::Hash(dialog.Password()) == storedHash)
      return true;
    ShowMessage(parent, QMessageBox::Critical, Str(40122));
  }
}

bool RunSetPassword(QWidget *parent, const QString &dataFile, bool ownerOnly) {
  CD_Password dialog(parent);
  if (ExecDialog(dialog) != QDialog::Accepted)
    return false;
  QString detail;
  if (!CPasswordFile::Write(dataFile, CPasswordFile::Hash(dialog.Password()), &detail, ownerOnly)) {
    // Path and detail go into one arg() call, so a "%2" inside the path is not replaced in turn.
    ShowMessage(parent, QMessageBox::Critical,
                Str(40150).arg(QDir::toNativeSeparators(dataFile), detail));
    return false;
  }
  return true;
}
