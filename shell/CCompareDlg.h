#pragma once

#include "document/CConfigFile.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

class CCnfDoc;
class QLabel;
class QTableWidget;
struct STerminalView;

// The differences between the document and another configuration, a file or
// a terminal's, in page terms. It stays open beside the main window: showing
// a difference takes the main window to that field, and the list follows the
// document's edits whenever the dialog is activated again.
class CCompareDlg : public QDialog {
  Q_OBJECT
public:
  // `other` is the other side's image; `terminal` tells how a terminal's
  // words read (nullptr for a file).
  CCompareDlg(const CCnfDoc &doc, const ConfigWords &other, const QString &otherTitle,
              const STerminalView *terminal, QWidget *parent = nullptr);
  ~CCompareDlg() override;

  void Refresh();
  int Count() const { return m_count; }
  QTableWidget *Table() const { return m_table; }
  QLabel *CountLabel() const { return m_countLabel; }

signals:
  // A field's difference was chosen: its page (tree item) and its control.
  void ShowField(int item, int controlId);

protected:
  bool event(QEvent *event) override;

private:
  void Activate(int row);
  void FitHeading();

  const CCnfDoc &m_doc;
  std::unique_ptr<CCnfDoc> m_other;
  std::unique_ptr<STerminalView> m_terminal;
  QTableWidget *m_table = nullptr;
  QLabel *m_countLabel = nullptr;
  int m_count = 0;
  QList<QStringList> m_shown; // the rows as last filled, unsorted
  bool m_filled = false;
};
