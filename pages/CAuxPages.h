#pragma once

#include "pages/CFieldPage.h"

// AUX functions: per AUX device whether it is active, its address, function
// and frequency, and its IDEvent number, which is kept but not shown.
class CAuxPage : public CFieldPage {
  Q_OBJECT
public:
  explicit CAuxPage(QWidget *parent = nullptr);
};

// AUX IDEvent table: per AUX device whether it is active, its address, event
// code and IDEvent number.
class CAuxIDEventTablePage : public CFieldPage {
  Q_OBJECT
public:
  explicit CAuxIDEventTablePage(QWidget *parent = nullptr);
};
