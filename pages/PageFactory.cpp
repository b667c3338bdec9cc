#include "pages/PageFactory.h"

#include "pages/CCommonView.h"
#include "pages/CDirectCommandPage.h"
#include "rules/PageList.h"

bool HasPageWidget(int item) { return PageDef(item) != nullptr; }

CCommonView *CreatePage(int item, QWidget *parent) {
  CCommonView *page = nullptr;
  if (const SPageDef *def = PageDef(item)) {
    // Every page is its entry of the page list; only the direct commands'
    // Test buttons need behaviour of their own.
    if (item == kItemDirectCommand)
      page = new CDirectCommandPage(parent);
    else
      page = new CFieldPage(*def, parent);
  } else {
    page = new CCnfView(parent);
  }
  page->OnUpdate();
  return page;
}
