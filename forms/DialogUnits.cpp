#include "forms/DialogUnits.h"

#include <QFontMetricsF>

CDialogUnits::CDialogUnits(const QFont &font) {
  const QFontMetricsF metrics(font);
  // The average over the letters, as dialog units are defined, not the font's
  // own average width, which some fonts report far off.
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  m_charWidth = metrics.horizontalAdvance(letters) / letters.size();
  m_height = metrics.height();
}

int CDialogUnits::X(int units) const { return qRound(units * m_charWidth / 4.0); }

int CDialogUnits::Y(int units) const { return qRound(units * m_height / 8.0); }

QRect CDialogUnits::Rect(int x, int y, int width, int height) const {
  const int left = X(x);
  const int top = Y(y);
  return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}
