/*
 * Builds the About box entirely in its constructor: a grid with the icon beside the name and
 * version, then a line and the OK button. The version shown is kFileVersion after ShortVersion has
 * shortened it. OK is wired to accept, which closes the dialog.
 */
#include "shell/CAboutDlg.h"

#include "resources/Strings.h"
#include "shell/DialogSize.h"
#include "shell/ShellImages.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString CAboutDlg::ShortVersion(const QString &fileVersion) {
  QString version = fileVersion;
  version.remove(QLatin1Char(' '));
  version.replace(QLatin1Char(','), QLatin1Char('.'));
  const int last = version.lastIndexOf(QLatin1Char('.'));
  // Text without a point or comma has no part to drop and comes back whole, so "7" stays "7".
  return last >= 0 ? version.left(last) : version;
}

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(Str(40000));

  auto *icon = new QLabel(this);
  icon->setPixmap(ProgramPixmap(48));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  // The tags make the label show rich text, so the name is escaped to keep a '&' or '<' in it from
  // being read as markup.
  auto *name = new QLabel(QStringLiteral("<b>%1</b>").arg(Str(40000).toHtmlEscaped()), this);
  auto *versionLabel = new QLabel(Str(40090), this);
  auto *version = new QLabel(ShortVersion(QLatin1StringView(kFileVersion)), this);
  version->setObjectName(QStringLiteral("1021"));
  version->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  // The icon spans rows 0 to 4, beside all the text rows, so its height does not stretch the
  // name's row alone.
  grid->addWidget(icon, 0, 0, 5, 1);
  grid->setColumnMinimumWidth(1, 8);
  grid->addWidget(name, 0, 2, 1, 2);
  grid->addWidget(versionLabel, 1, 2);
  grid->addWidget(version, 1, 3);
  for (int i = 0; i < 3; ++i) {
    auto *field = new QLabel(this);
    // Gives the names 1022 to 1024, in grid rows 2 to 4.
    field->setObjectName(QString::number(1022 + i));
    grid->addWidget(field, 2 + i, 2, 1, 2);
  }
  // Spare width goes to the version's column, which keeps the caption close to its value.
  grid->setColumnStretch(3, 1);

  auto *line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addWidget(line);
  layout->addWidget(buttons);
  SetFormSize(this, 190, 62);
}
