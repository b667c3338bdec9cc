#include "pages/CInputPages.h"

CSensorPage::CSensorPage(QWidget *parent) : CEventPage(*EventPage(kItemSensors), parent) {}
CEgressPage::CEgressPage(QWidget *parent) : CEventPage(*EventPage(kItemEgress), parent) {}
