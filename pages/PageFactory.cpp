#include "pages/PageFactory.h"

#include "forms/DialogUnits.h"
#include "pages/CCommonView.h"
#include "pages/CDirectCommandPage.h"
#include "rules/PageList.h"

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

QSize LargestPageForm() {
  // The units of a form that has no parent yet, as a page's form is measured.
  const QWidget form;
  const CDialogUnits units(form.font());
  QSize largest;
  for (const SPageDef &page : PageList())
    if (page.item != kNoPage)
      largest = largest.expandedTo(QSize(units.X(page.width), units.Y(page.height)));
  return largest;
}
