/*
 * Turns a navigation item into its page widget through one table of creating functions. CreatePage
 * looks the item up, builds its page or the empty CCnfView, and updates it before returning.
 * HasPageWidget asks the same table, so an entry added there serves both.
 */
#include "pages/PageFactory.h"

#include "pages/CAlarmPages.h"
#include "pages/CAuxIDEventPages.h"
#include "pages/CAuxPages.h"
#include "pages/CCommonView.h"
#include "pages/CDirectCommandPage.h"
#include "pages/CDoorOpenAlarm.h"
#include "pages/CInputPages.h"
#include "pages/CLedPage.h"
#include "pages/CRandomPage.h"
#include "pages/CReaderPages.h"
#include "pages/CRelayTimePage.h"
#include "pages/CTimeEventPage.h"
#include "pages/CTimeSetupPage.h"
#include "rules/PageList.h"

#include <map>

namespace {

using FNewPage = CCommonView *(*)(QWidget *parent);

// A constructor has no address, so each class gets a plain function of one common type for the
// table; the class must derive from CCommonView and accept a parent.
template <typename T> CCommonView *New(QWidget *parent) { return new T(parent); }

// The page class of each item of the page list.
const std::map<int, FNewPage> &PageClasses() {
  // Filled once, on the first call, and shared by later ones.
  static const std::map<int, FNewPage> classes{
      {kItemReader1, New<CTK1Page>},
      {kItemReader2, New<CTK2Page>},
      {kItemReader3, New<CTK3Page>},
      {kItemReader4, New<CTK4Page>},
      {kItemSensors, New<CSensorPage>},
      {kItemEgress, New<CEgressPage>},
      {kItemLed, New<CLedPage>},
      {kItemRandom, New<CRandomPage>},
      {kItemForcedEntry, New<CAlarmPage>},
      {kItemEnvironment, New<CEnvironmentPage>},
      {kItemDoorOpen, New<CDoorOpenAlarm>},
      {kItemAux, New<CAuxPage>},
      {kItemTimeEvents, New<CTimeEventPage>},
      {kItemTimeSetup, New<CTimeSetupPage>},
      {kItemRelayTime, New<CRelayTimePage>},
      {kItemDirectCommand, New<CDirectCommandPage>},
      {kItemAuxIDEvent1, New<CAuxIDEventPage1>},
      {kItemAuxIDEvent2, New<CAuxIDEventPage2>},
      {kItemAuxIDEvent3, New<CAuxIDEventPage3>},
      {kItemAuxIDEvent4, New<CAuxIDEventPage4>},
      {kItemAuxIDEventTable, New<CAuxIDEventTablePage>},
      {kItemAuxIDEventDefault, New<CAuxIDEventDefault>},
  };
  return classes;
}

} // namespace

bool HasPageWidget(int item) { return PageClasses().count(item) > 0; }

CCommonView *CreatePage(int item, QWidget *parent) {
  const auto found = PageClasses().find(item);
  CCommonView *page = found == PageClasses().end() ? new CCnfView(parent) : found->second(parent);
  // Runs after the constructor, when the page is complete, and for the empty page too.
  page->OnUpdate();
  return page;
}
