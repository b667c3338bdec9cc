/*
 * Both pages are plain event pages that differ only in their table.
 */
#include "pages/CAlarmPages.h"

CAlarmPage::CAlarmPage(QWidget *parent) : CEventPage(*PageDef(kItemForcedEntry), parent) {}
CEnvironmentPage::CEnvironmentPage(QWidget *parent)
    : CEventPage(*PageDef(kItemEnvironment), parent) {}
