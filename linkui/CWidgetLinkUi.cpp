#include "linkui/CWidgetLinkUi.h"

#include "link/TraceStringIds.h"
#include "linkui/CProgressDlg.h"
#include "prompts/Prompts.h"
#include "resources/Strings.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

CWidgetLinkUi::CWidgetLinkUi(QWidget *owner) : m_owner(owner) {}

CWidgetLinkUi::~CWidgetLinkUi() {
  // A command that returns early must not leave the main window disabled or
  // the cursor spinning.
  if (m_progress)
    ProgressClose();
  while (m_waitCursors > 0)
    EndWaitCursor();
}

void CWidgetLinkUi::BeginWaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++m_waitCursors;
}

void CWidgetLinkUi::EndWaitCursor() {
  if (m_waitCursors == 0)
    return;
  --m_waitCursors;
  QApplication::restoreOverrideCursor();
}

QMessageBox::StandardButton CWidgetLinkUi::Message(QMessageBox::Icon icon, const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) {
  QWidget *parent = m_progress ? static_cast<QWidget *>(m_progress) : m_owner.data();
  // The user reads and answers the box with the normal pointer, even while a
  // command shows the wait cursor.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting)
    QApplication::setOverrideCursor(Qt::ArrowCursor);
  const QMessageBox::StandardButton answer = ::Ask(parent, icon, text, buttons, defaultButton);
  if (waiting)
    QApplication::restoreOverrideCursor();
  return answer;
}

void CWidgetLinkUi::ShowError(const QString &text) {
  Message(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

namespace {
std::function<void()> g_traceSaver;
}

void CWidgetLinkUi::SetTraceSaver(std::function<void()> saver) { g_traceSaver = std::move(saver); }

void CWidgetLinkUi::ShowTransferError(const QString &text, int address) {
  Q_UNUSED(address);
  const QString shown = text + QStringLiteral("\n\n") + Str(IDS_TRACE_FAILURE_HINT);
  if (!g_traceSaver) {
    ShowError(shown);
    return;
  }
  if (Message(QMessageBox::Critical, shown, QMessageBox::Ok | QMessageBox::Save, QMessageBox::Ok) ==
      QMessageBox::Save)
    g_traceSaver();
}

bool CWidgetLinkUi::Ask(const QString &question) {
  return Message(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool CWidgetLinkUi::AskDefaultNo(const QString &question) {
  // Enter or Escape on this box must never be the risky choice.
  return Message(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) == QMessageBox::Yes;
}

void CWidgetLinkUi::Wait(int ms) {
  // Windows keep painting. Without the progress window nothing is disabled,
  // so input waits until the command is done rather than starting another
  // command on the open link; with it, Cancel must stay pressable.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(m_progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void CWidgetLinkUi::ProgressBegin(int captionId, bool writeIcon) {
  // The next phase of the same command keeps the window, so the main window
  // never comes back to life in between.
  if (m_progress) {
    m_progress->SetCaption(captionId);
    m_progress->SetWriteIcon(writeIcon);
    return;
  }
  auto *dlg = new CProgressDlg(captionId);
  dlg->SetWriteIcon(writeIcon);
  if (!dlg->Create(m_owner)) {
    delete dlg;
    return;
  }
  m_progress = dlg;
}

void CWidgetLinkUi::ProgressSetRange(int low, int high) {
  if (m_progress)
    m_progress->SetRange(low, high);
}

void CWidgetLinkUi::ProgressSetStep(int step) {
  if (m_progress)
    m_progress->SetStep(step);
}

void CWidgetLinkUi::ProgressSetPos(int pos) {
  if (m_progress)
    m_progress->SetPos(pos);
}

void CWidgetLinkUi::ProgressStep() {
  if (m_progress)
    m_progress->StepIt();
}

void CWidgetLinkUi::ProgressSetStatusText(const QString &text) {
  if (m_progress)
    m_progress->SetStatus(text);
}

bool CWidgetLinkUi::ProgressCheckCancel() { return m_progress && m_progress->CheckCancel(); }

void CWidgetLinkUi::ProgressClose() {
  if (!m_progress)
    return;
  CProgressDlg *dlg = m_progress;
  m_progress = nullptr;
  dlg->Close();
}
