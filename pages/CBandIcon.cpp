#include "pages/CBandIcon.h"

#include <QPainter>

CBandIcon::CBandIcon(int number, QWidget *parent) : QWidget(parent), m_number(number) {}

void CBandIcon::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont digitFont = font();
  digitFont.setBold(true);
  // As tall as the icon allows while the digit still fits its width.
  digitFont.setPixelSize(std::max(8, std::min(height(), width() * 3 / 2) * 4 / 5));
  painter.setFont(digitFont);
  painter.setPen(QColor(0, 0, 200));
  painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
}
