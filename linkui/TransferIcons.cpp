/*
 * Paints the two transfer icons with QPainter. One routine lays a terminal, a sheet and an arrow,
 * in that order, on a transparent pixmap; the write flag decides only the arrow's direction and
 * colour.
 */
#include "linkui/TransferIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

void DrawTerminal(QPainter &p) {
  // The door terminal: a dark housing, a lit display and a keypad.
  QLinearGradient body(3, 0, 15, 0);
  body.setColorAt(0, QColor(0x5A, 0x63, 0x70));
  body.setColorAt(1, QColor(0x2E, 0x34, 0x3D));
  p.setPen(QPen(QColor(0x1C, 0x20, 0x26), 1));
  p.setBrush(body);
  // The half-pixel edges let the one-pixel outline fill whole pixels: the left edge at 2.5 covers
  // x 2 to 3.
  p.drawRoundedRect(QRectF(2.5, 3.5, 13, 25), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x7F, 0xE0, 0x9A));
  p.drawRect(QRectF(4.5, 6, 9, 5));
  p.setBrush(QColor(0xC9, 0xD1, 0xDB));
  // Keys two pixels wide in steps of three leave one-pixel gaps: columns start at x 5, 8 and 11.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      p.drawRect(QRectF(5 + col * 3, 14 + row * 3, 2, 2));
  p.setBrush(QColor(0xFF, 0x4D, 0x3D));
  p.drawEllipse(QRectF(8, 24, 2, 2));
}

void DrawSheet(QPainter &p) {
  // The configuration: a page with a folded corner and a few table lines.
  QPainterPath sheet;
  sheet.moveTo(19.5, 2.5);
  sheet.lineTo(26.5, 2.5);
  sheet.lineTo(30.5, 6.5);
  sheet.lineTo(30.5, 19.5);
  sheet.lineTo(19.5, 19.5);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(0x6B, 0x74, 0x80), 1));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.setBrush(QColor(0xDD, 0xE3, 0xEA));
  p.drawPolygon(QPolygonF({QPointF(26.5, 2.5), QPointF(26.5, 6.5), QPointF(30.5, 6.5)}));
  p.setPen(QPen(QColor(0x3D, 0x7E, 0xD6), 1));
  // Gives three lines, at y 9.5, 12.5 and 15.5; the next value, 18, is past the limit.
  for (int y = 9; y <= 17; y += 3)
    p.drawLine(QPointF(21.5, y + 0.5), QPointF(28.5, y + 0.5));
}

// An arrow along the bottom right, pointing into the sheet or out of it.
void DrawArrow(QPainter &p, bool towardsTerminal, const QColor &color) {
  QPainterPath arrow;
  QPolygonF head;
  if (towardsTerminal) {
    arrow.moveTo(25, 21);
    arrow.cubicTo(25, 27, 22, 28, 19, 28);
    // The tip meets the housing's right edge at x 15.5, and the shaft ends at x 19, inside the
    // head, which hides its round cap.
    head = {QPointF(15.5, 28), QPointF(20.5, 24), QPointF(20.5, 32)};
  } else {
    arrow.moveTo(17, 28);
    arrow.cubicTo(21, 28, 25, 27, 25, 24);
    // Here the tip meets the sheet's lower edge at y 19.5.
    head = {QPointF(25, 19.5), QPointF(21, 24.5), QPointF(29, 24.5)};
  }
  p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arrow);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(head);
}

QPixmap TransferIcon(bool write) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  DrawTerminal(p);
  DrawSheet(p);
  DrawArrow(p, write, write ? QColor(0xE0, 0x6C, 0x00) : QColor(0x1E, 0x9E, 0x4A));
  return pixmap;
}

} // namespace

QPixmap ReadIcon() { return TransferIcon(false); }
QPixmap WriteIcon() { return TransferIcon(true); }
