#pragma once

#include <QColor>
#include <QWidget>

// The small lamp over an LED pattern cell, red or green as the cell's colour.
class CLampIcon : public QWidget {
  Q_OBJECT
public:
  CLampIcon(const QColor &colour, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor m_colour;
};
