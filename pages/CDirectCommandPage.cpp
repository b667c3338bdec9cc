#include "pages/CDirectCommandPage.h"

#include "document/CCnfDoc.h"
#include "link/CTR46Comm2.h"
#include "link/widgets/TerminalCommands.h"

namespace {

CDirectCommandPage::FTestRunner &Runner() {
  static CDirectCommandPage::FTestRunner runner;
  return runner;
}

} // namespace

CDirectCommandPage::CDirectCommandPage(QWidget *parent)
    : CEventPage(*PageDef(kItemDirectCommand), parent) {}

void CDirectCommandPage::SetTestRunner(FTestRunner runner) { Runner() = std::move(runner); }

void CDirectCommandPage::OnTest(int n) {
  CCnfDoc *doc = AppDoc();
  CTR46Comm2 *comm = AppComm();
  // Without the main window's component there is no terminal to talk to.
  if (!doc || !comm)
    return;
  if (Runner())
    Runner()(window(), *doc, *comm, n);
  else
    TestDirectCommand(window(), *doc, *comm, n);
}
