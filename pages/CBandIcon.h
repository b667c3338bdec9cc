#pragma once

#include <QWidget>

// The numbered icon at the left of an input's band: a blue digit in the middle
// of the icon's square, whose right part lies under the row names' margin.
class CBandIcon : public QWidget {
  Q_OBJECT
public:
  CBandIcon(int number, QWidget *parent = nullptr);
  int Number() const { return m_number; }
  // Where the digit is drawn, in the icon's coordinates.
  QRect DigitRect() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont DigitFont() const;

  int m_number;
};
