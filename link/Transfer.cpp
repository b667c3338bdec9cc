#include "link/Transfer.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "document/ImageMap.h"
#include "link/Backups.h"
#include "link/CLinkUi.h"
#include "link/CTR46Comm2.h"
#include "link/Link.h"
#include "link/LinkStringIds.h"
#include "link/WriteCheck.h"
#include "resources/Strings.h"

#include <QDir>

#include <functional>

bool IsSentAsHeld(int address) { return IsHeldWord(address); }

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

enum class EPass { Complete, Stopped, Failed };

// Reads 10..241 in the open progress window, handing each word's text to
// `take`. A confirmed Cancel has closed the window and the link; a failed
// address, given in `failedAt`, leaves both to the caller.
EPass ReadPass(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui, int stopQuestionId,
               const std::function<void(int, const QString &)> &take, int *failedAt) {
  for (int a = kTransferFirst; a <= kTransferLast; ++a) {
    if (StopRequested(comm, ui, stopQuestionId))
      return EPass::Stopped;
    QString text;
    const bool read = TryWithRetries(doc, ui, [&] {
      if (comm.ReadAddress(qint16(a)) != 0)
        return false;
      text = comm.AddressText(qint16(a)).toUpper();
      return IsWordText(text);
    });
    if (!read) {
      *failedAt = comm.FailedAddress() >= 0 ? comm.FailedAddress() : a;
      return EPass::Failed;
    }
    take(a, text);
    AddressDone(ui);
  }
  return EPass::Complete;
}

// Sends the image to 10..241 in the open progress window, as ReadPass reads.
EPass WritePass(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui, int *failedAt) {
  for (int a = kTransferFirst; a <= kTransferLast; ++a) {
    if (StopRequested(comm, ui, IDS_STOP_WRITING))
      return EPass::Stopped;
    const quint16 v = WordToSend(a, doc.Value(a));
    const bool written =
        TryWithRetries(doc, ui, [&] { return comm.WriteAddress(qint16(a), qint32(v)) == 0; });
    if (!written) {
      *failedAt = comm.FailedAddress() >= 0 ? comm.FailedAddress() : a;
      return EPass::Failed;
    }
    AddressDone(ui);
  }
  return EPass::Complete;
}

// Reads what the terminal holds and saves it as a backup. Failed when the user,
// told it could not be done, chose not to write; the window and the link are
// then closed.
EPass BackUp(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui, const SWriteOptions &options,
             QString *backupPath) {
  BeginProgress(ui, IDS_CAPTION_BACKUP, false);
  comm.PrepareRead1();
  comm.PrepareRead2();
  // Outside the transfer range the backup holds what a read would leave: the
  // document's own words.
  ConfigWords held = CConfigFile::Words(doc);
  int failedAt = 0;
  const EPass pass = ReadPass(
      doc, comm, ui, IDS_STOP_WRITING,
      [&](int a, const QString &text) { held[size_t(a)] = CCnfDoc::ScanHex(text); }, &failedAt);
  if (pass == EPass::Stopped)
    return pass;
  QString question;
  if (pass == EPass::Failed) {
    question = WithLineError(Str(IDS_BACKUP_READ_FAILED), comm);
  } else {
    const QString folder = options.backupFolder.isEmpty() ? BackupFolder() : options.backupFolder;
    QString detail;
    *backupPath = SaveBackup(folder, held, doc.Port(), &detail);
    if (backupPath->isEmpty())
      question = Str(IDS_BACKUP_SAVE_FAILED).arg(QDir::toNativeSeparators(folder), detail);
  }
  if (!question.isEmpty() && !ui.AskDefaultNo(question)) {
    ui.ProgressClose();
    CloseLink(comm);
    return EPass::Failed;
  }
  return EPass::Complete;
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

  int failedAt = 0;
  const EPass pass = ReadPass(
      doc, comm, ui, IDS_STOP_READING, [&](int a, const QString &text) { doc.SetEntry(a, text); },
      &failedAt);
  if (pass == EPass::Stopped)
    return ETransferResult::Stopped;
  if (pass == EPass::Failed) {
    ui.ShowTransferError(WithLineError(Str(IDS_TRANSMISSION_ERRORS), comm), failedAt,
                         LinkFailureHint(comm.LastFailure()));
    CloseLink(comm);
    ui.ProgressClose();
    return ETransferResult::Failed;
  }

  ui.ProgressClose();
  CloseLink(comm);
  doc.NotifyImageReplaced();
  return ETransferResult::Complete;
}

ETransferResult WriteTerminalConfiguration(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui,
                                           const SWriteOptions &options, SWriteReport *report) {
  SWriteReport local;
  SWriteReport &out = report ? *report : local;
  out = {};
  if (!OpenLink(doc, comm, ui))
    return ETransferResult::LinkFailed;

  if (options.backup) {
    const EPass backup = BackUp(doc, comm, ui, options, &out.backupPath);
    if (backup == EPass::Stopped)
      return ETransferResult::Stopped;
    if (backup == EPass::Failed)
      return ETransferResult::BackupFailed;
  }

  BeginProgress(ui, IDS_CAPTION_WRITING, true);
  int failedAt = 0;
  const EPass write = WritePass(doc, comm, ui, &failedAt);
  if (write == EPass::Stopped)
    return ETransferResult::Stopped;
  if (write == EPass::Failed) {
    CloseLink(comm);
    ui.ShowTransferError(WithLineError(Str(IDS_TRANSMISSION_ERRORS), comm), failedAt,
                         LinkFailureHint(comm.LastFailure()));
    ui.ProgressClose();
    return ETransferResult::Failed;
  }

  if (options.verify) {
    BeginProgress(ui, IDS_CAPTION_VERIFYING, false);
    comm.PrepareRead1();
    comm.PrepareRead2();
    const EPass verify = ReadPass(
        doc, comm, ui, IDS_STOP_VERIFYING,
        [&](int a, const QString &text) {
          const quint16 sent = WordToSend(a, doc.Value(a));
          const quint16 held = CCnfDoc::ScanHex(text);
          if (held != sent)
            out.differences.append({.address = a, .sent = sent, .readBack = held});
        },
        &failedAt);
    if (verify == EPass::Stopped)
      return ETransferResult::Stopped;
    if (verify == EPass::Failed) {
      CloseLink(comm);
      ui.ShowTransferError(WithLineError(Str(IDS_VERIFY_READ_FAILED), comm), failedAt,
                           LinkFailureHint(comm.LastFailure()));
      ui.ProgressClose();
      return ETransferResult::VerifyFailed;
    }
    if (!out.differences.isEmpty()) {
      ui.ProgressClose();
      CloseLink(comm);
      ui.ShowError(WriteMismatchText(doc, out.differences));
      return ETransferResult::Mismatch;
    }
  }

  ui.ProgressClose();
  CloseLink(comm);
  return ETransferResult::Complete;
}
