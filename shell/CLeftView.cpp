/*
 * Builds the navigation tree from the page list and turns each change of the current item into
 * ItemChosen with that item's number. The constructor ends with Build, which may run again later,
 * and both leave the tree with nothing selected. Rows get their height from the delegate, and
 * WholeSize multiplies by the same height. Build stores the result of ColumnWidth in the header,
 * where WholeSize reads it, so WholeSize needs a built tree.
 */
#include "shell/CLeftView.h"

#include "shell/EditStringIds.h"

#include "resources/Strings.h"
#include "rules/PageList.h"
#include "shell/ShellImages.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// Keeps the measured width, which ColumnWidth relies on, and replaces the height, so font and icon
// size cannot change a row.
class CRowHeightDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(CLeftView::kItemHeight);
    return size;
  }
};

} // namespace

CLeftView::CLeftView(CCnfDoc &doc, QWidget *parent) : QTreeWidget(parent), m_doc(&doc) {
  setObjectName(QStringLiteral("LeftView"));
  setHeaderHidden(true);
  // Whole names with a horizontal scroll bar rather than cut-off names. The
  // column is sized once per build from the items (see Build): sizing it to
  // its contents at every layout would also measure the hidden header.
  header()->setSectionResizeMode(QHeaderView::Fixed);
  // A stretched last section would fit the single column to the view, and long names would get no
  // scroll bar.
  header()->setStretchLastSection(false);
  setTextElideMode(Qt::ElideNone);
  setColumnCount(1);
  setRootIsDecorated(true);
  // Holds because the delegate gives every row the same height; Qt then measures one row instead
  // of all.
  setUniformRowHeights(true);
  setItemDelegate(new CRowHeightDelegate(this));
  setIconSize(QSize(kTreeImageSize, kTreeImageSize));
  setIndentation(19);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  // The chosen page stays marked while the focus is in the page.
  QPalette pal = palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight,
               pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               pal.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(pal);

  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
            // There is no current item after a deselection, and then the page stays.
            if (current)
              emit ItemChosen(current->data(0, Qt::UserRole).toInt());
          });
  // A screen reader selects an item through its accessible action, which
  // moves no current item: the selection then chooses the page as a click does.
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem *> selected = selectedItems();
    // An empty selection, or one that already matches the current item, moves nothing.
    if (selected.size() == 1 && selected.first() != currentItem())
      setCurrentItem(selected.first());
  });
  setAccessibleName(Str(IDS_TREE_NAME));
  Build();
}

void CLeftView::Build() {
  // Blocks the widget's signals but not its model's, so the view still follows the new rows.
  const QSignalBlocker blocker(this);
  clear();
  // The last item made at each level. A level 2 entry hangs under parents[1], so the list must put
  // a parent before its children and stay within levels 0 to 2.
  QTreeWidgetItem *parents[3] = {nullptr, nullptr, nullptr};
  QTreeWidgetItem *configuration = nullptr;
  QTreeWidgetItem *aux = nullptr;
  for (const SPageDef &entry : PageList()) {
    auto *item = entry.level == 0 ? new QTreeWidgetItem(this)
                                  : new QTreeWidgetItem(parents[entry.level - 1]);
    item->setText(0, Str(entry.titleId));
    item->setIcon(0, TreeIcon(entry.image));
    item->setData(0, Qt::UserRole, entry.item);
    parents[entry.level] = item;
    // The two groups share one number and are told apart by level. The list must supply both, as
    // both are expanded below.
    if (entry.item == kNoPage && entry.level == 0)
      configuration = item;
    else if (entry.item == kNoPage)
      aux = item;
  }
  aux->setExpanded(true);
  configuration->setExpanded(true);
  header()->resizeSection(0, ColumnWidth());
  // With no current item, a click on any page counts as a change, even on the one still shown.
  setCurrentItem(nullptr);
  clearSelection();
}

// Searches in tree order and returns the first match, so the group number finds the outer group.
// The cast is for Qt's iterator; nothing is changed.
QTreeWidgetItem *CLeftView::FindItem(int item) const {
  for (QTreeWidgetItemIterator it(const_cast<CLeftView *>(this)); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toInt() == item)
      return *it;
  return nullptr;
}

QTreeWidgetItem *CLeftView::FindText(const QString &text) const {
  for (QTreeWidgetItemIterator it(const_cast<CLeftView *>(this)); *it; ++it)
    if ((*it)->text(0) == text)
      return *it;
  return nullptr;
}

int CLeftView::ColumnWidth() const {
  int widest = 0;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  for (QTreeWidgetItemIterator it(const_cast<CLeftView *>(this)); *it; ++it) {
    // An item two levels down has depth 3: with an indentation of 19 and a hint of 100 it needs
    // 157 pixels.
    int depth = 1; // the root's own branch column
    for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
      ++depth;
    const QModelIndex index = indexFromItem(*it);
    widest =
        std::max(widest, depth * indentation() + itemDelegate()->sizeHint(option, index).width());
  }
  return widest;
}

QSize CLeftView::WholeSize() const {
  // Collapsed items count too, so the height fits the fully expanded tree.
  int rows = 0;
  for (QTreeWidgetItemIterator it(const_cast<CLeftView *>(this)); *it; ++it)
    ++rows;
  return {header()->sectionSize(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 4,
          rows * kItemHeight + 2 * frameWidth()};
}

// Dotted connecting lines and plus/minus boxes, drawn here so that every style
// shows the tree's structure the same way.
void CLeftView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const {
  painter->save();
  const int step = indentation();
  QPen dots(palette().color(QPalette::Mid), 1, Qt::DotLine);
  painter->setPen(dots);
  const int midY = rect.top() + rect.height() / 2;

  // Depth of this row, and for every ancestor whether a sibling follows it.
  QList<bool> continues;
  for (QModelIndex i = index; i.isValid(); i = i.parent()) {
    const QModelIndex parent = i.parent();
    // Prepending puts the top ancestor first and this row last, so the index equals the level.
    continues.prepend(i.row() + 1 < model()->rowCount(parent));
  }
  const int depth = continues.size();
  for (int level = 0; level < depth; ++level) {
    const int x = rect.left() + level * step + step / 2;
    const bool own = level == depth - 1;
    if (own) {
      const bool first = index.row() == 0 && !index.parent().isValid();
      // A row with a later sibling gets a full-height line, a last one stops at the middle as a
      // corner, and the tree's first row starts there.
      painter->drawLine(x, first ? midY : rect.top(), x, continues[level] ? rect.bottom() : midY);
      painter->drawLine(x, midY, rect.left() + (level + 1) * step, midY);
    } else if (continues[level]) {
      painter->drawLine(x, rect.top(), x, rect.bottom());
    }
  }

  if (model()->hasChildren(index)) {
    const int x = rect.left() + (depth - 1) * step + step / 2;
    const QRect box(x - 4, midY - 4, 8, 8);
    painter->setPen(palette().color(QPalette::Dark));
    // The filled box covers the crossing of the lines, so it must be drawn after them.
    painter->setBrush(palette().color(QPalette::Base));
    painter->drawRect(box);
    painter->setPen(palette().color(QPalette::Text));
    painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
    if (!isExpanded(index))
      painter->drawLine(x, box.top() + 2, x, box.bottom() - 2);
  }
  painter->restore();
}
