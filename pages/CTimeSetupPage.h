#pragma once

#include "pages/CFieldPage.h"

// Time events setup: the moment of each time event TS1 to TS8, six fields of
// a four-word record with its check sum.
class CTimeSetupPage : public CFieldPage {
  Q_OBJECT
public:
  explicit CTimeSetupPage(QWidget *parent = nullptr);
};
