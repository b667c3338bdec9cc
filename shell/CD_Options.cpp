#include "shell/CD_Options.h"

#include "resources/Strings.h"
#include "shell/DialogSize.h"
#include "shell/ShellPrompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit *NumberEdit(const QString &id, int value, QWidget *parent) {
  auto *edit = new QLineEdit(QString::number(value), parent);
  edit->setObjectName(id);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
  edit->setAlignment(Qt::AlignRight);
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  return edit;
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

  auto *form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignLeft);
  form->addRow(Str(40071), m_countEdit);
  form->addRow(Str(40072), m_pauseEdit);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addWidget(buttons);
  SetFormSize(this, 178, 74);
}

int CD_Options::ParseValue(const QString &text) {
  bool ok = false;
  const uint value = text.trimmed().toUInt(&ok);
  return ok && value >= 1 && value <= 65535 ? int(value) : 0;
}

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
  if (!Take(m_countEdit, count) || !Take(m_pauseEdit, pause))
    return;
  m_retryCount = count;
  m_retryPause = pause;
  QDialog::accept();
}
