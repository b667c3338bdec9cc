#pragma once

#include "pages/CCommonView.h"
#include "rules/EventRow.h"
#include "rules/PageTables.h"

#include <array>
#include <vector>

class CLabelEdit;
class QCheckBox;
class QPushButton;

// One page of event rows, built from its table: per row a name, six label
// cells and a registration box packed into the row's word. The named page
// classes are this page with their table and their few extra fields.
class CEventPage : public CCommonView {
  Q_OBJECT
public:
  CEventPage(const SEventPage &def, QWidget *parent = nullptr);

  void OnUpdate() override;
  void ResetToDefaults() override;

  // Packs the row that owns `wordIndex` from its cells into the image, after
  // marking the document modified and pulling every control of the page.
  // False when a refused entry on the page stopped the store.
  bool StoreRow(qint16 wordIndex);

  const SEventPage &Definition() const { return m_def; }

protected:
  bool DoDataExchange(bool pull) override;
  // Loads the page's fields beyond its rows from the document.
  virtual void LoadFields(const CCnfDoc &doc);
  // A click on the Test button of row `n` (1-based).
  virtual void OnTest(int n);

private:
  struct SRowCells {
    std::array<CLabelEdit *, 6> cells{};
    QCheckBox *registration = nullptr;
  };

  void BuildHeads();
  void BuildBands();
  void BuildRow(int index);
  void OnRowEdited(int index);
  void RestoreRow(int index);

  const SEventPage &m_def;
  std::vector<SEventRowTexts> m_rows; // the page's fields, one per row
  std::vector<SRowCells> m_cells;
};
