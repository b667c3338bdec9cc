#include "pages/CDirectCommandPage.h"

#include "document/CCnfDoc.h"
#include "link/CTR46Comm2.h"
#include "linkui/TerminalCommands.h"

CDirectCommandPage::CDirectCommandPage(QWidget *parent)
    : CFieldPage(*PageDef(kItemDirectCommand), parent) {}

void CDirectCommandPage::OnTest(int n) {
  CCnfDoc *doc = AppDoc();
  CTR46Comm2 *comm = AppComm();
  // Without the main window's component there is no terminal to talk to.
  if (!doc || !comm)
    return;
  TestDirectCommand(window(), *doc, *comm, n);
}
