#pragma once

#include "pages/CEventPage.h"

// Forced entry at doors 1 to 4.
class CAlarmPage : public CEventPage {
  Q_OBJECT
public:
  explicit CAlarmPage(QWidget *parent = nullptr);
};

// AC failures and returns, then the cover rows.
class CEnvironmentPage : public CEventPage {
  Q_OBJECT
public:
  explicit CEnvironmentPage(QWidget *parent = nullptr);
};
