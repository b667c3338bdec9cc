#pragma once

#include <QtGlobal>

class CCnfDoc;
class CLinkUi;
class CTR46Comm2;

// The direct command test of row DCn (n = 1..8): sends command number n - 1
// and shows the message of a failing result. Returns the result of
// SendCommand, or -1 when the link could not be opened (nothing was sent).
qint16 TestDirectCommandRow(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui, int n);

// The string id of the message for a SendCommand result, 0 for none.
int DirectCommandMessageId(qint16 result);
