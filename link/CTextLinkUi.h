#pragma once

#include "link/CLinkUi.h"

#include <QElapsedTimer>
#include <QString>

#include <csignal>
#include <cstdio>

// The link UI of the command-line tool: messages on standard error, a
// progress bar there when it is a terminal and nothing when it is not; a
// cancel request comes from a flag that a signal handler may set.
class CTextLinkUi : public CLinkUi {
public:
  explicit CTextLinkUi(std::FILE *out = stderr);

  // The flag set when the user asks to stop (Ctrl+C); questions after it are
  // answered Yes, as there is nobody at a window to ask.
  void SetCancelFlag(volatile std::sig_atomic_t *flag) { m_cancel = flag; }
  void SetProgressShown(bool shown) { m_showProgress = shown; }
  // A line added to a transfer's failure message; empty: none.
  void SetFailureHint(const QString &hint) { m_failureHint = hint; }

  // Time spent in Wait, split into the link's settling time and the rest.
  qint64 SettleWaitedMs() const { return m_settleMs; }
  qint64 OtherWaitedMs() const { return m_otherMs; }

  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void ShowError(const QString &text) override;
  void ShowTransferError(const QString &text, int address) override;
  bool Ask(const QString &question) override;
  // Shows the question and answers No: the safe answer, as nobody is asked.
  bool AskDefaultNo(const QString &question) override;
  void Wait(int ms) override;
  void ProgressBegin(int captionId, bool writeIcon) override;
  void ProgressSetRange(int low, int high) override;
  void ProgressSetStep(int step) override { m_step = step; }
  void ProgressSetPos(int pos) override;
  void ProgressStep() override;
  void ProgressSetStatusText(const QString &text) override;
  bool ProgressCheckCancel() override;
  void ProgressClose() override;

private:
  void Draw();
  void EndLine();

  std::FILE *m_out;
  volatile std::sig_atomic_t *m_cancel = nullptr;
  bool m_showProgress;
  bool m_open = false;
  bool m_lineDirty = false;
  QString m_caption, m_status = QStringLiteral("0"), m_drawn;
  int m_low = 0, m_high = 100, m_step = 10, m_pos = 0;
  qint64 m_settleMs = 0, m_otherMs = 0;
  QString m_failureHint;
};
