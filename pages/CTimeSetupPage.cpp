/*
 * Builds the time setup form from its definition, then adds column heads and row names.
 */
#include "pages/CTimeSetupPage.h"

CTimeSetupPage::CTimeSetupPage(QWidget *parent) : CFieldPage(*PageDef(kItemTimeSetup), parent) {
  AddColumnHeads(4);
  AddRowNames(3);
}
