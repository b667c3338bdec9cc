#pragma once

#include <QTreeWidget>

class CCnfDoc;

// The navigation tree: one item per page, grouped under "Configuration" and
// "AUX". Each item carries its page's number as Qt::UserRole data; the group
// items carry 255 and show the empty page.
class CLeftView : public QTreeWidget {
  Q_OBJECT
public:
  static constexpr int kGroupItem = 255;
  static constexpr int kItemHeight = 20;

  explicit CLeftView(CCnfDoc &doc, QWidget *parent = nullptr);

  // Rebuilds every item (start, New, Open); nothing is selected afterwards and
  // no selection change is announced, so the page area keeps its page.
  void Build();

  // The item whose data is `item`, or the group item of that text id.
  QTreeWidgetItem *FindItem(int item) const;
  QTreeWidgetItem *FindText(const QString &text) const;

  // The size at which every item shows whole, the width with room for a
  // vertical scroll bar: the tree's width until the user drags it.
  QSize WholeSize() const;

signals:
  // The chosen item's data, on every change of the current item.
  void ItemChosen(int item);

protected:
  void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
  // The widest item with its indentation: the width of the one column.
  int ColumnWidth() const;

  CCnfDoc *m_doc;
};
