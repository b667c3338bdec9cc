#include "pages/CCommonView.h"

#include "document/CCnfDoc.h"
#include "forms/DialogUnits.h"
#include "pages/CTitlePageLabel.h"
#include "resources/Strings.h"

#include <QScopedValueRollback>

CCommonView::CCommonView(int templateId, int titleId, QWidget *parent, int formWidth,
                         int formHeight)
    : QScrollArea(parent), m_titleId(titleId), m_form(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  // A click on a label cell must leave the focus where it was; the page itself
  // would otherwise take it as the nearest parent that accepts a click.
  setFocusPolicy(Qt::NoFocus);
  m_form->setObjectName(QStringLiteral("form%1").arg(templateId));
  m_units = std::make_unique<CDialogUnits>(m_form->font());
  m_form->setFixedSize(m_units->X(formWidth), m_units->Y(formHeight));
  setWidget(m_form);
}

CCommonView::~CCommonView() = default;

void CCommonView::OnUpdate() { viewport()->update(); }

void CCommonView::ResetToDefaults() {}

bool CCommonView::UpdateData(bool pull) {
  // Pushing texts into the cells raises their change signals; a store started
  // from those would rewrite words that the user never touched.
  const QScopedValueRollback<bool> guard(m_exchanging, true);
  return DoDataExchange(pull);
}

bool CCommonView::DoDataExchange(bool) { return true; }

CCnfDoc *CCommonView::BeginStore() {
  m_pDocument = AppDoc();
  if (!m_pDocument)
    return nullptr;
  m_pDocument->SetModified(true);
  return UpdateData(true) ? m_pDocument : nullptr;
}

CCnfDoc *CCommonView::BeginReset() {
  m_pDocument = AppDoc();
  if (m_pDocument)
    m_pDocument->SetModified(true);
  return m_pDocument;
}

void CCommonView::AddTitleCaption(int controlId) {
  auto *caption = new CTitlePageLabel(Str(m_titleId), m_form);
  caption->setObjectName(QString::number(controlId));
  // The banner shows the title; the caption stays hidden.
  caption->hide();
}

CCnfView::CCnfView(QWidget *parent) : CCommonView(178, 0, parent) {}
