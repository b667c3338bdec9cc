#pragma once

#include "pages/CFieldPage.h"

// Direct commands DC1 to DC8, each row with a Test button that has the
// terminal carry out that command now. A test neither reads nor changes the
// image.
class CDirectCommandPage : public CFieldPage {
  Q_OBJECT
public:
  explicit CDirectCommandPage(QWidget *parent = nullptr);

protected:
  void OnTest(int n) override;
};
