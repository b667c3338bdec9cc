#include "pages/PageFactory.h"

#include "pages/CCommonView.h"

CCommonView *CreatePage(int item, QWidget *parent) {
  Q_UNUSED(item);
  CCommonView *page = new CCnfView(parent);
  page->OnUpdate();
  return page;
}
