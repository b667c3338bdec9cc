/*
 * Builds the time event page entirely from its definition through the event page base.
 */
#include "pages/CTimeEventPage.h"

CTimeEventPage::CTimeEventPage(QWidget *parent) : CEventPage(*PageDef(kItemTimeEvents), parent) {}
