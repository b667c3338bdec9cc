/*
 * Builds the sensor and egress pages from their page definitions and adds nothing of its own.
 */
#include "pages/CInputPages.h"

CSensorPage::CSensorPage(QWidget *parent) : CEventPage(*PageDef(kItemSensors), parent) {}
CEgressPage::CEgressPage(QWidget *parent) : CEventPage(*PageDef(kItemEgress), parent) {}
