#pragma once

#include <QWidget>

// The numbered icon at the left of an input's band: a blue digit.
class CBandIcon : public QWidget {
  Q_OBJECT
public:
  CBandIcon(int number, QWidget *parent = nullptr);
  int Number() const { return m_number; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int m_number;
};
