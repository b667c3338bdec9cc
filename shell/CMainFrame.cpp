#include "shell/CMainFrame.h"

#include "document/CCnfDoc.h"

CMainFrame::CMainFrame(CCnfDoc &doc, QWidget *parent) : QMainWindow(parent), m_doc(doc) {
  setWindowTitle(QStringLiteral("Tcx4611"));
}

void CMainFrame::SetLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }

void CMainFrame::ShowPortAndBaud() {}

void CMainFrame::OnReadConfiguration() {}

bool CMainFrame::SaveModified() { return true; }
