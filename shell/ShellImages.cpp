#include "shell/ShellImages.h"

#include "shell/CDrawnIconEngine.h"

#include <QImage>

#include <algorithm>
#include <iterator>

// The drawn images are compiled into the widget library, which the linker
// would otherwise leave out of the program.
static void RegisterDrawnImages() { Q_INIT_RESOURCE(drawn); }

namespace {

QPixmap Drawn(const QString &file) {
  static const bool registered = (RegisterDrawnImages(), true);
  Q_UNUSED(registered);
  QImage image;
  image.load(QStringLiteral(":/drawn/") + file, "PNG");
  return QPixmap::fromImage(std::move(image));
}

// Scaled to `size` when drawn at another.
QPixmap Fitted(const QPixmap &pixmap, int size) {
  if (pixmap.isNull() || pixmap.width() == size)
    return pixmap;
  return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QIcon ToolIcon(EToolImage image) {
  return CDrawnIconEngine::Icon(
      [image](int size, bool hot) {
        return Fitted(Drawn(ToolImageFile(image, hot, size > kToolImageSize)), size);
      },
      {kToolImageSize});
}

QIcon TreeIcon(int index) {
  if (index < 0 || index >= kTreeImageCount)
    return {};
  return CDrawnIconEngine::Icon(
      [index](int size, bool) {
        return Fitted(Drawn(TreeImageFile(index, size > kTreeImageSize)), size);
      },
      {kTreeImageSize});
}

QPixmap StatusImage(EStatusImage image, int size) {
  return Fitted(Drawn(StatusImageFile(image)), size);
}

QPixmap ProgramPixmap(int size) {
  // The smallest drawing at least as large, else the largest.
  const auto *drawn = std::find_if(std::begin(kProgramImageSizes), std::end(kProgramImageSizes),
                                   [size](int s) { return s >= size; });
  const int from =
      drawn == std::end(kProgramImageSizes) ? std::end(kProgramImageSizes)[-1] : *drawn;
  return Fitted(Drawn(ProgramImageFile(from)), size);
}

QIcon ProgramIcon() {
  return CDrawnIconEngine::Icon(
      [](int size, bool) { return ProgramPixmap(size); },
      QList<int>(std::begin(kProgramImageSizes), std::end(kProgramImageSizes)));
}
