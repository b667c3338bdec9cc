/*
 * Builds the four reader pages, which differ only in the definition their item selects; the shared
 * event page does the rest.
 */
#include "pages/CReaderPages.h"

CTK1Page::CTK1Page(QWidget *parent) : CEventPage(*PageDef(kItemReader1), parent) {}
CTK2Page::CTK2Page(QWidget *parent) : CEventPage(*PageDef(kItemReader2), parent) {}
CTK3Page::CTK3Page(QWidget *parent) : CEventPage(*PageDef(kItemReader3), parent) {}
CTK4Page::CTK4Page(QWidget *parent) : CEventPage(*PageDef(kItemReader4), parent) {}
