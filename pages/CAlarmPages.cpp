#include "pages/CAlarmPages.h"

CAlarmPage::CAlarmPage(QWidget *parent) : CEventPage(*EventPage(kItemForcedEntry), parent) {}
CEnvironmentPage::CEnvironmentPage(QWidget *parent)
    : CEventPage(*EventPage(kItemEnvironment), parent) {}
