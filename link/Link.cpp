/*
 * Opens the port a document names, sets its speed and lets the line settle, and words line
 * failures and progress for the user. After OpenLink returns true the port stays open until the
 * caller uses CloseLink; after false neither speed nor wait was applied.
 */
#include "link/Link.h"

#include "document/CCnfDoc.h"
#include "link/CLinkUi.h"
#include "link/CTR46Comm2.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

bool OpenLink(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui) {
  if (!comm.OpenPort(doc.Port(), false)) {
    const QString reason = comm.OpenPortError();
    ui.ShowError(reason.isEmpty() ? Str(IDS_OPEN_PORT_FAILED)
                                  : Str(IDS_OPEN_PORT_FAILED) + u'\n' + reason);
    return false;
  }
  comm.BaudRate(doc.BaudRate());
  ui.Wait(kLinkSettleMs);
  return true;
}

void CloseLink(CTR46Comm2 &comm) { comm.ClosePort(); }

QString WithLineError(const QString &message, const CTR46Comm2 &comm) {
  const QString reason = comm.LineError();
  return reason.isEmpty() ? message : message + u'\n' + reason;
}

// Equal ends give 0%, which avoids a division by zero. The 64-bit product keeps large positions
// from overflowing. A value past 100 wraps, so 150 of 0 to 100 shows 50%.
QString ProgressPercentText(int pos, int low, int high) {
  if (high == low)
    return QStringLiteral("0%");
  const qint64 p = qint64(pos - low) * 100 / (high - low);
  return QStringLiteral("%1%").arg(p == 100 ? p : p % 100);
}
