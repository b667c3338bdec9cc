#pragma once

#include "pages/CEventPage.h"

// Time events TE1 to TE8: what the relays do when each time event occurs.
class CTimeEventPage : public CEventPage {
  Q_OBJECT
public:
  explicit CTimeEventPage(QWidget *parent = nullptr);
};
