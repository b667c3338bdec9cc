#pragma once

#include "pages/CEventPage.h"

// Random event: the frequency as a number, a slider and a percentage, the
// "Active" flags of T1 to T4 in word 76, and the four random event rows.
class CRandomPage : public CEventPage {
  Q_OBJECT
public:
  explicit CRandomPage(QWidget *parent = nullptr);
};
