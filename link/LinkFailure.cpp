/*
 * Turns the kind of a failed exchange into a hint and builds the message of a failed transfer.
 * TransferErrorText takes the hint as ready text, so it does not depend on the failure kinds, and
 * ShowTransferError passes the finished message to ShowError.
 */
#include "link/LinkFailure.h"

#include "link/CLinkUi.h"
#include "link/LinkHintStringIds.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

QString LinkFailureHint(ELinkFailure failure) {
  switch (failure) {
  case ELinkFailure::Unknown: return {};
  case ELinkFailure::NoAnswer: return Str(IDS_HINT_NO_ANSWER);
  case ELinkFailure::Undecoded: return Str(IDS_HINT_UNDECODED);
  case ELinkFailure::Busy: return Str(IDS_HINT_BUSY);
  case ELinkFailure::Refused: return Str(IDS_HINT_REFUSED);
  case ELinkFailure::PortFailed: return Str(IDS_HINT_PORT_FAILED);
  }
  return {};
}

// The address goes on a second line in decimal; an empty hint adds no third line.
QString TransferErrorText(const QString &text, int address, const QString &hint) {
  QString message = text + u'\n' + Str(IDS_FAILED_ADDRESS).arg(address);
  if (!hint.isEmpty())
    message += u'\n' + hint;
  return message;
}

void CLinkUi::ShowTransferError(const QString &text, int address, const QString &hint) {
  ShowError(TransferErrorText(text, address, hint));
}
