#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;

// Options: how often and after what pause the link retries an address, and
// whether a write backs the terminal up first and verifies what it wrote.
class CD_Options : public QDialog {
  Q_OBJECT
public:
  CD_Options(int retryCount, int retryPause, QWidget *parent = nullptr);

  // Valid after exec() == Accepted.
  int RetryCount() const { return m_retryCount; }
  int RetryPause() const { return m_retryPause; }

  void SetWriteSafety(bool backupBeforeWrite, bool verifyWrite);
  bool BackupBeforeWrite() const;
  bool VerifyWrite() const;

  // How the backups folder is shown; tests put in their own. Returns false
  // when it could not be shown. An empty function restores the desktop's.
  using FOpenFolder = std::function<bool(const QString &folder)>;
  static void SetFolderOpener(FOpenFolder opener);

  // A field's text as a value 1..65535, or 0 when it is none.
  static int ParseValue(const QString &text);

  void accept() override;

private:
  bool Take(QLineEdit *edit, int &value);
  void OpenBackupsFolder();

  QLineEdit *m_countEdit = nullptr;
  QLineEdit *m_pauseEdit = nullptr;
  QCheckBox *m_backup = nullptr;
  QCheckBox *m_verify = nullptr;
  int m_retryCount = 0;
  int m_retryPause = 0;
};
