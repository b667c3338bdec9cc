/*
 * Lists the languages of the scanned table, preselects the stored one and writes the choice to the
 * settings on OK. The dialog notes whether the choice differs from the stored name.
 * RunLanguageDialog runs it, copies the warning flag back to its caller and shows a message after
 * a change. Cancel leaves both the setting and the flag as they were.
 */
#include "app/CLangDialog.h"

#include "app/CRLang.h"
#include "document/CSettings.h"
#include "prompts/Prompts.h"
#include "resources/Strings.h"
#include "shell/DialogSize.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CLangDialog::CLangDialog(const CRLang &languages, bool warning, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("227"));
  setWindowTitle(Str(40100));

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("1457"));
  auto *label = new QLabel(Str(40101), this);
  label->setBuddy(m_list);

  m_warning = new QCheckBox(Str(40102), this);
  m_warning->setObjectName(QStringLiteral("1018"));
  m_warning->setChecked(warning);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A double click on a language chooses it, as OK would.
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(m_list, 1);
  layout->addWidget(m_warning);
  layout->addWidget(buttons);
  SetFormSize(this, 186, 140);

  // Never chosen means the language start-up uses, English: that entry is
  // preselected, and choosing it again is no change that needs a restart.
  m_stored = CSettings::Text(ESetting::Language);
  int selected = 0;
  for (const CRLang::SEntry &entry : languages.Table()) {
    // count() is read before the item is added, so it is the row this entry will get: a match on
    // the third entry gives 2. Of several entries with the same name the last wins; without a
    // match row 0 is selected.
    if (entry.language == m_stored)
      selected = m_list->count();
    m_list->addItem(entry.language);
  }
  if (m_list->count() > 0)
    m_list->setCurrentRow(selected);
  m_list->setFocus();
}

bool CLangDialog::Warning() const { return m_warning->isChecked(); }

void CLangDialog::accept() {
  // An empty list has no current item: nothing is stored and Changed() stays false, yet the dialog
  // still closes with OK and the warning choice counts.
  if (QListWidgetItem *item = m_list->currentItem(); item && m_list->count() > 0) {
    const QString chosen = item->text();
    m_changed = chosen != m_stored;
    CSettings::SetText(ESetting::Language, chosen);
  }
  QDialog::accept();
}

void RunLanguageDialog(QWidget *parent, const CRLang &languages, bool &warning) {
  CLangDialog dialog(languages, warning, parent);
  if (ExecDialog(dialog) != QDialog::Accepted)
    return;
  warning = dialog.Warning();
  if (dialog.Changed())
    ShowMessage(parent, QMessageBox::Information, Str(40103));
}
