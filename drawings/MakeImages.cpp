// tcx_makeimages <folder>: draws every picture of the editor into PNG files
// under <folder> and writes <folder>/drawn.qrc listing them, which the build
// compiles into the editor's resources.

#include "drawings/Drawings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool Write(const QDir &root, const QString &file, const QImage &image, QStringList &files) {
  const QString path = root.filePath(file);
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
    std::fprintf(stderr, "tcx_makeimages: cannot write %s\n", qPrintable(path));
    return false;
  }
  files.append(file);
  return true;
}

} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tcx_makeimages <folder>\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  QStringList files;
  bool ok = true;
  for (EToolImage image : kToolImages)
    for (bool hot : {false, true})
      for (bool twice : {false, true})
        ok = ok && Write(root, ToolImageFile(image, hot, twice),
                         DrawToolImage(image, hot, kToolImageSize * (twice ? 2 : 1)), files);
  for (int index = 0; index < kTreeImageCount; ++index)
    for (bool twice : {false, true})
      ok = ok && Write(root, TreeImageFile(index, twice),
                       DrawTreeImage(index, kTreeImageSize * (twice ? 2 : 1)), files);
  for (EStatusImage image : kStatusImages)
    ok = ok && Write(root, StatusImageFile(image), DrawStatusImage(image, kStatusImageSize), files);
  for (int size : kProgramImageSizes)
    ok = ok && Write(root, ProgramImageFile(size), DrawProgramImage(size), files);
  if (!ok)
    return 1;

  QString qrc =
      QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/drawn\">\n");
  for (const QString &file : files)
    qrc += QStringLiteral("  <file>%1</file>\n").arg(file);
  qrc += QStringLiteral("</qresource>\n</RCC>\n");
  // Written last and whole: the build takes the images as done only when the
  // list is there.
  QSaveFile list(root.filePath(QStringLiteral("drawn.qrc")));
  if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0 || !list.commit()) {
    std::fprintf(stderr, "tcx_makeimages: cannot write %s\n", qPrintable(list.fileName()));
    return 1;
  }
  return 0;
}
