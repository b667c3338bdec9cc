#include "shell/PlaceAside.h"

#include <algorithm>

QPoint PlaceAside(const QRect &window, const QRect &keepFree, const QRect &screen) {
  if (!window.intersects(keepFree))
    return window.topLeft();
  constexpr int kGap = 8;
  const QSize size = window.size();
  // Along the field's other axis the window keeps its place, within the screen.
  const int x =
      std::clamp(window.x(), screen.left(), std::max(screen.left(), screen.right() - size.width()));
  const int y =
      std::clamp(window.y(), screen.top(), std::max(screen.top(), screen.bottom() - size.height()));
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
  return {right ? screen.right() - size.width() : screen.left(),
          bottom ? screen.bottom() - size.height() : screen.top()};
}
