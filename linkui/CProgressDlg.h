#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of a configuration transfer: modeless, it disables the
// top-level window of its owner while it is up, so the main window repaints
// but takes no commands. Cancel only raises a request that the transfer looks
// at before its next address; it never closes the window.
class CProgressDlg : public QDialog {
  Q_OBJECT
public:
  // Item ids, also the items' object names.
  enum : int {
    IDC_ICON = 1042,
    IDC_RETRIES_LABEL = 1458,
    IDC_STATUS = 1005,
    IDC_PERCENT = 1004,
    IDC_PROGRESS = 1003,
    IDC_CANCEL = 2,
  };

  explicit CProgressDlg(int captionId = 103);
  ~CProgressDlg() override;

  // Disables the top-level window of `owner` (when enabled) and shows the
  // window over it.
  bool Create(QWidget *owner);
  // Enables the owner again if this window disabled it, then destroys the window.
  void Close();

  void SetRange(int low, int high);
  void SetStep(int step);
  void SetPos(int pos);
  void StepIt();
  void SetStatus(const QString &text);
  // Whether Cancel was pressed since the last check; clears the request.
  bool CheckCancel();
  // The write icon, or the read icon again.
  void SetWriteIcon(bool write = true);
  // The caption of the next phase of the transfer, by string id.
  void SetCaption(int captionId);
  int CaptionId() const { return m_captionId; }

  int Low() const { return m_low; }
  int High() const { return m_high; }
  int Pos() const { return m_pos; }
  bool DisabledOwner() const { return m_disabledOwner; }

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  void UpdatePercent();
  static void DispatchPending();

  int m_captionId;
  int m_low = 0;
  int m_high = 100;
  int m_step = 10;
  int m_pos = 0;
  bool m_cancel = false;
  bool m_disabledOwner = false;
  bool m_closing = false;
  QPointer<QWidget> m_owner;
  QLabel *m_icon;
  QLabel *m_status;
  QLabel *m_percent;
  QProgressBar *m_bar;
  QPushButton *m_cancelButton;
};
