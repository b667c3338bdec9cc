#include "link/Transfer.h"

#include "document/CCnfDoc.h"
#include "link/CLinkUi.h"
#include "link/CTR46Comm2.h"
#include "link/Link.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

#include <functional>

bool IsSentAsHeld(int address) {
  switch (address) {
  case 74:
  case 75:
  case 76:
  case 77:
  case 98:
  case 99:
  case 108:
  case 109: return true;
  default:
    return (address >= 126 && address <= 157) || (address >= 162 && address <= 170) ||
           (address >= 234 && address <= 241);
  }
}

quint16 WordToSend(int address, quint16 value) {
  return IsSentAsHeld(address) ? value : quint16((value & 0x3FFF) | 0x8000);
}

namespace {

// A word as the terminal component delivers it: exactly four hexadecimal
// digits. Anything else would put a text into the image that a later write
// could only send as a wrong value.
bool IsWordText(const QString &text) {
  if (text.size() != 4)
    return false;
  for (QChar c : text)
    if (!isxdigit(c.toLatin1()))
      return false;
  return true;
}

enum class EStep { Next, Stop };

void BeginProgress(CLinkUi &ui, int captionId, bool writeIcon) {
  ui.ProgressBegin(captionId, writeIcon);
  ui.ProgressSetRange(0, kTransferCount);
  ui.ProgressSetPos(0);
  ui.ProgressSetStep(1);
  ui.ProgressSetStatusText(QStringLiteral("0"));
}

// The cancel check at the start of an address: true when the user confirmed
// stopping, after which the window is closed and the link too.
bool StopRequested(CTR46Comm2 &comm, CLinkUi &ui, int questionId) {
  if (!ui.ProgressCheckCancel() || !ui.Ask(Str(questionId)))
    return false;
  ui.ProgressClose();
  CloseLink(comm);
  return true;
}

// One attempt and then up to the document's retry count more, each after the
// pause; the status text counts the retries. Cancel is not looked at here.
bool TryWithRetries(const CCnfDoc &doc, CLinkUi &ui, const std::function<bool()> &attempt) {
  bool done = attempt();
  for (int retry = 1; !done && retry <= doc.RetryCount(); ++retry) {
    ui.ProgressSetStatusText(QString::number(retry));
    ui.Wait(doc.RetryPause());
    done = attempt();
  }
  return done;
}

void AddressDone(CLinkUi &ui) {
  ui.ProgressStep();
  ui.ProgressSetStatusText(QStringLiteral("0"));
}

} // namespace

ETransferResult ReadTerminalConfiguration(CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui) {
  ui.BeginWaitCursor();
  const bool opened = OpenLink(doc, comm, ui);
  ui.EndWaitCursor();
  if (!opened)
    return ETransferResult::LinkFailed;

  BeginProgress(ui, IDS_CAPTION_READING, false);
  comm.PrepareRead1();
  comm.PrepareRead2();

  for (int a = kTransferFirst; a <= kTransferLast; ++a) {
    if (StopRequested(comm, ui, IDS_STOP_READING))
      return ETransferResult::Stopped;
    QString text;
    const bool read = TryWithRetries(doc, ui, [&] {
      if (comm.ReadAddress(qint16(a)) != 0)
        return false;
      text = comm.AddressText(qint16(a)).toUpper();
      return IsWordText(text);
    });
    if (!read) {
      ui.ShowTransferError(Str(IDS_TRANSMISSION_ERRORS), a);
      CloseLink(comm);
      ui.ProgressClose();
      return ETransferResult::Failed;
    }
    doc.SetEntry(a, text);
    AddressDone(ui);
  }

  ui.ProgressClose();
  CloseLink(comm);
  doc.NotifyImageReplaced();
  return ETransferResult::Complete;
}

ETransferResult WriteTerminalConfiguration(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui) {
  if (!OpenLink(doc, comm, ui))
    return ETransferResult::LinkFailed;

  BeginProgress(ui, IDS_CAPTION_WRITING, true);

  for (int a = kTransferFirst; a <= kTransferLast; ++a) {
    if (StopRequested(comm, ui, IDS_STOP_WRITING))
      return ETransferResult::Stopped;
    const quint16 v = WordToSend(a, doc.Value(a));
    const bool written =
        TryWithRetries(doc, ui, [&] { return comm.WriteAddress(qint16(a), qint32(v)) == 0; });
    if (!written) {
      CloseLink(comm);
      ui.ShowTransferError(Str(IDS_TRANSMISSION_ERRORS), a);
      ui.ProgressClose();
      return ETransferResult::Failed;
    }
    AddressDone(ui);
  }

  ui.ProgressClose();
  CloseLink(comm);
  return ETransferResult::Complete;
}
