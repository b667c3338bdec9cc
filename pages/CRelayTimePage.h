#pragma once

#include "pages/CFieldPage.h"

// Relay time: each relay's time in seconds, a power of two, in word 99.
class CRelayTimePage : public CFieldPage {
  Q_OBJECT
public:
  explicit CRelayTimePage(QWidget *parent = nullptr);
};
