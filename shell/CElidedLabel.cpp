#include "shell/CElidedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

CElidedLabel::CElidedLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void CElidedLabel::SetBaseToolTip(const QString &tip) {
  m_baseTip = tip;
  UpdateToolTip();
}

QString CElidedLabel::ShownText() const {
  // Most fields are empty until a Status fills them; nothing to measure then.
  if (text().isEmpty())
    return {};
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool CElidedLabel::IsElided() const { return ShownText() != text(); }

void CElidedLabel::UpdateToolTip() {
  if (!IsElided()) {
    setToolTip(m_baseTip);
    return;
  }
  setToolTip(m_baseTip.isEmpty() ? text() : m_baseTip + QLatin1Char('\n') + text());
}

void CElidedLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The text is drawn by hand; the frame and background stay the label's.
  drawFrame(&p);
  style()->drawItemText(&p, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

void CElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void CElidedLabel::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    UpdateToolTip();
}
