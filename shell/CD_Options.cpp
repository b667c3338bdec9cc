/*
 * Edits two retry numbers and two write-safety switches. OK goes through accept, which has Take
 * check each number with ParseValue and stores the pair only when both are valid. The switches are
 * read straight from their check boxes, so their getters show the current state even before OK.
 * The folder button works at once, whether the dialog is later accepted or cancelled.
 */
#include "shell/CD_Options.h"

#include "link/Backups.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"
#include "shell/DialogSize.h"
#include "shell/ShellPrompts.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The validator only keeps the input to at most five digits. Empty text, 0 and 99999 still pass
// it, so the range is checked later in ParseValue.
QLineEdit *NumberEdit(const QString &id, int value, QWidget *parent) {
  auto *edit = new QLineEdit(QString::number(value), parent);
  edit->setObjectName(id);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
  edit->setAlignment(Qt::AlignRight);
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  return edit;
}

// One opener shared by all instances of the dialog, created on first use; while it is empty,
// OpenBackupsFolder uses the desktop's service.
CD_Options::FOpenFolder &FolderOpener() {
  static CD_Options::FOpenFolder opener;
  return opener;
}

} // namespace

CD_Options::CD_Options(int retryCount, int retryPause, QWidget *parent) : QDialog(parent) {
  setWindowTitle(Str(40070));
  m_countEdit = NumberEdit(QStringLiteral("1019"), retryCount, this);
  m_pauseEdit = NumberEdit(QStringLiteral("1020"), retryPause, this);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CD_Options::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  m_backup = new QCheckBox(Str(IDS_OPTION_BACKUP), this);
  m_backup->setObjectName(QStringLiteral("BackupBeforeWrite"));
  m_verify = new QCheckBox(Str(IDS_OPTION_VERIFY), this);
  m_verify->setObjectName(QStringLiteral("VerifyWrite"));
  auto *openFolder = new QPushButton(Str(IDS_OPEN_BACKUPS_FOLDER), this);
  openFolder->setObjectName(QStringLiteral("OpenBackupsFolder"));
  // Keeps Enter for the dialog's default button, even while this one has the focus.
  openFolder->setAutoDefault(false);
  // Room for the whole text in every language, with the style's margins.
  openFolder->setMinimumWidth(openFolder->fontMetrics().horizontalAdvance(openFolder->text()) + 24);
  connect(openFolder, &QPushButton::clicked, this, &CD_Options::OpenBackupsFolder);

  auto *form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignLeft);
  form->addRow(Str(40071), m_countEdit);
  form->addRow(Str(40072), m_pauseEdit);
  auto *folderRow = new QHBoxLayout;
  folderRow->addStretch(1);
  folderRow->addWidget(openFolder);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(6);
  layout->addWidget(m_backup);
  layout->addWidget(m_verify);
  layout->addLayout(folderRow);
  layout->addStretch(1);
  layout->addWidget(buttons);
  // Both switches start on and stay so unless the caller sets them; the check boxes must exist by
  // now.
  SetWriteSafety(true, true);
  SetFormSize(this, 178, 118);
}

void CD_Options::SetWriteSafety(bool backupBeforeWrite, bool verifyWrite) {
  m_backup->setChecked(backupBeforeWrite);
  m_verify->setChecked(verifyWrite);
}

bool CD_Options::BackupBeforeWrite() const { return m_backup->isChecked(); }

bool CD_Options::VerifyWrite() const { return m_verify->isChecked(); }

void CD_Options::SetFolderOpener(FOpenFolder opener) { FolderOpener() = std::move(opener); }

void CD_Options::OpenBackupsFolder() {
  // The folder exists before the first write, so the user sees where backups go.
  const QString folder = BackupFolder();
  // Succeeds as well when the folder is already there, so no test comes first.
  QDir().mkpath(folder);
  const bool shown = FolderOpener() ? FolderOpener()(folder)
                                    : QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  if (!shown)
    ShowMessage(this, QMessageBox::Warning,
                Str(IDS_BACKUPS_FOLDER_NOT_SHOWN).arg(QDir::toNativeSeparators(folder)));
}

// Spaces around the number are ignored: " 25 " gives 25, while "", "0", "12a" and "70000" give 0.
// Zero can stand for "no value" because it lies outside the range.
int CD_Options::ParseValue(const QString &text) {
  bool ok = false;
  const uint value = text.trimmed().toUInt(&ok);
  return ok && value >= 1 && value <= 65535 ? int(value) : 0;
}

// On failure the value is set to 0, and the text is left selected so that typing replaces it.
bool CD_Options::Take(QLineEdit *edit, int &value) {
  value = ParseValue(edit->text());
  if (value != 0)
    return true;
  ShowMessage(this, QMessageBox::Warning, Str(40142));
  edit->setFocus();
  edit->selectAll();
  return false;
}

void CD_Options::accept() {
  int count = 0, pause = 0;
  // The first bad field ends the check, so the user sees one message at a time, for the field that
  // now has the focus.
  if (!Take(m_countEdit, count) || !Take(m_pauseEdit, pause))
    return;
  // Reached only with two good values: a count of 5 with a pause of 0 leaves both members as they
  // were.
  m_retryCount = count;
  m_retryPause = pause;
  QDialog::accept();
}
