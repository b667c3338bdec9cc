/*
 * Writes a one-screen description as JSON and names it in QT_QPA_PLATFORM, which Qt reads while
 * the application object is built, so the call has to come before that.
 */
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

bool UseOffscreenScreen(int width, int height) {
  static QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile file(config);
  if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
    return false;
  file.write(
      QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
          .arg(width)
          .arg(height)
          .toUtf8());
  // Closing flushes the text to disk.
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
  return true;
}
