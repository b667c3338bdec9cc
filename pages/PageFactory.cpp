#include "pages/PageFactory.h"

#include "pages/CAlarmPages.h"
#include "pages/CAuxIDEventPages.h"
#include "pages/CCommonView.h"
#include "pages/CDirectCommandPage.h"
#include "pages/CDoorOpenAlarm.h"
#include "pages/CInputPages.h"
#include "pages/CReaderPages.h"

namespace {

CCommonView *NewPage(int item, QWidget *parent) {
  switch (item) {
  case kItemReader1: return new CTK1Page(parent);
  case kItemReader2: return new CTK2Page(parent);
  case kItemReader3: return new CTK3Page(parent);
  case kItemReader4: return new CTK4Page(parent);
  case kItemSensors: return new CSensorPage(parent);
  case kItemEgress: return new CEgressPage(parent);
  case kItemForcedEntry: return new CAlarmPage(parent);
  case kItemEnvironment: return new CEnvironmentPage(parent);
  case kItemDoorOpen: return new CDoorOpenAlarm(parent);
  case kItemDirectCommand: return new CDirectCommandPage(parent);
  case kItemAuxIDEvent1: return new CAuxIDEventPage1(parent);
  case kItemAuxIDEvent2: return new CAuxIDEventPage2(parent);
  case kItemAuxIDEvent3: return new CAuxIDEventPage3(parent);
  case kItemAuxIDEvent4: return new CAuxIDEventPage4(parent);
  case kItemAuxIDEventDefault: return new CAuxIDEventDefault(parent);
  default: return new CCnfView(parent);
  }
}

} // namespace

CCommonView *CreatePage(int item, QWidget *parent) {
  CCommonView *page = NewPage(item, parent);
  page->OnUpdate();
  return page;
}
