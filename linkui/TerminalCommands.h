#pragma once

#include "link/StatusTexts.h"
#include "link/Transfer.h"

class CCnfDoc;
class CTR46Comm2;
class QWidget;

// The terminal commands of the editor. Each runs inside the menu command or
// button that starts it, opens the link for itself and closes it before it
// returns; `owner` is the window whose top level the progress window disables
// and over which messages are shown.

// Read configuration: 10..241 into the image; after a complete read the
// document announces the replaced image so the shown page reloads. Returns true
// when every address was read.
bool ReadConfiguration(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm);

// Write configuration: the image to 10..241, with the backup and the verify
// that `options` ask for. True when every address was written (and verified).
bool WriteConfiguration(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm,
                        const SWriteOptions &options = {}, SWriteReport *report = nullptr);

// Status: the terminal's status texts for the panel.
SStatusReport RunStatus(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm);

// Set time: the PC's local time to the terminal's clock. True when it was set.
bool SetTerminalTime(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm);

// Direct command test of row `n` (1..8): sends command number n - 1 and shows
// the result.
void TestDirectCommand(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm, int n);
