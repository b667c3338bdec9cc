#include "link/TerminalClock.h"

#include "link/CLinkUi.h"
#include "link/CTR46Comm2.h"
#include "link/Link.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

EClockResult SetTerminalClock(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui, bool confirm) {
  // Setting the clock moves every time event of the terminal and the time
  // stamps of its registrations, so a stray click must not do it.
  if (confirm && !ui.Ask(Str(IDS_SET_CLOCK_QUESTION)))
    return EClockResult::Declined;
  ui.BeginWaitCursor();
  if (!OpenLink(doc, comm, ui)) {
    ui.EndWaitCursor();
    return EClockResult::LinkFailed;
  }
  const bool set = comm.SetClock() == 0;
  if (!set)
    ui.ShowError(WithLineError(Str(IDS_TIME_NOT_WRITTEN), comm));
  CloseLink(comm);
  ui.EndWaitCursor();
  return set ? EClockResult::Set : EClockResult::Failed;
}
