#include "linkui/TerminalCommands.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/DirectCommand.h"
#include "link/LinkHintStringIds.h"
#include "link/LinkStringIds.h"
#include "link/Ports.h"
#include "link/TerminalClock.h"
#include "link/TerminalStatus.h"
#include "link/Transfer.h"
#include "linkui/CWidgetLinkUi.h"
#include "linkui/CommandOutcome.h"
#include "resources/Strings.h"

#include <QDir>

namespace {

constexpr int IDS_WRITE_MIX_OFFER_BACKUP = 41017;
constexpr int IDS_WRITE_MIX_NO_BACKUP = 41018;

// The editor's link UI that also counts the words a write has sent, so that
// a write that ends part-way can say what the terminal now holds.
class CCountingLinkUi : public CWidgetLinkUi {
public:
  using CWidgetLinkUi::CWidgetLinkUi;
  bool WriteBegun() const { return m_writeBegun; }
  int Written() const { return m_written; }
  void ProgressBegin(int captionId, bool writeIcon) override {
    m_writing = captionId == IDS_CAPTION_WRITING;
    m_writeBegun = m_writeBegun || m_writing;
    CWidgetLinkUi::ProgressBegin(captionId, writeIcon);
  }
  void ProgressStep() override {
    m_written += m_writing ? 1 : 0;
    CWidgetLinkUi::ProgressStep();
  }

private:
  bool m_writing = false, m_writeBegun = false;
  int m_written = 0;
};

// Writes the backup taken before a write back to the terminal, without a
// backup of the mix, with the verify the write had.
void WriteBackupBack(QWidget *owner, const CCnfDoc &doc, CTR46Comm2 &comm, const QString &backup,
                     bool verify) {
  CCnfDoc old;
  QString detail;
  const EFileResult opened = CConfigFile::Open(backup, old, &detail);
  CWidgetLinkUi ui(owner);
  if (opened != EFileResult::Ok) {
    ui.ShowError(CConfigFile::MessageText(opened, QDir::toNativeSeparators(backup), detail));
    return;
  }
  old.SetPort(doc.Port());
  old.SetBaudRate(doc.BaudRate());
  old.SetRetryCount(doc.RetryCount());
  old.SetRetryPause(doc.RetryPause());
  WriteTerminalConfiguration(old, comm, ui,
                             {.backup = false, .verify = verify, .backupFolder = {}});
}

} // namespace

bool ReadConfiguration(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm) {
  CWidgetLinkUi ui(owner);
  return ReadTerminalConfiguration(doc, comm, ui) == ETransferResult::Complete;
}

bool WriteConfiguration(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm,
                        const SWriteOptions &options, SWriteReport *report) {
  SWriteReport local;
  SWriteReport &out = report ? *report : local;
  CCountingLinkUi ui(owner);
  const ETransferResult result = WriteTerminalConfiguration(doc, comm, ui, options, &out);
  if (result == ETransferResult::Complete)
    return true;
  // Once a word went out (or the first may have), the terminal is neither
  // the old configuration nor the new one.
  if (ui.WriteBegun() && (ui.Written() > 0 || result == ETransferResult::Failed)) {
    if (out.backupPath.isEmpty())
      ui.ShowError(Str(IDS_WRITE_MIX_NO_BACKUP));
    else if (ui.AskDefaultNo(
                 Str(IDS_WRITE_MIX_OFFER_BACKUP).arg(QDir::toNativeSeparators(out.backupPath))))
      WriteBackupBack(owner, doc, comm, out.backupPath, options.verify);
  }
  return false;
}

SStatusReport RunStatus(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm) {
  CWidgetLinkUi ui(owner);
  return FetchTerminalStatus(doc, comm, ui);
}

bool SetTerminalTime(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm) {
  CWidgetLinkUi ui(owner);
  return SetTerminalClock(doc, comm, ui) == EClockResult::Set;
}

void TestDirectCommand(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm, int n) {
  CWidgetLinkUi ui(owner);
  if (TestDirectCommandRow(doc, comm, ui, n) == 0)
    ShowCommandOutcome(owner, Str(IDS_DIRECT_COMMAND_SENT).arg(n).arg(PortDisplayName(doc.Port())));
}
