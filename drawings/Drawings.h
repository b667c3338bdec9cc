#pragma once

#include <QImage>
#include <QString>

// The program's pictures, drawn by code. The build draws them once into PNG
// files that the editor carries as resources (drawings/MakeImages.cpp), so a
// start decodes a few small images instead of painting curves and gradients.

// Toolbar images, in the toolbar's order: New, Open, Save, Status, Read, Write,
// Set time, Reset current page; a brighter `hot` look for the Active mode.
enum class EToolImage { New, Open, Save, Status, Read, Write, SetTime, Reset, Undo, Redo };
inline constexpr EToolImage kToolImages[] = {
    EToolImage::New,  EToolImage::Open,  EToolImage::Save,    EToolImage::Status,
    EToolImage::Read, EToolImage::Write, EToolImage::SetTime, EToolImage::Reset,
    EToolImage::Undo, EToolImage::Redo};
inline constexpr int kToolImageSize = 32;
QImage DrawToolImage(EToolImage image, bool hot, int size);

// The navigation tree's fourteen 13 x 13 pictures, by index.
inline constexpr int kTreeImageSize = 13;
inline constexpr int kTreeImageCount = 14;
QImage DrawTreeImage(int index, int size);

// The status panel's check icon, shown at the size of its field.
enum class EStatusImage { Neutral, Ok, Error };
inline constexpr EStatusImage kStatusImages[] = {EStatusImage::Neutral, EStatusImage::Ok,
                                                 EStatusImage::Error};
// Drawn this large and scaled down to the field.
inline constexpr int kStatusImageSize = 64;
QImage DrawStatusImage(EStatusImage image, int size);

// The program's icon, and the sizes the window offers the desktop.
inline constexpr int kProgramImageSizes[] = {16, 24, 32, 48, 64, 128};
QImage DrawProgramImage(int size);

// Where the drawn images lie, relative to the folder of drawn images. Images
// of one kind share a strip, decoded once: the toolbar's side by side in the
// order of kToolImages, the hot looks in a second row; the tree's side by side
// by index; the program's sizes side by side, top-aligned. A strip twice as
// large carries "@2x" before the suffix.
inline QString ToolStripFile(bool twice) {
  return twice ? QStringLiteral("tool@2x.png") : QStringLiteral("tool.png");
}
inline QString TreeStripFile(bool twice) {
  return twice ? QStringLiteral("tree@2x.png") : QStringLiteral("tree.png");
}
inline QString StatusImageFile(EStatusImage image) {
  static const char *const names[] = {"neutral", "ok", "error"};
  return QStringLiteral("status-%1.png").arg(QLatin1StringView(names[int(image)]));
}
inline QString ProgramStripFile() { return QStringLiteral("program.png"); }
// Left edge of `size` in the program's strip; -1 for a size not drawn.
inline int ProgramStripOffset(int size) {
  int left = 0;
  for (int s : kProgramImageSizes) {
    if (s == size)
      return left;
    left += s;
  }
  return -1;
}
