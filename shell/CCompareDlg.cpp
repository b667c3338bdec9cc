/*
 * Lists the fields in which a document and another configuration differ, one table row for each
 * difference. The constructor copies the other words and the terminal view, builds the widgets and
 * fills the table through Refresh, which runs again whenever the window is activated. Refresh
 * compares afresh but rebuilds the table only if the rows have changed. Cells carry data beside
 * their text: an order number for sorting and, in the page column, the ids that ShowField sends
 * out when a row is activated.
 */
#include "shell/CCompareDlg.h"

#include "document/CCnfDoc.h"
#include "resources/Strings.h"
#include "rules/ConfigDiff.h"
#include "rules/PageNames.h"
#include "shell/DialogSize.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order is shared by the column heads and by the text lists built in Refresh; kColumnCount
// must stay last to be their number.
enum EColumn { kPage, kRow, kField, kThis, kOther, kColumnCount };
// The item and control roles are set on the page cell alone, and only where the difference has a
// named field.
constexpr int kItemRole = Qt::UserRole;
constexpr int kControlRole = Qt::UserRole + 1;
constexpr int kOrderRole = Qt::UserRole + 2;

// Page and row sort in the order the tree and the pages show them, the
// texts as texts.
class CDiffItem : public QTableWidgetItem {
public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem &other) const override {
    const QVariant mine = data(kOrderRole);
    const QVariant theirs = other.data(kOrderRole);
    // Compared as numbers, so 2 comes before 10. Cells of one column either all have an order
    // number or all lack it.
    if (mine.isValid() && theirs.isValid())
      return mine.toInt() < theirs.toInt();
    return text().localeAwareCompare(other.text()) < 0;
  }
};

// Zero has a text of its own; string 40135 holds the singular, which takes no number, and the
// plural.
QString CountText(int count) {
  if (count == 0)
    return Str(40134);
  return count == 1 ? StrPart(40135, 0) : StrPart(40135, 1).arg(count);
}

} // namespace

CCompareDlg::CCompareDlg(const CCnfDoc &doc, const ConfigWords &other, const QString &otherTitle,
                         const STerminalView *terminal, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_other(std::make_unique<CCnfDoc>()) {
  setObjectName(QStringLiteral("CompareDialog"));
  setWindowTitle(Str(40132).arg(otherTitle));
  // The words go into a document of the dialog's own, because the comparison takes two documents
  // and the dialog may outlive the caller's array.
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    m_other->SetValue(a, other[size_t(a)]);
  if (terminal)
    m_terminal = std::make_unique<STerminalView>(*terminal);

  m_countLabel = new QLabel(this);
  m_countLabel->setObjectName(QStringLiteral("Count"));
  m_table = new QTableWidget(0, kColumnCount, this);
  m_table->setObjectName(QStringLiteral("Differences"));
  QStringList heads = StrList(40133);
  // The string list supplies the heads before the last column, which is named after the other
  // configuration.
  heads << otherTitle;
  m_table->setHorizontalHeaderLabels(heads);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setAlternatingRowColors(true);
  m_table->setWordWrap(false);
  connect(m_table, &QTableWidget::activated, this,
          [this](const QModelIndex &index) { Activate(index.row()); });

  auto *hint = new QLabel(Str(40139), this);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Enter belongs to the list: it shows the chosen field.
  for (QPushButton *button : buttons->findChildren<QPushButton *>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_countLabel);
  layout->addWidget(m_table, 1);
  layout->addWidget(hint);
  layout->addWidget(buttons);
  SetFormSize(this, 330, 200);
  // The table is filled first, then sorted by page, and measured last, because FitHeading needs
  // the column widths that the filling sets.
  Refresh();
  m_table->sortByColumn(kPage, Qt::AscendingOrder);
  m_table->setFocus();
  FitHeading();
}

void CCompareDlg::FitHeading() {
  // Every column head and the title whole at the size it opens with, within
  // the screen; the last column stretches beyond its head.
  const QHeaderView *header = m_table->horizontalHeader();
  int columns = 0;
  for (int c = 0; c < kColumnCount; ++c)
    columns += std::max(header->sectionSize(c), header->sectionSizeHint(c));
  const int table = columns + m_table->frameWidth() * 2 +
                    m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const QMargins margins = layout()->contentsMargins();
  QFont titleFont = font();
  titleFont.setBold(true);
  // Beside the title, the title bar's icon and buttons.
  const int title = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 120;
  // The widest need wins, capped at nine tenths of the screen: on one 1000 pixels wide, 900. The
  // minimum width is applied again in the resize and overrides that cap.
  int width = std::max({minimumWidth(), table + margins.left() + margins.right(), title});
  if (const QScreen *shown = screen())
    width = std::min(width, shown->availableGeometry().width() * 9 / 10);
  resize(std::max(width, minimumWidth()), std::max(sizeHint().height(), minimumHeight()));
}

// Defined here because the unique_ptr members can delete their objects only where those types are
// complete.
CCompareDlg::~CCompareDlg() = default;

void CCompareDlg::Refresh() {
  const std::vector<SDifference> differences =
      DiffConfigurations(m_doc, *m_other, m_terminal.get());
  QList<QStringList> rows;
  for (const SDifference &d : differences) {
    // A difference without a named field still gets a row, with a general text for the page, its
    // address for the row and an empty field name.
    const SShownNames names = d.field ? ShownNames(*d.field) : SShownNames{};
    rows << QStringList{d.field ? names.page : Str(40136),
                        d.field ? names.row : Str(40137).arg(d.address), names.field, d.thisText,
                        d.otherText};
  }
  m_count = int(rows.size());
  m_countLabel->setText(CountText(m_count));
  // Unchanged, the list keeps its order, selection and scroll position.
  if (m_filled && rows == m_shown)
    return;
  // Tells the first filling apart: with no differences the rows would equal the still empty
  // m_shown, and the columns would not be sized.
  m_filled = true;
  m_shown = rows;
  const int sortColumn = m_table->horizontalHeader()->sortIndicatorSection();
  const Qt::SortOrder sortOrder = m_table->horizontalHeader()->sortIndicatorOrder();
  // Sorting is off while the cells go in; otherwise a row could move as soon as its sort cell is
  // set, and the rest of its cells would land in another row.
  m_table->setSortingEnabled(false);
  m_table->clearContents();
  m_table->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < kColumnCount; ++c) {
      auto *item = new CDiffItem(rows[r][c]);
      // The position in the comparison's result serves as the order number, so sorting by page or
      // row brings back that order.
      if (c == kPage || c == kRow)
        item->setData(kOrderRole, r);
      m_table->setItem(r, c, item);
    }
    if (const SNamedField *field = differences[size_t(r)].field) {
      m_table->item(r, kPage)->setData(kItemRole, field->item);
      m_table->item(r, kPage)->setData(kControlRole, field->controlId);
    }
  }
  m_table->setSortingEnabled(true);
  m_table->sortByColumn(sortColumn, sortOrder);
  m_table->resizeColumnsToContents();
  // Nothing is chosen until the user chooses; the arrow keys start at the top.
  m_table->clearSelection();
}

// The row is the one shown now, which after sorting no longer matches the order of the
// differences, so the ids are read from the cell itself.
void CCompareDlg::Activate(int row) {
  const QTableWidgetItem *item = m_table->item(row, kPage);
  if (item && item->data(kItemRole).isValid())
    emit ShowField(item->data(kItemRole).toInt(), item->data(kControlRole).toInt());
}

bool CCompareDlg::event(QEvent *event) {
  // Back from the main window, perhaps after an edit there.
  if (event->type() == QEvent::WindowActivate)
    Refresh();
  return QDialog::event(event);
}
