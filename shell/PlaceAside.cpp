#include "shell/PlaceAside.h"

#include <algorithm>

QPoint PlaceAside(const QRect &window, const QRect &keepFree, const QRect &screen) {
  if (!window.intersects(keepFree))
    return window.topLeft();
  constexpr int kGap = 8;
  const QSize size = window.size();
  // The farthest the window's top left can go and still be on the screen.
  const int maxX = std::max(screen.left(), screen.left() + screen.width() - size.width());
  const int maxY = std::max(screen.top(), screen.top() + screen.height() - size.height());
  // Along the field's other axis the window keeps its place, within the screen.
  const int x = std::clamp(window.x(), screen.left(), maxX);
  const int y = std::clamp(window.y(), screen.top(), maxY);
  const QPoint candidates[] = {
      {x, keepFree.bottom() + kGap},
      {x, keepFree.top() - kGap - size.height()},
      {keepFree.right() + kGap, y},
      {keepFree.left() - kGap - size.width(), y},
  };
  for (const QPoint &at : candidates) {
    const QRect placed(at, size);
    if (screen.contains(placed) && !placed.intersects(keepFree))
      return at;
  }
  // No side has room: the screen's corner farthest from the field.
  const bool right = keepFree.center().x() < screen.center().x();
  const bool bottom = keepFree.center().y() < screen.center().y();
  return {right ? maxX : screen.left(), bottom ? maxY : screen.top()};
}
