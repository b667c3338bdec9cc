#pragma once

#include "pages/CEventPage.h"

// Sensor inputs 1 to 4, each with its "Opened" and "Closed" rows.
class CSensorPage : public CEventPage {
  Q_OBJECT
public:
  explicit CSensorPage(QWidget *parent = nullptr);
};

// Egress inputs 1 to 4; each band shows "Closed" above "Opened".
class CEgressPage : public CEventPage {
  Q_OBJECT
public:
  explicit CEgressPage(QWidget *parent = nullptr);
};
