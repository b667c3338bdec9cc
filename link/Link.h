#pragma once

#include <QString>

class CCnfDoc;
class CLinkUi;
class CTR46Comm2;

// Opening and closing the serial link, shared by every terminal command. The
// link is opened by the command that needs it and closed before it returns.

// Opens the document's port and sets its baud rate, then gives the terminal a
// second to settle. On failure shows "Unable to open COM port." with the
// port's reason on a second line, and returns false.
bool OpenLink(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui);
void CloseLink(CTR46Comm2 &comm);

// A failure's message, with the line's reason on the next line when the line
// itself failed (a dropped network connection, which names its host).
QString WithLineError(const QString &message, const CTR46Comm2 &comm);

// The settling time after opening the port.
inline constexpr int kLinkSettleMs = 1000;
