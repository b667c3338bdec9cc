#pragma once

#include <QDialog>

class QLineEdit;

// Options: how often and after what pause the link retries an address.
class CD_Options : public QDialog {
  Q_OBJECT
public:
  CD_Options(int retryCount, int retryPause, QWidget *parent = nullptr);

  // Valid after exec() == Accepted.
  int RetryCount() const { return m_retryCount; }
  int RetryPause() const { return m_retryPause; }

  // A field's text as a value 1..65535, or 0 when it is none.
  static int ParseValue(const QString &text);

  void accept() override;

private:
  bool Take(QLineEdit *edit, int &value);

  QLineEdit *m_countEdit = nullptr;
  QLineEdit *m_pauseEdit = nullptr;
  int m_retryCount = 0;
  int m_retryPause = 0;
};
