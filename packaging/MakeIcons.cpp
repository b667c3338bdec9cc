// tcx_makeicons <folder>: writes the program's icon in the sizes the desktop
// wants, as <folder>/<n>x<n>/apps/tcx4611.png, from the same drawing the
// editor's window shows.

#include "drawings/Drawings.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tcx_makeicons <folder>\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
    const QString file = QDir(folder).filePath(QStringLiteral("tcx4611.png"));
    if (!QDir().mkpath(folder) || !DrawProgramImage(size).save(file)) {
      std::fprintf(stderr, "tcx_makeicons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
