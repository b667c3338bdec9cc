#pragma once

#include "pages/CCommonView.h"
#include "rules/PageCodec.h"

#include <QHash>

class QLabel;

// A page built from its table: one control per field, made by the field
// widget factory and placed in dialog units. Loading fills the controls with
// the codec's texts; an edit pulls every control and has the codec write the
// words of the page's store rule. The named page classes add only their heads,
// frames and icons.
class CFieldPage : public CCommonView {
  Q_OBJECT
public:
  explicit CFieldPage(const SPageDef &def, QWidget *parent = nullptr);

  void OnUpdate() override;
  void ResetToDefaults() override;

  // The store of an edit of field `id`: marks the document modified, pulls
  // every control and writes the words of the page's store rule. False when a
  // refused entry on the page stopped it.
  bool StoreField(int id);

  const SPageDef &Definition() const { return m_def; }
  QWidget *FieldWidget(int id) const { return m_widgets.value(id); }

protected:
  bool DoDataExchange(bool pull) override;
  const FieldTexts &Texts() const { return m_texts; }

  // A static text of the form, placed in dialog units.
  QLabel *AddText(int textId, const SPlace &place, Qt::Alignment align = Qt::AlignLeft);
  // An etched frame around a place.
  void AddFrame(const SPlace &place);
  // The first row's field names as column heads at `y`, each centred over
  // its column; the row names at `x`, each before its row's first field.
  void AddColumnHeads(int y);
  void AddRowNames(int x);

private:
  void OnFieldEdited(int id);
  // Fields over the same bits, and texts derived from them, follow an edit.
  void UpdateFollowers(const SPageField &edited, const QString &text);
  void RestoreWords(const std::vector<qint16> &words);

  const SPageDef &m_def;
  FieldTexts m_texts;
  QHash<int, QWidget *> m_widgets;
};
