// The pictures the shell shows are the ones the drawing code makes: decoded
// from the build's strips, each cut at its own place, for both densities.

#include "drawings/Drawings.h"
#include "shell/ShellImages.h"

#include <QApplication>
#include <QtTest>

namespace {

QImage Shown(const QPixmap &pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestImages : public QObject {
  Q_OBJECT
private slots:
  void toolImages_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<int>("size");
    for (int i = 0; i < int(std::size(kToolImages)); ++i)
      for (bool hot : {false, true})
        for (int size : {kToolImageSize, 2 * kToolImageSize})
          QTest::addRow("%d %s %d", i, hot ? "hot" : "normal", size) << i << hot << size;
  }
  void toolImages() {
    QFETCH(int, index);
    QFETCH(bool, hot);
    QFETCH(int, size);
    const EToolImage image = kToolImages[index];
    const QPixmap shown =
        ToolIcon(image).pixmap(QSize(size, size), hot ? QIcon::Active : QIcon::Normal);
    QCOMPARE(Shown(shown), DrawToolImage(image, hot, size));
  }

  void treeImages_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    for (int i = 0; i < kTreeImageCount; ++i)
      for (int size : {kTreeImageSize, 2 * kTreeImageSize})
        QTest::addRow("%d %d", i, size) << i << size;
  }
  void treeImages() {
    QFETCH(int, index);
    QFETCH(int, size);
    QCOMPARE(Shown(TreeIcon(index).pixmap(QSize(size, size))), DrawTreeImage(index, size));
  }

  void otherIndexHasNoTreeImage() {
    QVERIFY(TreeIcon(-1).isNull());
    QVERIFY(TreeIcon(kTreeImageCount).isNull());
  }

  void programImages() {
    for (int size : kProgramImageSizes)
      QCOMPARE(Shown(ProgramPixmap(size)), DrawProgramImage(size));
    // Between the drawn sizes, the next larger one scaled down.
    QCOMPARE(ProgramPixmap(40).size(), QSize(40, 40));
    QCOMPARE(ProgramPixmap(300).size(), QSize(300, 300));
  }

  void statusImagesAtTheFieldsSize() {
    for (EStatusImage image : kStatusImages) {
      QCOMPARE(Shown(StatusImage(image, kStatusImageSize)),
               DrawStatusImage(image, kStatusImageSize));
      const QImage small = Shown(StatusImage(image, 30));
      QCOMPARE(small.size(), QSize(30, 30));
      // Opaque in the middle, clear at the corner: the picture, not an empty square.
      QCOMPARE(qAlpha(small.pixel(15, 15)), 255);
      QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
    }
  }
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
