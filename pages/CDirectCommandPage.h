#pragma once

#include "pages/CEventPage.h"

// Direct commands DC1 to DC8, each row with a Test button that has the
// terminal carry out that command now. A test neither reads nor changes the
// image.
class CDirectCommandPage : public CEventPage {
  Q_OBJECT
public:
  explicit CDirectCommandPage(QWidget *parent = nullptr);

protected:
  void OnTest(int n) override;
};
