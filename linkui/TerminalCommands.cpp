#include "linkui/TerminalCommands.h"

#include "document/CCnfDoc.h"
#include "link/DirectCommand.h"
#include "link/LinkHintStringIds.h"
#include "link/Ports.h"
#include "link/TerminalClock.h"
#include "link/TerminalStatus.h"
#include "link/Transfer.h"
#include "linkui/CWidgetLinkUi.h"
#include "linkui/CommandOutcome.h"
#include "resources/Strings.h"

bool ReadConfiguration(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm) {
  CWidgetLinkUi ui(owner);
  return ReadTerminalConfiguration(doc, comm, ui) == ETransferResult::Complete;
}

bool WriteConfiguration(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm,
                        const SWriteOptions &options, SWriteReport *report) {
  CWidgetLinkUi ui(owner);
  return WriteTerminalConfiguration(doc, comm, ui, options, report) == ETransferResult::Complete;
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
