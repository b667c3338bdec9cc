#pragma once

#include "pages/CCommonView.h"
#include "rules/PageCodec.h"

#include <QHash>

class QLabel;

// Every page, drawn from its entry of the page list: one control per field,
// made by the field widget factory and placed in dialog units, the heads,
// row names, bands and Test buttons of its event rows, and its decorations.
// Loading fills the controls with the codec's texts; an edit pulls every
// control and has the codec write the words of the page's store rule.
class CFieldPage : public CCommonView {
  Q_OBJECT
public:
  explicit CFieldPage(const SPageDef &def, QWidget *parent = nullptr);

  void OnUpdate() override;
  void ResetToDefaults() override;
  QString ClassName() const override { return QString::fromLatin1(m_def.className); }

  // The store of an edit of field `id`: marks the document modified, pulls
  // every control and writes the words of the page's store rule. False when a
  // refused entry on the page stopped it.
  bool StoreField(int id);

  const SPageDef &Definition() const { return m_def; }
  QWidget *FieldWidget(int id) const { return m_widgets.value(id); }

protected:
  bool DoDataExchange(bool pull) override;
  // A click on the Test button of event row `n` (1-based); nothing by default.
  virtual void OnTest(int n);

private:
  // A static text of the form, placed in dialog units.
  QLabel *AddText(int textId, const SPlace &place, Qt::Alignment align = Qt::AlignLeft);
  void AddDecoration(const SDecoration &decoration);
  // The event rows' helpers (EventRows.cpp).
  void BuildEventRows();
  void BuildBands();
  void BuildHeads();
  void BuildRowNames();

  void OnFieldEdited(int id);
  void ViewEdited(const SPageField &field, const SFieldView &view);
  // The field's further views show `text` too.
  void ShowViews(const SPageField &field, const QString &text);
  void RestoreWords(const std::vector<qint16> &words);

  const SPageDef &m_def;
  FieldTexts m_texts;
  QHash<int, QWidget *> m_widgets;
};
