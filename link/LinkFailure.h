#pragma once

#include <QString>

// What came back from the terminal in the exchange that failed last: what the
// message of a failed transfer names as the likely cause and the next step.
enum class ELinkFailure {
  Unknown,    // the component cannot tell
  NoAnswer,   // not a byte came back
  Undecoded,  // bytes came back, but no answer could be made of them
  Busy,       // the terminal said it is busy
  Refused,    // the terminal refused the request
  PortFailed, // the port stopped working
};

// The line that says why and what to do; empty for Unknown.
QString LinkFailureHint(ELinkFailure failure);

// A failed transfer's message: `text`, the address that failed and, where
// known, the hint.
QString TransferErrorText(const QString &text, int address, const QString &hint);
