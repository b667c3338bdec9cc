/*
 * Turns a drawing function into icon images on demand. paint converts its rectangle to device
 * pixels and goes through pixmap, which draws an image once for each side length and mode and then
 * serves it from the cache. A clone gets the drawer and the sizes but starts with an empty cache.
 */
#include "shell/CDrawnIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

CDrawnIconEngine::CDrawnIconEngine(Drawer drawer, QList<int> sizes)
    : m_draw(std::move(drawer)), m_sizes(std::move(sizes)) {}

QIcon CDrawnIconEngine::Icon(Drawer drawer, QList<int> sizes) {
  // The QIcon takes ownership of the engine.
  return QIcon(new CDrawnIconEngine(std::move(drawer), std::move(sizes)));
}

void CDrawnIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                             QIcon::State state) {
  // On a screen with ratio 1.5, a 16-unit rectangle asks for a 24-pixel image, which keeps it
  // sharp.
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QPixmap CDrawnIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
  Q_UNUSED(state);
  // The shorter side counts, and at least 1, so the drawer is not asked for an empty image.
  const int side = qMax(1, qMin(size.width(), size.height()));
  // The mode fills the low 8 bits: side 16 in Active mode (2) gives 16 * 256 + 2 = 4098.
  const quint64 key = (quint64(side) << 8) | quint64(mode);
  if (const auto found = m_cache.constFind(key); found != m_cache.cend())
    return *found;
  QPixmap drawn = m_draw(side, mode == QIcon::Active);
  // Disabled and selected looks come from the style, as for any other icon.
  if (mode == QIcon::Disabled || mode == QIcon::Selected) {
    QStyleOption option;
    option.palette = QApplication::palette();
    drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
  }
  m_cache.insert(key, drawn);
  return drawn;
}

QSize CDrawnIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) {
  Q_UNUSED(mode);
  Q_UNUSED(state);
  const int side = qMin(size.width(), size.height());
  return {side, side};
}

QList<QSize> CDrawnIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
  Q_UNUSED(mode);
  Q_UNUSED(state);
  QList<QSize> sizes;
  for (int s : m_sizes)
    sizes.append({s, s});
  return sizes;
}

QIconEngine *CDrawnIconEngine::clone() const { return new CDrawnIconEngine(m_draw, m_sizes); }

QString CDrawnIconEngine::key() const { return QStringLiteral("CDrawnIconEngine"); }
