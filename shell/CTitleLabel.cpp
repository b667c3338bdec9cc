#include "shell/CTitleLabel.h"

namespace {

// The colours come from the system once, when the label is made.
void SetColours(QLabel *label, QPalette::ColorRole background) {
  QPalette palette = label->palette();
  QColor back = palette.color(QPalette::Active, background);
  if (back.alpha() < 255) {
    // Grey text may be a translucent text colour; the label paints it opaque.
    const QColor under = palette.color(QPalette::Active, QPalette::Window);
    const qreal a = back.alphaF();
    back = QColor::fromRgbF(back.redF() * a + under.redF() * (1 - a),
                            back.greenF() * a + under.greenF() * (1 - a),
                            back.blueF() * a + under.blueF() * (1 - a));
  }
  const QColor text = palette.color(QPalette::Active, QPalette::HighlightedText);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, back);
    palette.setColor(group, QPalette::WindowText, text);
  }
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

} // namespace

CTitleLabel::CTitleLabel(QWidget *parent) : CElidedLabel(parent) {
  SetColours(this, QPalette::PlaceholderText);
  QFont font(QStringLiteral("Verdana"));
  font.setPixelSize(13);
  font.setWeight(QFont::Bold);
  setFont(font);
}

CTitleLabel2::CTitleLabel2(QWidget *parent) : CElidedLabel(parent) {
  SetColours(this, QPalette::Highlight);
}
