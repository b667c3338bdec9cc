/*
 * Shows a list of items as a pop-up of several columns, painted and hit-tested by the widget
 * itself instead of through child widgets. Layout works out columns, rectangles and bars, and
 * painting, mouse and arrow keys all read that one result, so it must run again whenever font or
 * style changes. Mouse and keys move a single highlight; choosing records the id, signals it and
 * closes the menu. Hiding ends the nested event loop in which a modal call waits for the answer. A
 * slot may delete the menu meanwhile, so code that goes on after a signal or the loop checks a
 * QPointer first.
 */
#include "cells/CColumnMenu.h"

#include "cells/ColumnMenuAccessible.h"
#include "prompts/Prompts.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {

// Room for the bar between two columns, the bar in its middle.
constexpr int kBarGap = 7;

} // namespace

CColumnMenu::CColumnMenu(std::vector<SEditorItem> items, QWidget *parent)
    : QWidget(parent, Qt::Popup), m_items(std::move(items)) {
  // Without tracking, moves would arrive only while a button is held and the highlight would not
  // follow the mouse.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // A window takes neither font nor colours from its owner: those of the
  // program's other menus.
  // The font change lays the menu out; a font equal to the one it had may not.
  setFont(QApplication::font("QMenu"));
  setPalette(QApplication::palette("QMenu"));
  // The counts differ as long as no layout has run, which is how a font change that sent no event
  // is noticed.
  if (m_rects.size() != m_items.size())
    Layout();
  // The items are painted, not widgets: a screen reader learns of them
  // through the menu's own accessible interface.
  static const bool accessible = (QAccessible::installFactory(&ColumnMenuAccessible), true);
  // A function's static is initialised once, so only the first menu installs the factory; the
  // comma expression merely gives it a value.
  Q_UNUSED(accessible);
}

CColumnMenu::~CColumnMenu() {
  // Whoever waits in Exec learns that the menu is gone.
  if (m_loop)
    m_loop->quit();
}

// Layout numbers the columns in rising order, so a change between neighbours marks a start:
// columns 0, 0, 1, 1, 1 give 0 and 2.
std::vector<int> CColumnMenu::ColumnStarts() const {
  std::vector<int> starts;
  for (int i = 0; i < int(m_items.size()); ++i)
    if (i == 0 || m_column[size_t(i)] != m_column[size_t(i - 1)])
      starts.push_back(i);
  return starts;
}

// An index out of range gives a null rectangle. InitItemOption relies on this during the first
// layout, when no rectangles exist yet.
QRect CColumnMenu::ItemRect(int index) const {
  return index >= 0 && index < int(m_rects.size()) ? m_rects[size_t(index)] : QRect();
}

// Headings are matched too, so the result need not be choosable. The first match wins, and -1
// means none.
int CColumnMenu::IndexOfId(int id) const {
  for (int i = 0; i < int(m_items.size()); ++i)
    if (m_items[size_t(i)].kind != SEditorItem::Separator && m_items[size_t(i)].id == id)
      return i;
  return -1;
}

// 0 stands for "nothing highlighted", so an item with id 0 cannot be told from that here.
int CColumnMenu::CurrentId() const {
  return Choosable(m_current) ? m_items[size_t(m_current)].id : 0;
}

// The one place that changes the highlight. Headings, separators and bad indexes become -1, so
// m_current is either -1 or a value, and callers may pass IndexAt's result unchecked.
void CColumnMenu::SetCurrent(int index) {
  if (!Choosable(index))
    index = -1;
  if (index == m_current)
    return;
  m_current = index;
  update();
  // A hidden menu announces nothing; Popup reports the highlight that was set beforehand once the
  // menu is shown.
  if (index >= 0 && isVisible()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
  }
}

void CColumnMenu::SetCurrentText(const QString &text) {
  // A field may show a number without the menu's leading zero ("7", "07").
  bool isNumber = false;
  const int number = text.trimmed().toInt(&isNumber);
  // An exact text wins wherever it stands; the first equal number is only the fallback. For "7"
  // among "07" and "7" the second is taken, and "07" only if there is no "7".
  int found = -1;
  int sameNumber = -1;
  for (int i = 0; i < int(m_items.size()) && found < 0; ++i) {
    if (!Choosable(i))
      continue;
    const QString &item = m_items[size_t(i)].text;
    // toInt returns 0 for text that is not a number, so without this flag a field showing "0"
    // would match any word.
    bool itemIsNumber = false;
    if (item == text)
      found = i;
    else if (sameNumber < 0 && isNumber && item.toInt(&itemIsNumber) == number && itemIsNumber)
      sameNumber = i;
  }
  SetCurrent(found >= 0 ? found : sameNumber);
}

// Includes the range check, so -1 for "no item" can be passed without a test of its own.
bool CColumnMenu::Choosable(int index) const {
  return index >= 0 && index < int(m_items.size()) &&
         m_items[size_t(index)].kind == SEditorItem::Value;
}

// Gives headings and separators as well; margins and the gaps between columns give -1.
int CColumnMenu::IndexAt(const QPoint &pos) const {
  for (int i = 0; i < int(m_rects.size()); ++i)
    if (m_rects[size_t(i)].contains(pos))
      return i;
  return -1;
}

// Does no range check: the index must be valid and the menu laid out.
int CColumnMenu::ColumnOf(int index) const { return m_column[size_t(index)]; }

// Used for measuring and for painting alike, so the heights reserved by Layout fit what the style
// draws.
void CColumnMenu::InitItemOption(QStyleOptionMenuItem &option, int index) const {
  const SEditorItem &item = m_items[size_t(index)];
  option.initFrom(this);
  // initFrom copies the widget's own state, such as focus and mouse-over; clearing it leaves
  // m_current as the only source of a highlight.
  option.state = QStyle::State_None;
  if (isEnabled())
    option.state |= QStyle::State_Enabled;
  if (index == m_current)
    option.state |= QStyle::State_Selected;
  option.checkType = QStyleOptionMenuItem::NotCheckable;
  option.menuItemType = item.kind == SEditorItem::Separator ? QStyleOptionMenuItem::Separator
                                                            : QStyleOptionMenuItem::Normal;
  // The style draws the highlight and the lines; the menu draws the texts
  // itself, close to the left edge, so that a column is only as wide as its
  // longest text.
  option.text.clear();
  option.font = ItemFont(index);
  option.maxIconWidth = 0;
  option.reservedShortcutWidth = 0;
  option.menuRect = rect();
  option.rect = ItemRect(index);
}

QFont CColumnMenu::ItemFont(int index) const {
  return m_items[size_t(index)].kind == SEditorItem::Heading ? m_headingFont : font();
}

// The space on each side of a text. Layout adds it twice to the width and paintEvent insets by it,
// so both must use this value.
int CColumnMenu::TextPadding() const { return 2 * fontMetrics().averageCharWidth(); }

// Works in three passes: measure each item and number its column, take the widest item of each
// column, then place the rectangles. Every item of a column gets the full column width, so the
// highlight spans it.
void CColumnMenu::Layout() {
  QStyle *s = style();
  const int frame = s->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
  const int hMargin = s->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
  const int vMargin = s->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
  const int n = int(m_items.size());
  // One measure of each of the two fonts for all items.
  m_headingFont = font();
  m_headingFont.setBold(true);
  const QFontMetrics itemMetrics(font());
  const QFontMetrics headingMetrics(m_headingFont);
  const int padding = TextPadding();

  std::vector<QSize> sizes(m_items.size());
  m_column.assign(size_t(n), 0);
  int columns = 0;
  for (int i = 0; i < n; ++i) {
    // startsColumn on the very first item is ignored; otherwise column 0 would be empty.
    if (i > 0 && m_items[size_t(i)].startsColumn)
      ++columns;
    m_column[size_t(i)] = columns;
    QStyleOptionMenuItem option;
    InitItemOption(option, i);
    // A separator keeps this small size and a width of 0, so it takes height but never widens its
    // column.
    QSize contents(2, 2);
    int width = 0;
    if (m_items[size_t(i)].kind != SEditorItem::Separator) {
      const QFontMetrics &metrics =
          m_items[size_t(i)].kind == SEditorItem::Heading ? headingMetrics : itemMetrics;
      width = metrics.horizontalAdvance(m_items[size_t(i)].text) + 2 * padding;
      contents = QSize(width, metrics.height());
    }
    // The style's height, so that items are as tall as in its other menus.
    const int height = s->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this).height();
    sizes[size_t(i)] = QSize(width, height);
  }
  // Turns the last column's number into a count. An empty menu still gets one column.
  ++columns;

  std::vector<int> widths(size_t(columns), 0);
  for (int i = 0; i < n; ++i)
    widths[size_t(m_column[size_t(i)])] =
        std::max(widths[size_t(m_column[size_t(i)])], sizes[size_t(i)].width());

  m_rects.assign(size_t(n), QRect());
  m_bars.clear();
  const int top = frame + vMargin;
  int x = frame + hMargin;
  int y = top;
  int bottom = top;
  for (int i = 0; i < n; ++i) {
    if (i > 0 && m_column[size_t(i)] != m_column[size_t(i - 1)]) {
      x += widths[size_t(m_column[size_t(i - 1)])];
      // The bar sits 3 pixels into the 7-pixel gap. A column from x = 4 that is 40 wide ends at
      // 44, its bar is at 47 and the next column starts at 51.
      m_bars.push_back(x + kBarGap / 2);
      x += kBarGap;
      y = top;
    }
    m_rects[size_t(i)] =
        QRect(x, y, widths[size_t(m_column[size_t(i)])], sizes[size_t(i)].height());
    y += sizes[size_t(i)].height();
    bottom = std::max(bottom, y);
  }
  // The loop adds a column's width only when it moves on to the next, so the last one is added
  // here.
  if (n > 0)
    x += widths[size_t(m_column[size_t(n - 1)])];
  m_size = QSize(x + hMargin + frame, bottom + vMargin + frame);
  resize(m_size);
  updateGeometry();
}

QSize CColumnMenu::sizeHint() const { return m_size; }

// Paints from back to front: panel, empty area, items, bars and last the frame, so that nothing
// covers the border.
void CColumnMenu::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  QStyle *s = style();
  QStyleOptionMenuItem panel;
  panel.initFrom(this);
  panel.state = QStyle::State_None;
  panel.checkType = QStyleOptionMenuItem::NotCheckable;
  panel.maxIconWidth = 0;
  panel.reservedShortcutWidth = 0;
  s->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

  panel.menuItemType = QStyleOptionMenuItem::EmptyArea;
  panel.rect = rect();
  panel.menuRect = rect();
  s->drawControl(QStyle::CE_MenuEmptyArea, &panel, &painter, this);

  const int padding = TextPadding();
  for (int i = 0; i < int(m_items.size()); ++i) {
    QStyleOptionMenuItem option;
    InitItemOption(option, i);
    s->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    if (m_items[size_t(i)].kind == SEditorItem::Separator)
      continue;
    painter.setFont(option.font);
    painter.setPen(palette().color(i == m_current ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(option.rect.adjusted(padding, 0, -padding, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_items[size_t(i)].text);
  }

  // An etched bar between two columns, from the top item to the bottom one.
  const int frame = s->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
  const int vMargin = s->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
  const int top = frame + vMargin;
  // The last pixel row is height() - 1. With height 200, frame 1 and margin 4 the bar runs from
  // row 5 to row 194, the same 5 rows clear at both ends.
  const int bottom = height() - 1 - frame - vMargin;
  for (int x : m_bars) {
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(x, top, x, bottom);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x + 1, top, x + 1, bottom);
  }

  if (frame > 0) {
    QStyleOptionFrame border;
    border.rect = rect();
    border.palette = palette();
    border.state = QStyle::State_None;
    border.lineWidth = frame;
    border.midLineWidth = 0;
    s->drawPrimitive(QStyle::PE_FrameMenu, &border, &painter, this);
  }
}

// Finds the next value in the given direction, wrapping at the ends and passing over headings and
// separators. With `from` at -1 it starts just outside the list, so a step of 1 finds the first
// value and -1 the last; Home and End use this. Without any value, n tries end the search and
// `from` comes back.
int CColumnMenu::Step(int from, int step) const {
  const int n = int(m_items.size());
  int index = from >= 0 ? from : (step > 0 ? -1 : n);
  for (int tries = 0; tries < n; ++tries) {
    index += step;
    if (index < 0)
      index = n - 1;
    else if (index >= n)
      index = 0;
    if (Choosable(index))
      return index;
  }
  return from;
}

// Goes to the value nearest in height in the next column that has one, wrapping round. With
// nothing highlighted it acts like Up or Down.
int CColumnMenu::AcrossColumns(int from, int step) const {
  if (!Choosable(from))
    return Step(-1, step);
  const int columns = m_column.empty() ? 1 : m_column.back() + 1;
  const int middle = m_rects[size_t(from)].center().y();
  int column = ColumnOf(from);
  for (int tries = 1; tries < columns; ++tries) {
    // Adding `columns` keeps the remainder from going negative: left from column 0 of 3 gives (0 -
    // 1 + 3) % 3 = 2.
    column = (column + step + columns) % columns;
    int best = -1;
    for (int i = 0; i < int(m_items.size()); ++i) {
      if (m_column[size_t(i)] != column || !Choosable(i))
        continue;
      const int distance = std::abs(m_rects[size_t(i)].center().y() - middle);
      // The strict comparison keeps the upper of two items that are equally far away.
      if (best < 0 || distance < std::abs(m_rects[size_t(best)].center().y() - middle))
        best = i;
    }
    if (best >= 0)
      return best;
  }
  return from;
}

// `typed` must not be empty, as front() is called on the collected text; keyPressEvent makes sure
// of it.
void CColumnMenu::TypeAhead(const QString &typed) {
  if (!m_typedTimer.isValid() || m_typedTimer.elapsed() > QApplication::keyboardInputInterval())
    m_typed.clear();
  m_typedTimer.start();
  m_typed += typed;
  // Searches from the item after `after` and wraps, trying `after` itself last. Passing -1 starts
  // at the top.
  const auto firstFrom = [this](int after, const QString &prefix) {
    const int n = int(m_items.size());
    for (int k = 1; k <= n; ++k) {
      const int i = (after + k + n) % n;
      if (Choosable(i) && m_items[size_t(i)].text.startsWith(prefix, Qt::CaseInsensitive))
        return i;
    }
    return -1;
  };
  // With "Red", "Rose" and "Round", "r" finds Red. A second "r" makes "rr", which matches nothing,
  // so the step below moves on to Rose, and a third to Round.
  int found = firstFrom(-1, m_typed);
  // The same letter again goes on to the next item that starts with it.
  if (found < 0 && m_typed.count(m_typed.front()) == m_typed.size())
    found = firstFrom(m_current, m_typed.left(1));
  // The collected text leads nowhere, so the latest key begins a new search instead of being lost.
  if (found < 0) {
    m_typed = typed;
    found = firstFrom(-1, m_typed);
  }
  if (found >= 0)
    SetCurrent(found);
}

void CColumnMenu::keyPressEvent(QKeyEvent *event) {
  // Accepting even unused keys keeps them from going on to the parent widget.
  event->accept();
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Backtab: SetCurrent(Step(m_current, -1)); return;
  case Qt::Key_Down:
  case Qt::Key_Tab: SetCurrent(Step(m_current, 1)); return;
  case Qt::Key_Left: SetCurrent(AcrossColumns(m_current, -1)); return;
  case Qt::Key_Right: SetCurrent(AcrossColumns(m_current, 1)); return;
  case Qt::Key_Home: SetCurrent(Step(-1, 1)); return;
  case Qt::Key_End: SetCurrent(Step(-1, -1)); return;
  case Qt::Key_Return:
  case Qt::Key_Enter: Choose(m_current); return;
  case Qt::Key_Escape: close(); return;
  case Qt::Key_Space:
    // Where the style does not let Space choose, it falls through and counts as typed text, so
    // items with spaces in them can be searched.
    if (style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, this)) {
      Choose(m_current);
      return;
    }
    break;
  default: break;
  }
  const QString text = event->text();
  if (!text.isEmpty() && text.front().isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    TypeAhead(text);
}

void CColumnMenu::mouseMoveEvent(QMouseEvent *event) {
  const QPoint global = event->globalPosition().toPoint();
  // Small jitters below the drag distance do not count as movement, so a plain click that opens
  // the menu does not choose on its release.
  if ((global - m_openedAt).manhattanLength() >= QApplication::startDragDistance())
    m_movedSinceOpen = true;
  const QPoint pos = event->position().toPoint();
  // Moves outside the menu leave the highlight as it is; a heading, separator or gap inside clears
  // it.
  if (rect().contains(pos))
    SetCurrent(IndexAt(pos));
}

// A visible pop-up also receives presses made outside it, hence the test of the position.
void CColumnMenu::mousePressEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  if (!rect().contains(pos)) {
    // A press on the cell that opened the menu only closes it, rather than
    // opening it again; elsewhere the press goes on to where it was made.
    const QPoint global = event->globalPosition().toPoint();
    if (QWidget *owner = parentWidget();
        owner && owner->rect().contains(owner->mapFromGlobal(global)))
      setAttribute(Qt::WA_NoMouseReplay);
    close();
    return;
  }
  // Marks the coming release as belonging to a press in the menu, so it may choose without any
  // movement.
  m_pressedInside = true;
  SetCurrent(IndexAt(pos));
}

// Supports both gestures: press, drag to an item and release, or click to open and click again to
// choose. A release that hits no value leaves the menu open.
void CColumnMenu::mouseReleaseEvent(QMouseEvent *event) {
  // The release of the press that opened the menu chooses only after the
  // mouse has travelled to an item.
  const bool openingRelease = !m_pressedInside && !m_movedSinceOpen;
  m_pressedInside = false;
  if (openingRelease)
    return;
  const int index = IndexAt(event->position().toPoint());
  if (Choosable(index))
    Choose(index);
}

void CColumnMenu::leaveEvent(QEvent *) { SetCurrent(-1); }

void CColumnMenu::Activate(int index) { Choose(index); }

void CColumnMenu::Choose(int index) {
  if (!Choosable(index))
    return;
  // The id is stored before the signal and before close(), because hiding ends the loop in
  // RunModal, which then returns m_chosen.
  m_chosen = m_items[size_t(index)].id;
  // A slot of Chosen may delete the menu; close() is called only if it still exists.
  QPointer<CColumnMenu> self(this);
  emit Chosen(*m_chosen);
  if (self)
    close();
}

// A choice, Escape and a press outside all end up here, so a waiting loop ends however the menu
// was closed.
void CColumnMenu::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  QAccessibleEvent end(this, QAccessible::PopupMenuEnd);
  QAccessible::updateAccessibility(&end);
  if (m_loop)
    m_loop->quit();
  emit Closed();
}

// New metrics make the old rectangles wrong for painting and hit-testing alike, so both are
// renewed together.
void CColumnMenu::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    Layout();
    update();
  }
}

void CColumnMenu::Popup(const QPoint &globalPos, const QRect &keepClear) {
  // Clears what an earlier showing left behind, so a dismissed menu reports no choice. m_current
  // is kept on purpose: the caller sets the highlight before opening.
  m_chosen.reset();
  m_pressedInside = false;
  m_movedSinceOpen = false;
  m_openedAt = globalPos;
  m_typed.clear();
  Layout();

  QScreen *screen = QGuiApplication::screenAt(globalPos);
  if (!screen)
    screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  QPoint at = globalPos;
  if (screen) {
    // As a menu does near the screen's edges: open to the left of or above the
    // point where there is no room, and never beyond the screen.
    const QRect area = screen->availableGeometry();
    const QSize size = m_size;
    // QRect::right() is the last pixel inside, hence the + 1. On an area 1920 wide, a menu 100
    // wide opened at x = 1900 would reach 2000, so it moves to 1800.
    if (at.x() + size.width() > area.right() + 1)
      at.setX(globalPos.x() - size.width());
    if (at.y() + size.height() > area.bottom() + 1) {
      // Opening upwards starts above keepClear so the cell stays visible. For a point at y = 1000,
      // a keepClear top of 980 and a height of 200, the menu goes to 780.
      const int above =
          keepClear.isValid() ? std::min(globalPos.y(), keepClear.top()) : globalPos.y();
      at.setY(above - size.height());
    }
    // std::clamp needs its upper limit not below the lower one. For a menu larger than the screen
    // the inner max ensures that, and the left or top edge stays visible.
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    setScreen(screen);
  }
  move(at);
  show();
  QAccessibleEvent start(this, QAccessible::PopupMenuStart);
  QAccessible::updateAccessibility(&start);
  if (m_current >= 0) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(m_current);
    QAccessible::updateAccessibility(&focus);
  }
}

std::optional<int> CColumnMenu::Exec(const QPoint &globalPos, const QRect &keepClear) {
  SMenuPrompt prompt{.title = {}, .items = {}, .globalPos = globalPos, .menu = this};
  // Only values are offered as answers; headings and separators are left out of the prompt.
  for (const SEditorItem &item : m_items)
    if (item.kind == SEditorItem::Value)
      prompt.items.append({.text = item.text, .id = item.id, .enabled = true});
  QPointer<CColumnMenu> self(this);
  const std::optional<int> chosen = Prompts().PopUp(
      prompt, [this, globalPos, keepClear] { return RunModal(globalPos, keepClear); });
  // Records the answer also when the prompt handler gave it without calling RunModal. The check is
  // needed because the menu may have been deleted while it was open.
  if (self)
    m_chosen = chosen;
  return chosen;
}

std::optional<int> CColumnMenu::RunModal(const QPoint &globalPos, const QRect &keepClear) {
  Popup(globalPos, keepClear);
  QPointer<CColumnMenu> self(this);
  QEventLoop loop;
  m_loop = &loop;
  // If the menu was already closed again while being shown, its hideEvent has passed and nothing
  // would end the loop, so it is not entered.
  if (isVisible())
    loop.exec(QEventLoop::DialogExec);
  // The menu was destroyed while the loop ran; no member may be touched from here on.
  if (!self)
    return std::nullopt;
  // The loop is a local variable, so the pointer must be cleared before it goes; hideEvent and the
  // destructor would otherwise call quit on a dead object.
  m_loop = nullptr;
  return m_chosen;
}
