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

QFontDatabase::WritingSystem CTitleView::WritingSystemOf(int charSet) {
  // The character set codes that language libraries give, by the script they
  // stand for; every other code writes Latin.
  struct SCharSet {
    int code;
    QFontDatabase::WritingSystem system;
  };
  static constexpr SCharSet kCharSets[] = {
      {.code = 128, .system = QFontDatabase::Japanese},
      {.code = 129, .system = QFontDatabase::Korean},
      {.code = 134, .system = QFontDatabase::SimplifiedChinese},
      {.code = 136, .system = QFontDatabase::TraditionalChinese},
      {.code = 161, .system = QFontDatabase::Greek},
      {.code = 163, .system = QFontDatabase::Vietnamese},
      {.code = 177, .system = QFontDatabase::Hebrew},
      {.code = 178, .system = QFontDatabase::Arabic},
      {.code = 204, .system = QFontDatabase::Cyrillic},
      {.code = 222, .system = QFontDatabase::Thai},
  };
  for (const SCharSet &entry : kCharSets)
    if (entry.code == charSet)
      return entry.system;
  return QFontDatabase::Latin;
}

void CTitleView::SetCharSet(int charSet) {
  const QFontDatabase::WritingSystem system = WritingSystemOf(charSet);
  QFont banner = font();
  banner.setFamily(QStringLiteral("Arial"));
  if (!QFontDatabase::writingSystems(QFontInfo(banner).family()).contains(system)) {
    // Arial (or what stands in for it) lacks the script: the first family that
    // has it, so the title does not show as boxes.
    const QStringList families = QFontDatabase::families(system);
    if (!families.isEmpty())
      banner.setFamily(families.first());
  }
  setFont(banner);
  update();
}

QSize CTitleView::sizeHint() const { return QSize(200, kHeight); }

void CTitleView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
  p.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
  p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             Text());
}
