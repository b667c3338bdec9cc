#pragma once

#include "link/CLinkUi.h"

#include <QList>
#include <QStringList>

// A link UI for tests: logs what it is asked to show ("Error <text>",
// "Ask <text>", "ProgressBegin 153", "ProgressClose", "Wait 1000", ...) into
// its log, which may be shared with a scripted terminal; answers questions
// from a queue (No once the queue is empty); takes Cancel requests from the
// test; follows the progress bar and its percentage.
class CScriptedLinkUi : public CLinkUi {
public:
  explicit CScriptedLinkUi(QStringList *log = nullptr);

  QList<bool> answers;
  void PressCancel() { m_cancel = true; }

  QStringList &Log() { return *m_log; }
  QStringList Entries(const QString &prefix) const;
  int waitCursorDepth = 0;
  qint64 waitedMs = 0;
  bool progressOpen = false;
  bool writeIcon = false;
  int captionId = 0;
  int low = 0, high = 100, step = 10, pos = 0;
  QString statusText;
  QString percent;
  // Every percentage text the window would have shown, in order, without repeats.
  QStringList percentHistory;

  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void ShowError(const QString &text) override;
  bool Ask(const QString &question) override;
  // Logged as "AskDefaultNo <text>"; answered from the same queue.
  bool AskDefaultNo(const QString &question) override;
  void Wait(int ms) override;
  void ProgressBegin(int captionId, bool write) override;
  void ProgressSetRange(int lo, int hi) override;
  void ProgressSetStep(int s) override { step = s; }
  void ProgressSetPos(int p) override;
  void ProgressStep() override;
  void ProgressSetStatusText(const QString &text) override;
  bool ProgressCheckCancel() override;
  void ProgressClose() override;

private:
  void UpdatePercent();
  QStringList m_ownLog;
  QStringList *m_log;
  bool m_cancel = false;
};
