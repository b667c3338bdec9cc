// The main window's comparisons: the document against a configuration file or
// against the terminal's configuration.

#include "shell/CMainFrame.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/Transfer.h"
#include "linkui/TerminalCommands.h"
#include "pages/CCommonView.h"
#include "resources/Strings.h"
#include "rules/ConfigDiff.h"
#include "shell/CCompareDlg.h"
#include "shell/CLeftView.h"
#include "shell/PlaceAside.h"
#include "shell/ShellPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>

CCompareDlg *CMainFrame::CompareDialog() const { return m_compare; }

// One comparison is open at a time. Closing the earlier dialog also deletes it, because
// WA_DeleteOnClose was set on it here. With the dialog as receiver, Qt drops the ImageReplaced
// connection when the dialog is deleted.
void CMainFrame::OpenComparison(CCompareDlg *dialog) {
  if (m_compare)
    m_compare->close();
  m_compare = dialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &CCompareDlg::ShowField, this, &CMainFrame::ShowField);
  connect(&m_doc, &CCnfDoc::ImageReplaced, dialog, &CCompareDlg::Refresh);
  // Shown without blocking, so the user can go on editing the document beside the list.
  dialog->show();
}

void CMainFrame::OnCompareWithFile() {
  QFileDialog dialog(this, Str(40025));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(StrPart(128, 3));
  dialog.setDirectory(FileDialogFolder());
  const QString path = ChooseFile(dialog);
  if (path.isEmpty())
    return;
  ConfigWords words{};
  QString detail;
  const EFileResult result = CConfigFile::Read(path, words, &detail);
  // On failure OpenComparison is not reached, so a comparison already open stays.
  if (result != EFileResult::Ok) {
    ShowMessage(this, QMessageBox::Critical, CConfigFile::MessageText(result, path, detail));
    return;
  }
  OpenComparison(new CCompareDlg(m_doc, words, QFileInfo(path).fileName(), nullptr, this));
}

void CMainFrame::OnCompareWithTerminal() {
  CTR46Comm2 *comm = Comm();
  if (!comm)
    return;
  // The terminal is read into a copy, so the document stays as it is; words
  // outside the transferred range keep the document's values.
  CCnfDoc terminal;
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    terminal.SetEntry(a, m_doc.Entry(a));
  terminal.SetPort(m_doc.Port());
  terminal.SetBaudRate(m_doc.BaudRate());
  terminal.SetRetryCount(m_doc.RetryCount());
  terminal.SetRetryPause(m_doc.RetryPause());
  if (!ReadConfiguration(this, terminal, *comm))
    return;
  const STerminalView view{.first = kTransferFirst, .last = kTransferLast, .asSent = WordToSend};
  OpenComparison(new CCompareDlg(m_doc, CConfigFile::Words(terminal), Str(40138).arg(m_doc.Port()),
                                 &view, this));
}

void CMainFrame::ShowField(int item, int controlId) {
  // The item is selected first, since that brings up the page whose form is searched below.
  if (QTreeWidgetItem *treeItem = m_tree->FindItem(item))
    m_tree->setCurrentItem(treeItem);
  if (!m_page)
    return;
  const QString name = QString::number(controlId);
  QWidget *target = nullptr;
  // Several widgets can share the id as their name. The first match is taken, then replaced by a
  // later one that accepts Tab: for a label and an edit field with one id, the field wins in
  // either order.
  for (QWidget *w : m_page->Form()->findChildren<QWidget *>(name))
    if (!target || (w->focusPolicy() & Qt::TabFocus))
      target = w;
  activateWindow();
  raise();
  if (!target)
    return;
  target->setFocus(Qt::OtherFocusReason);
  // Scroll before measuring: mapToGlobal below must give the place where the field ends up.
  m_page->ensureWidgetVisible(target);
  // The list stays open beside the field, never over it.
  if (m_compare && m_compare->isVisible() && m_compare->screen()) {
    const QRect field(target->mapToGlobal(QPoint(0, 0)), target->size());
    // Uses frameGeometry because move() places the frame, title bar included.
    m_compare->move(
        PlaceAside(m_compare->frameGeometry(), field, m_compare->screen()->availableGeometry()));
  }
}
