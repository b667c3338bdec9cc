#pragma once

#include "pages/CFieldPage.h"

// LED: for each of the four LEDs its red and its green pattern, in word 74.
class CLedPage : public CFieldPage {
  Q_OBJECT
public:
  explicit CLedPage(QWidget *parent = nullptr);
};
