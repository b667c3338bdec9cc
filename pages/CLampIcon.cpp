/*
 * Paints a round lamp that follows the widget's size, shading one base colour from a lit upper
 * left to a darker rim.
 */
#include "pages/CLampIcon.h"

#include <QPainter>
#include <QRadialGradient>

CLampIcon::CLampIcon(const QColor &colour, QWidget *parent) : QWidget(parent), m_colour(colour) {}

void CLampIcon::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 20 by 16 widget gives a side of 14 at (3, 1): centred, with a pixel left around it for the
  // outline.
  const qreal side = std::min(width(), height()) - 2;
  const QRectF lamp((width() - side) / 2, (height() - side) / 2, side, side);
  QRadialGradient shine(lamp.center() - QPointF(side / 5, side / 5), side / 1.6);
  shine.setColorAt(0, m_colour.lighter(170));
  shine.setColorAt(1, m_colour.darker(110));
  painter.setPen(QPen(m_colour.darker(170), 1));
  painter.setBrush(shine);
  painter.drawEllipse(lamp);
}
