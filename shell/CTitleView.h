#pragma once

#include <QFontDatabase>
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

  // The character set code of the language library in use (0 without one):
  // the banner's font is one that writes that script.
  void SetCharSet(int charSet);
  static QFontDatabase::WritingSystem WritingSystemOf(int charSet);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int m_titleId = 0;
};
