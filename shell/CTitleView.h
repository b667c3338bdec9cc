#pragma once

#include <QWidget>

// The title banner above the page area: the shown page's title, or the
// product name while the empty page is shown.
class CTitleView : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 24;

  explicit CTitleView(QWidget *parent = nullptr);

  // The page's title string id; 0 shows the product name.
  void SetTitleId(int titleId);
  int TitleId() const { return m_titleId; }
  QString Text() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int m_titleId = 0;
};
