/*
 * Stands in for the link's windows: most calls add a line to the log, and public fields hold what
 * a window would be showing. A test queues its answers and cancel requests, and the link code uses
 * them up as it asks.
 */
#include "ScriptedLinkUi.h"

// A log passed in is not owned and has to outlive this object.
CScriptedLinkUi::CScriptedLinkUi(QStringList *log) : m_log(log ? log : &m_ownLog) {}

QStringList CScriptedLinkUi::Entries(const QString &prefix) const {
  QStringList entries;
  for (const QString &entry : *m_log)
    if (entry.startsWith(prefix))
      entries.append(entry);
  return entries;
}

void CScriptedLinkUi::BeginWaitCursor() {
  ++waitCursorDepth;
  m_log->append(QStringLiteral("WaitCursor on"));
}

void CScriptedLinkUi::EndWaitCursor() {
  --waitCursorDepth;
  m_log->append(QStringLiteral("WaitCursor off"));
}

void CScriptedLinkUi::ShowError(const QString &text) {
  m_log->append(QStringLiteral("Error ") + text);
}

bool CScriptedLinkUi::Ask(const QString &question) {
  m_log->append(QStringLiteral("Ask ") + question);
  return answers.isEmpty() ? false : answers.takeFirst();
}

bool CScriptedLinkUi::AskDefaultNo(const QString &question) {
  m_log->append(QStringLiteral("AskDefaultNo ") + question);
  return answers.isEmpty() ? false : answers.takeFirst();
}

void CScriptedLinkUi::Wait(int ms) {
  waitedMs += ms;
  m_log->append(QStringLiteral("Wait %1").arg(ms));
}

void CScriptedLinkUi::ProgressBegin(int captionId, bool write) {
  progressOpen = true;
  writeIcon = write;
  this->captionId = captionId;
  percent = QStringLiteral(" 0 %");
  // The history starts again with each progress window, while position and range keep their old
  // values until they are set.
  percentHistory = {percent};
  m_log->append(QStringLiteral("ProgressBegin %1").arg(captionId));
}

void CScriptedLinkUi::ProgressSetRange(int lo, int hi) {
  low = lo;
  high = hi;
}

void CScriptedLinkUi::ProgressSetPos(int p) {
  pos = p;
  UpdatePercent();
}

void CScriptedLinkUi::ProgressStep() {
  pos += step;
  UpdatePercent();
}

void CScriptedLinkUi::ProgressSetStatusText(const QString &text) { statusText = text; }

bool CScriptedLinkUi::ProgressCheckCancel() {
  // A press is used up by the first check that sees it, so one PressCancel cancels once.
  const bool cancel = m_cancel;
  m_cancel = false;
  return cancel;
}

void CScriptedLinkUi::ProgressClose() {
  progressOpen = false;
  m_log->append(QStringLiteral("ProgressClose"));
}

void CScriptedLinkUi::UpdatePercent() {
  const QString text = ProgressPercentText(pos, low, high);
  // Steps that leave the text unchanged add nothing to the history.
  if (text != percent) {
    percent = text;
    percentHistory.append(text);
  }
}
