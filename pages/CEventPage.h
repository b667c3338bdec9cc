#pragma once

#include "pages/CFieldPage.h"

// A page of event rows: the field page with the heads "RELAY 1" ...
// "Registration" over its columns, the row names, the bands of the input
// pages and the Test buttons of the direct commands. The named page classes
// are this page with their table and their few extra fields.
class CEventPage : public CFieldPage {
  Q_OBJECT
public:
  CEventPage(const SPageDef &def, QWidget *parent = nullptr);

protected:
  // A click on the Test button of row `n` (1-based).
  virtual void OnTest(int n);

private:
  void BuildHeads();
  void BuildBands();
  void BuildRowNames();
};
