#include "shell/CTitleView.h"

#include "resources/Strings.h"

#include <QPainter>

CTitleView::CTitleView(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TitleView"));
  setFixedHeight(kHeight);
  // Painted whole every time: no separate erase, so the banner never flickers.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont banner(QStringLiteral("Arial"));
  banner.setPointSize(14);
  setFont(banner);
}

void CTitleView::SetTitleId(int titleId) {
  m_titleId = titleId;
  update();
}

// The product's name is the same in every language, whatever a translation says.
QString CTitleView::Text() const {
  return m_titleId == 0 ? EnglishStrings().Text(40001) : Str(m_titleId);
}

QSize CTitleView::sizeHint() const { return QSize(200, kHeight); }

void CTitleView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
  p.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
  p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             Text());
}
