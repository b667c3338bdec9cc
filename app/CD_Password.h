#pragma once

#include <QDialog>

class QLineEdit;

// "New password": the new password and its repetition, both masked. OK closes
// only when the first is not empty and both are equal.
class CD_Password : public QDialog {
  Q_OBJECT
public:
  explicit CD_Password(QWidget *parent = nullptr);

  QString Password() const;

  void accept() override;

private:
  QLineEdit *m_password = nullptr;
  QLineEdit *m_retype = nullptr;
};
