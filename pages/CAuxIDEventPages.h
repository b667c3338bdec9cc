#pragma once

#include "pages/CEventPage.h"

// The AUX ID-event pages: four rows each; any edit stores all four in order.
class CAuxIDEventPage1 : public CEventPage {
  Q_OBJECT
public:
  explicit CAuxIDEventPage1(QWidget *parent = nullptr);
};

class CAuxIDEventPage2 : public CEventPage {
  Q_OBJECT
public:
  explicit CAuxIDEventPage2(QWidget *parent = nullptr);
};

class CAuxIDEventPage3 : public CEventPage {
  Q_OBJECT
public:
  explicit CAuxIDEventPage3(QWidget *parent = nullptr);
};

class CAuxIDEventPage4 : public CEventPage {
  Q_OBJECT
public:
  explicit CAuxIDEventPage4(QWidget *parent = nullptr);
};

class CAuxIDEventDefault : public CEventPage {
  Q_OBJECT
public:
  explicit CAuxIDEventDefault(QWidget *parent = nullptr);
};
