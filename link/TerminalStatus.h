#pragma once

#include "link/StatusTexts.h"

#include <QString>

class CCnfDoc;
class CLinkUi;
class CTR46Comm2;

// Status: fetches the terminal's status for the status panel. The check time
// is taken before the link is opened, so it changes even when the port cannot
// be opened.
SStatusReport FetchTerminalStatus(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui);

// The panel's texts from the component's status values (after ReadStatus gave 0).
SStatusTexts StatusTextsOf(const CTR46Comm2 &comm);
// "X" in every field.
SStatusTexts FailedStatusTexts();

// The day name for the terminal's day number text (0 = Monday .. 6 = Sunday,
// taken modulo 7); a negative number has no day and is shown as delivered.
QString DayOfWeekText(const QString &terminalDay);
// The terminal's language from bits 7-6 of the DIP switch word.
QString TerminalLanguageText(quint16 dipSwitch);
QString DipSwitchText(qint16 dipSwitch);
QString CounterText(qint32 counter);
