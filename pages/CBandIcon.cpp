#include "pages/CBandIcon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

CBandIcon::CBandIcon(int number, QWidget *parent) : QWidget(parent), m_number(number) {}

QFont CBandIcon::DigitFont() const {
  QFont digitFont = font();
  digitFont.setBold(true);
  // Big enough to be read at a glance, small enough to stay clear of the row
  // names that start inside the icon's square.
  digitFont.setPixelSize(std::max(8, std::min(height(), width()) * 3 / 5));
  return digitFont;
}

QRect CBandIcon::DigitRect() const {
  const QFontMetrics metrics(DigitFont());
  const QString digit = QString::number(m_number);
  return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                             QSize(metrics.horizontalAdvance(digit), metrics.height()), rect());
}

void CBandIcon::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(DigitFont());
  painter.setPen(QColor(0, 0, 200));
  painter.drawText(DigitRect(), Qt::AlignCenter, QString::number(m_number));
}
