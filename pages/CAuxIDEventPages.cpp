/*
 * The five classes take their whole behaviour from CEventPage; each constructor only picks its
 * table. The result of PageDef is dereferenced at once, so the item must have a table.
 */
#include "pages/CAuxIDEventPages.h"

CAuxIDEventPage1::CAuxIDEventPage1(QWidget *parent)
    : CEventPage(*PageDef(kItemAuxIDEvent1), parent) {}
CAuxIDEventPage2::CAuxIDEventPage2(QWidget *parent)
    : CEventPage(*PageDef(kItemAuxIDEvent2), parent) {}
CAuxIDEventPage3::CAuxIDEventPage3(QWidget *parent)
    : CEventPage(*PageDef(kItemAuxIDEvent3), parent) {}
CAuxIDEventPage4::CAuxIDEventPage4(QWidget *parent)
    : CEventPage(*PageDef(kItemAuxIDEvent4), parent) {}
CAuxIDEventDefault::CAuxIDEventDefault(QWidget *parent)
    : CEventPage(*PageDef(kItemAuxIDEventDefault), parent) {}
