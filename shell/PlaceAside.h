#pragma once

#include <QPoint>
#include <QRect>

// Where a window of `window`'s size goes so that it leaves `keepFree` (the
// field the user is taken to) in view: just below, above, right or left of
// it, the first place that stays on `screen`. A window that already leaves it
// free stays where it is.
QPoint PlaceAside(const QRect &window, const QRect &keepFree, const QRect &screen);
