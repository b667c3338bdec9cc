#pragma once

#include <QFont>
#include <QRect>

// Turns the dialog units of a form's layout into pixels of its font: a
// horizontal unit is a quarter of the average character width, a vertical unit
// an eighth of the font height.
class CDialogUnits {
public:
  explicit CDialogUnits(const QFont &font);
  int X(int units) const;
  int Y(int units) const;
  QRect Rect(int x, int y, int width, int height) const;

private:
  double m_charWidth;
  double m_height;
};
