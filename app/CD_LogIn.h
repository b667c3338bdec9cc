#pragma once

#include <QDialog>

class QLineEdit;

// "LogIn": asks for the program password at start-up. The entry is masked and
// starts empty; the caller compares only its hash.
class CD_LogIn : public QDialog {
  Q_OBJECT
public:
  explicit CD_LogIn(QWidget *parent = nullptr);

  QString Password() const;

private:
  QLineEdit *m_password = nullptr;
};
