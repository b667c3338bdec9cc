#include "pages/CAuxIDEventPages.h"

CAuxIDEventPage1::CAuxIDEventPage1(QWidget *parent)
    : CEventPage(*EventPage(kItemAuxIDEvent1), parent) {}
CAuxIDEventPage2::CAuxIDEventPage2(QWidget *parent)
    : CEventPage(*EventPage(kItemAuxIDEvent2), parent) {}
CAuxIDEventPage3::CAuxIDEventPage3(QWidget *parent)
    : CEventPage(*EventPage(kItemAuxIDEvent3), parent) {}
CAuxIDEventPage4::CAuxIDEventPage4(QWidget *parent)
    : CEventPage(*EventPage(kItemAuxIDEvent4), parent) {}
CAuxIDEventDefault::CAuxIDEventDefault(QWidget *parent)
    : CEventPage(*EventPage(kItemAuxIDEventDefault), parent) {}
