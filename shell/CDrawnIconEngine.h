#pragma once

#include <QHash>
#include <QIconEngine>
#include <QList>
#include <functional>

// An icon made at the size asked for, the first time that size is asked for,
// and kept. Start-up then pays only for the images it shows.
class CDrawnIconEngine : public QIconEngine {
public:
  // Makes the image at `size` pixels square; `hot` for the Active mode.
  using Drawer = std::function<QPixmap(int size, bool hot)>;

  CDrawnIconEngine(Drawer drawer, QList<int> sizes);

  static QIcon Icon(Drawer drawer, QList<int> sizes);

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine *clone() const override;
  QString key() const override;

private:
  Drawer m_draw;
  QList<int> m_sizes;
  QHash<quint64, QPixmap> m_cache;
};
