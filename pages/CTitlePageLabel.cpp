/*
 * Sets the caption's font in pixels, so its size does not follow the screen's DPI.
 */
#include "pages/CTitlePageLabel.h"

CTitlePageLabel::CTitlePageLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
  QFont font(QStringLiteral("Verdana"));
  font.setPixelSize(22);
  font.setWeight(QFont::Bold);
  setFont(font);
}
