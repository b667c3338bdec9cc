/*
 * Asks a yes-or-no question and hands back two separate results: the dialog's result code, set by
 * accept or reject, and the check box state, read through DontAsk. The caller supplies the text
 * and the box's first state, and has to read DontAsk itself once the dialog ends, as nothing is
 * saved here.
 */
#include "shell/CAutoLoadDlg.h"

#include "resources/Strings.h"
#include "shell/DialogSize.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CAutoLoadDlg::CAutoLoadDlg(const QString &text, bool dontAsk, QWidget *parent)
    : QDialog(parent), m_dontAsk(dontAsk) {
  setWindowTitle(Str(40080));

  auto *icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("1042"));
  // Size and picture both come from the style, so the icon matches the platform's message boxes.
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()
                      ->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this)
                      .pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);

  auto *message = new QLabel(text, this);
  message->setObjectName(QStringLiteral("1061"));
  message->setWordWrap(true);

  m_dontAskBox = new QCheckBox(Str(40081), this);
  m_dontAskBox->setObjectName(QStringLiteral("1018"));
  // Set before toggled is connected; m_dontAsk already holds the same value from the initialiser
  // list.
  m_dontAskBox->setChecked(dontAsk);
  // Taken at every click, so No keeps the choice as well as Yes.
  connect(m_dontAskBox, &QCheckBox::toggled, this, [this](bool on) { m_dontAsk = on; });

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
  buttons->button(QDialogButtonBox::Yes)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::No)->setObjectName(QStringLiteral("2"));
  buttons->button(QDialogButtonBox::Yes)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // Escape and the window's close button also end in reject, so they count as No.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *top = new QHBoxLayout;
  top->addWidget(icon);
  top->addSpacing(8);
  // The stretch gives the message all spare width, so it wraps as late as possible.
  top->addWidget(message, 1);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addStretch(1);
  layout->addWidget(m_dontAskBox);
  layout->addWidget(buttons);

  SetFormSize(this, 186, 68);
}
