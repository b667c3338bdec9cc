#include "shell/ShellImages.h"

#include "shell/CDrawnIconEngine.h"

#include <QHash>
#include <QImage>

#include <algorithm>
#include <iterator>

// The drawn images are compiled into the widget library, which the linker
// would otherwise leave out of the program.
static void RegisterDrawnImages() { Q_INIT_RESOURCE(drawn); }

namespace {

// A drawn file, decoded the first time it is asked for and kept.
const QImage &Drawn(const QString &file) {
  static const bool registered = (RegisterDrawnImages(), true);
  Q_UNUSED(registered);
  static QHash<QString, QImage> decoded;
  auto found = decoded.find(file);
  if (found == decoded.end()) {
    QImage image;
    image.load(QStringLiteral(":/drawn/") + file, "PNG");
    found = decoded.insert(file, image);
  }
  return *found;
}

// The square at (`x`, `y`) of a strip, scaled to `size` when drawn at another.
QPixmap Cut(const QImage &strip, int x, int y, int side, int size) {
  QPixmap pixmap = QPixmap::fromImage(strip.copy(x, y, side, side));
  if (pixmap.isNull() || side == size)
    return pixmap;
  return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QIcon ToolIcon(EToolImage image) {
  return CDrawnIconEngine::Icon(
      [image](int size, bool hot) {
        const bool twice = size > kToolImageSize;
        const int side = twice ? 2 * kToolImageSize : kToolImageSize;
        return Cut(Drawn(ToolStripFile(twice)), int(image) * side, hot ? side : 0, side, size);
      },
      {kToolImageSize});
}

QIcon TreeIcon(int index) {
  if (index < 0 || index >= kTreeImageCount)
    return {};
  return CDrawnIconEngine::Icon(
      [index](int size, bool) {
        const bool twice = size > kTreeImageSize;
        const int side = twice ? 2 * kTreeImageSize : kTreeImageSize;
        return Cut(Drawn(TreeStripFile(twice)), index * side, 0, side, size);
      },
      {kTreeImageSize});
}

QPixmap StatusImage(EStatusImage image, int size) {
  return Cut(Drawn(StatusImageFile(image)), 0, 0, kStatusImageSize, size);
}

QPixmap ProgramPixmap(int size) {
  // The smallest drawing at least as large, else the largest.
  const auto *drawn = std::find_if(std::begin(kProgramImageSizes), std::end(kProgramImageSizes),
                                   [size](int s) { return s >= size; });
  const int side =
      drawn == std::end(kProgramImageSizes) ? std::end(kProgramImageSizes)[-1] : *drawn;
  return Cut(Drawn(ProgramStripFile()), ProgramStripOffset(side), 0, side, size);
}

QIcon ProgramIcon() {
  return CDrawnIconEngine::Icon(
      [](int size, bool) { return ProgramPixmap(size); },
      QList<int>(std::begin(kProgramImageSizes), std::end(kProgramImageSizes)));
}
