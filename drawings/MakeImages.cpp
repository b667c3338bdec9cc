// tcx_makeimages <folder>: draws every picture of the editor into PNG strips
// under <folder> and writes <folder>/drawn.qrc listing them, which the build
// compiles into the editor's resources.

#include "drawings/Drawings.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>
#include <iterator>

namespace {

QImage Strip(int width, int height) {
  QImage strip(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so the strip is cleared before anything is drawn; areas
  // left uncovered stay transparent.
  strip.fill(Qt::transparent);
  return strip;
}

// Column i and row hot place each picture. At size 32 the eight tools give a strip of 256 x 64,
// with the hot looks starting at y = 32.
QImage ToolStrip(int size) {
  QImage strip = Strip(size * int(std::size(kToolImages)), size * 2);
  QPainter p(&strip);
  for (int i = 0; i < int(std::size(kToolImages)); ++i)
    for (int hot = 0; hot < 2; ++hot)
      p.drawImage(i * size, hot * size, DrawToolImage(kToolImages[i], hot != 0, size));
  return strip;
}

QImage TreeStrip(int size) {
  QImage strip = Strip(size * kTreeImageCount, size);
  QPainter p(&strip);
  for (int i = 0; i < kTreeImageCount; ++i)
    p.drawImage(i * size, 0, DrawTreeImage(i, size));
  return strip;
}

// The widths 16, 24, 32, 48, 64 and 128 add up to 312 and the tallest picture gives the height of
// 128. The 48 pixel picture starts at x = 16 + 24 + 32 = 72, the same offset a reader gets from
// ProgramStripOffset().
QImage ProgramStrip() {
  int width = 0, height = 0;
  for (int size : kProgramImageSizes) {
    width += size;
    height = std::max(height, size);
  }
  QImage strip = Strip(width, height);
  QPainter p(&strip);
  for (int size : kProgramImageSizes)
    p.drawImage(ProgramStripOffset(size), 0, DrawProgramImage(size));
  return strip;
}

} // namespace

int main(int argc, char *argv[]) {
  // The application object comes before any painting, and it takes the options meant for Qt itself
  // out of argc, so the count below sees only the program's own arguments.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tcx_makeimages <folder>\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  // The larger strips are drawn anew at double size, not scaled up, so they keep their detail.
  QList<std::pair<QString, QImage>> images = {
      {ToolStripFile(false), ToolStrip(kToolImageSize)},
      {ToolStripFile(true), ToolStrip(2 * kToolImageSize)},
      {TreeStripFile(false), TreeStrip(kTreeImageSize)},
      {TreeStripFile(true), TreeStrip(2 * kTreeImageSize)},
      {ProgramStripFile(), ProgramStrip()},
  };
  for (EStatusImage image : kStatusImages)
    images.append({StatusImageFile(image), DrawStatusImage(image, kStatusImageSize)});

  QString qrc =
      QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/drawn\">\n");
  for (const auto &[file, image] : images) {
    const QString path = root.filePath(file);
    // mkpath also succeeds when the folder already exists. The first image that cannot be saved
    // ends the run with 1, before the list is written.
    if (!QDir().mkpath(root.path()) || !image.save(path, "PNG")) {
      std::fprintf(stderr, "tcx_makeimages: cannot write %s\n", qPrintable(path));
      return 1;
    }
    // The name is relative to the list's own folder, so with the prefix the editor finds tool.png
    // as ":/drawn/tool.png".
    qrc += QStringLiteral("  <file>%1</file>\n").arg(file);
  }
  qrc += QStringLiteral("</qresource>\n</RCC>\n");
  // Written last and whole: the build takes the images as done only when the
  // list is there.
  QSaveFile list(root.filePath(QStringLiteral("drawn.qrc")));
  // The list appears under its final name only through commit(); if an earlier step fails, the
  // temporary file is dropped.
  if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0 || !list.commit()) {
    std::fprintf(stderr, "tcx_makeimages: cannot write %s\n", qPrintable(list.fileName()));
    return 1;
  }
  return 0;
}
