#pragma once

#include <QScrollArea>

class CCnfDoc;

// Base of every configuration page: a scrollable form shown in the page area.
// A page loads its words from the image (OnUpdate), stores each edit at once,
// and can put its words back to their defaults (ResetToDefaults).
class CCommonView : public QScrollArea {
  Q_OBJECT
public:
  CCommonView(int templateId, int titleId, QWidget *parent = nullptr);

  int TemplateId() const { return m_templateId; }
  // String id of the page's title for the banner; 0 for the empty page.
  int TitleId() const { return m_titleId; }

  virtual void OnUpdate();
  virtual void ResetToDefaults();

protected:
  int m_templateId;
  int m_titleId;
  CCnfDoc *m_pDocument = nullptr;
};

// The document's own empty page, shown while no page is chosen.
class CCnfView : public CCommonView {
  Q_OBJECT
public:
  explicit CCnfView(QWidget *parent = nullptr);
};
