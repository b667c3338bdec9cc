/*
 * CFieldPage builds both pages from their tables; the constructors add only heads and row names.
 */
#include "pages/CAuxPages.h"

CAuxPage::CAuxPage(QWidget *parent) : CFieldPage(*PageDef(kItemAux), parent) {
  AddColumnHeads(4);
  AddRowNames(3);
}

CAuxIDEventTablePage::CAuxIDEventTablePage(QWidget *parent)
    : CFieldPage(*PageDef(kItemAuxIDEventTable), parent) {
  AddColumnHeads(4);
  AddRowNames(3);
}
