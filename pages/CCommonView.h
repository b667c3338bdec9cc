#pragma once

#include <QScrollArea>
#include <memory>

class CCnfDoc;
class CDialogUnits;

// Base of every configuration page: a scrollable form shown in the page area.
// A page loads its words from the image (OnUpdate), stores each edit at once,
// and can put its words back to their defaults (ResetToDefaults).
class CCommonView : public QScrollArea {
  Q_OBJECT
public:
  // The form gets the template's size, in dialog units of the form's font.
  CCommonView(int templateId, int titleId, QWidget *parent = nullptr, int formWidth = 110,
              int formHeight = 38);
  ~CCommonView() override;

  // String id of the page's title for the banner; 0 for the empty page.
  int TitleId() const { return m_titleId; }

  // The page's class as the configuration names it.
  virtual QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }

  virtual void OnUpdate();
  virtual void ResetToDefaults();

  // The form that holds the page's controls.
  QWidget *Form() const { return m_form; }

protected:
  const CDialogUnits &Units() const { return *m_units; }

  // Moves the page's fields into its controls (pull = false) or the controls
  // into the fields (pull = true) in one pass, during which the controls'
  // change notifications are ignored. False when a control's entry is refused.
  bool UpdateData(bool pull);
  virtual bool DoDataExchange(bool pull);
  bool IsExchanging() const { return m_exchanging; }

  // The first steps of every store: take the application's document, mark it
  // modified, pull every control. Returns the document, or nullptr when the
  // store must write nothing (no document, or a refused entry).
  CCnfDoc *BeginStore();
  // The first steps of every reset: take the document and mark it modified.
  CCnfDoc *BeginReset();

  // The hidden title caption that every form carries.
  void AddTitleCaption(int controlId);

  int m_titleId;
  CCnfDoc *m_pDocument = nullptr;

private:
  QWidget *m_form;
  std::unique_ptr<CDialogUnits> m_units;
  bool m_exchanging = false;
};

// The document's own empty page, shown while no page is chosen.
class CCnfView : public CCommonView {
  Q_OBJECT
public:
  explicit CCnfView(QWidget *parent = nullptr);
};
