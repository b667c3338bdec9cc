/*
 * Runs one direct command test as a complete exchange: the link is opened, a single command is
 * sent, the link is closed, and a failing result becomes a message.
 */
#include "link/DirectCommand.h"

#include "link/CLinkUi.h"
#include "link/CTR46Comm2.h"
#include "link/Link.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

int DirectCommandMessageId(qint16 result) {
  switch (result) {
  case 1: return IDS_NO_ACK_AFTER_SOH;
  case 2: return IDS_COMMAND_NOT_SENT;
  case 3: return IDS_NO_ACK_AFTER_COMMAND;
  case 4: return IDS_BUSY_OR_NOT_CONNECTED;
  default: return 0;
  }
}

qint16 TestDirectCommandRow(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui, int n) {
  ui.BeginWaitCursor();
  if (!OpenLink(doc, comm, ui)) {
    ui.EndWaitCursor();
    return -1;
  }
  const qint16 result = comm.SendCommand(qint16(n - 1));
  // Closed before the message, so the port is not held while ShowError runs.
  CloseLink(comm);
  if (const int id = DirectCommandMessageId(result))
    ui.ShowError(Str(id));
  ui.EndWaitCursor();
  return result;
}
