#include "pages/CCommonView.h"

#include "document/CCnfDoc.h"

CCommonView::CCommonView(int templateId, int titleId, QWidget *parent)
    : QScrollArea(parent), m_templateId(templateId), m_titleId(titleId) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
}

void CCommonView::OnUpdate() { viewport()->update(); }

void CCommonView::ResetToDefaults() {}

CCnfView::CCnfView(QWidget *parent) : CCommonView(178, 0, parent) {}
