/*
 * Prints link messages and a one-line progress bar to a C stream and answers questions itself,
 * without reading any input. The progress calls store their value and redraw; nothing is drawn
 * before ProgressBegin or after ProgressClose. The bar and the messages share one stream, so a
 * dirty flag records a half-drawn line, which a message ends before it prints.
 */
#include "link/CTextLinkUi.h"

#include "link/Link.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

#include <QEventLoop>
#include <QTimer>

#include <unistd.h>

CTextLinkUi::CTextLinkUi(std::FILE *out) : m_out(out), m_showProgress(isatty(fileno(out))) {}

void CTextLinkUi::EndLine() {
  if (m_lineDirty) {
    std::fputc('\n', m_out);
    m_lineDirty = false;
    // Forgetting the drawn text makes the next Draw print the bar again on its new line, even if
    // nothing changed.
    m_drawn.clear();
  }
}

void CTextLinkUi::ShowError(const QString &text) {
  EndLine();
  std::fprintf(m_out, "%s\n", qPrintable(text));
  std::fflush(m_out);
}

void CTextLinkUi::ShowTransferError(const QString &text, int address) {
  QString shown = text + u'\n' + Str(IDS_FAILED_ADDRESS).arg(address);
  if (!m_failureHint.isEmpty())
    shown += u'\n' + m_failureHint;
  ShowError(shown);
}

bool CTextLinkUi::Ask(const QString &question) {
  EndLine();
  std::fprintf(m_out, "%s\n", qPrintable(question));
  std::fflush(m_out);
  return true;
}

bool CTextLinkUi::AskDefaultNo(const QString &question) {
  ShowError(question);
  return false;
}

// The time is booked before the loop runs, and under settling whenever ms equals kLinkSettleMs,
// whoever asked for the wait.
void CTextLinkUi::Wait(int ms) {
  if (ms <= 0)
    return;
  (ms == kLinkSettleMs ? m_settleMs : m_otherMs) += ms;
  // The port keeps being served while we wait, as in the editor.
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void CTextLinkUi::ProgressBegin(int captionId, bool writeIcon) {
  Q_UNUSED(writeIcon);
  // The next phase starts on a line of its own.
  if (m_open)
    EndLine();
  m_caption = Str(captionId);
  m_open = true;
  Draw();
}

void CTextLinkUi::ProgressSetRange(int low, int high) {
  m_low = low;
  m_high = high;
  Draw();
}

void CTextLinkUi::ProgressSetPos(int pos) {
  m_pos = pos;
  Draw();
}

void CTextLinkUi::ProgressStep() {
  // Stops at the upper end: with the defaults, position 95 gives 100, not 105.
  m_pos = qMin(m_pos + m_step, m_high);
  Draw();
}

void CTextLinkUi::ProgressSetStatusText(const QString &text) {
  m_status = text;
  Draw();
}

// A request is reported once: the flag is cleared here, so the next call returns false until it is
// set again.
bool CTextLinkUi::ProgressCheckCancel() {
  if (!m_cancel || !*m_cancel)
    return false;
  *m_cancel = 0;
  return true;
}

void CTextLinkUi::ProgressClose() {
  // The last state is drawn while m_open still holds, as Draw does nothing afterwards.
  Draw();
  EndLine();
  m_open = false;
}

void CTextLinkUi::Draw() {
  if (!m_open || !m_showProgress)
    return;
  constexpr int kWidth = 30;
  const int span = qMax(1, m_high - m_low);
  // Position 45 of 0 to 100 fills 45 * 30 / 100 = 13 cells; a position outside the range gives an
  // empty or a full bar.
  const int filled = qBound(0, (m_pos - m_low) * kWidth / span, kWidth);
  const QString line = QStringLiteral("\r%1 [%2%3] %4 %5 %6")
                           .arg(m_caption, QString(filled, QLatin1Char('#')),
                                QString(kWidth - filled, QLatin1Char('.')),
                                ProgressPercentText(m_pos, m_low, m_high).rightJustified(4),
                                Str(IDS_RETRIES), m_status);
  if (line == m_drawn)
    return;
  m_drawn = line;
  // The leading carriage return overwrites the old bar, and the escape sequence clears what a
  // longer one left behind.
  std::fputs(qPrintable(line + QStringLiteral("\x1b[K")), m_out);
  std::fflush(m_out);
  m_lineDirty = true;
}
