#pragma once

#include "pages/CEventPage.h"

#include <functional>

class CCnfDoc;
class CTR46Comm2;

// Direct commands DC1 to DC8, each row with a Test button that has the
// terminal carry out that command now. A test neither reads nor changes the
// image.
class CDirectCommandPage : public CEventPage {
  Q_OBJECT
public:
  explicit CDirectCommandPage(QWidget *parent = nullptr);

  // Runs the test of row n (1..8); TestDirectCommand unless a test replaces it.
  using FTestRunner = std::function<void(QWidget *owner, CCnfDoc &doc, CTR46Comm2 &comm, int n)>;
  static void SetTestRunner(FTestRunner runner);

protected:
  void OnTest(int n) override;
};
