#pragma once

#include <functional>

#include "link/CLinkUi.h"
#include "linkui/CProgressDlg.h"

#include <QMessageBox>
#include <QPointer>

class QWidget;

// The terminal commands' UI in the editor: the progress window, message boxes
// with the application's caption, the wait cursor, and waits that keep the
// windows painting.
class CWidgetLinkUi : public CLinkUi {
public:
  explicit CWidgetLinkUi(QWidget *owner);
  ~CWidgetLinkUi() override;

  CProgressDlg *Progress() const { return m_progress; }

  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void ShowError(const QString &text) override;
  // The error, and where the trace of what went over the line is saved; with
  // a trace saver, the message offers it at once (Save).
  void ShowTransferError(const QString &text, int address) override;
  static void SetTraceSaver(std::function<void()> saver);
  bool Ask(const QString &question) override;
  bool AskDefaultNo(const QString &question) override;
  void Wait(int ms) override;
  void ProgressBegin(int captionId, bool writeIcon) override;
  void ProgressSetRange(int low, int high) override;
  void ProgressSetStep(int step) override;
  void ProgressSetPos(int pos) override;
  void ProgressStep() override;
  void ProgressSetStatusText(const QString &text) override;
  bool ProgressCheckCancel() override;
  void ProgressClose() override;

private:
  QMessageBox::StandardButton Message(QMessageBox::Icon icon, const QString &text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton);

  QPointer<QWidget> m_owner;
  QPointer<CProgressDlg> m_progress;
  int m_waitCursors = 0;
};
