#pragma once

#include "pages/CEventPage.h"

// The four reader pages: rows T, TA, TB and TC of one reader each.
class CTK1Page : public CEventPage {
  Q_OBJECT
public:
  explicit CTK1Page(QWidget *parent = nullptr);
};

class CTK2Page : public CEventPage {
  Q_OBJECT
public:
  explicit CTK2Page(QWidget *parent = nullptr);
};

class CTK3Page : public CEventPage {
  Q_OBJECT
public:
  explicit CTK3Page(QWidget *parent = nullptr);
};

class CTK4Page : public CEventPage {
  Q_OBJECT
public:
  explicit CTK4Page(QWidget *parent = nullptr);
};
