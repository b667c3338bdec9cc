#pragma once

#include "pages/CEventPage.h"

// Door open too long: the four maximum open times of word 98 above the rows
// of doors 1 to 4. Every keystroke in a time field stores word 98; an entry
// that is no integer from 0 to 15 is refused and blocks every store of the
// page until it is corrected.
class CDoorOpenAlarm : public CEventPage {
  Q_OBJECT
public:
  explicit CDoorOpenAlarm(QWidget *parent = nullptr);
};
