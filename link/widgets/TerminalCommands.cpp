/*
 * Gives every terminal command a body that leaves its arguments untouched; both transfers return
 * false and the status report keeps linkOpened false.
 */
#include "link/widgets/TerminalCommands.h"

// Placeholders until the transfer lands.
bool ReadConfiguration(QWidget *, CCnfDoc &, CTR46Comm2 &) { return false; }
bool WriteConfiguration(QWidget *, CCnfDoc &, CTR46Comm2 &) { return false; }
SStatusReport RunStatus(QWidget *, CCnfDoc &, CTR46Comm2 &) { return {}; }
void SetTerminalTime(QWidget *, CCnfDoc &, CTR46Comm2 &) {}
void TestDirectCommand(QWidget *, CCnfDoc &, CTR46Comm2 &, int) {}
