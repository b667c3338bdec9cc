#pragma once

#include "link/Transfer.h"

#include <QString>

class CCnfDoc;

// The message of a verify that found the terminal holding other words than
// were sent: each differing field in page terms with what was sent and what
// was read back, and words no page shows by address. Long lists are cut.
QString WriteMismatchText(const CCnfDoc &sent, const QList<SWordDifference> &differences);

// The differing items one by one, without the heading.
QStringList WriteMismatchLines(const CCnfDoc &sent, const QList<SWordDifference> &differences);

inline constexpr int kMismatchLinesShown = 20;
