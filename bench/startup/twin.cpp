// The editor's main window rebuilt from plain Qt Widgets, without any of the
// editor's own code: the same menus and shortcuts, a toolbar of eight 32-pixel
// icons, a tree of 23 items with icons, the banner, a docked panel of twenty
// labels and a status bar, at the size the editor opens with, and the one
// dialog of a start built and declined. What the editor costs beyond it is
// its own; what this costs beyond the bare window is the price of the window.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The shapes scale with the size: at 32 pixels a 28-pixel rounded square with a 16-pixel circle in
// its middle. The 2-pixel margin leaves room for the outline and its smoothed edge.
QIcon Drawn(int size, QColor color) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(color);
  p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 3, 3);
  p.drawEllipse(QRectF(size / 4.0, size / 4.0, size / 2.0, size / 2.0));
  return QIcon(pixmap);
}

// The dialog is built and destroyed without being shown, so it costs construction only. The
// widgets made without a parent get the dialog as parent through the layout and go with it.
void DeclinedDialog() {
  QDialog dialog;
  auto *form = new QFormLayout(&dialog);
  auto *about = new QLabel(QStringLiteral("A password keeps others from changing the terminal's "
                                          "configuration. Nobody can tell it again once it is "
                                          "forgotten."));
  about->setWordWrap(true);
  form->addRow(about);
  for (const char *label : {"&Password:", "&Retype password:"}) {
    auto *edit = new QLineEdit;
    edit->setEchoMode(QLineEdit::Password);
    form->addRow(QString::fromLatin1(label), edit);
  }
  form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  DeclinedDialog();

  QMainWindow window;
  // 15 + 7 + 1 = 23 commands.
  const std::pair<const char *, int> menus[] = {{"&Configuration", 15}, {"&View", 7}, {"&Help", 1}};
  QList<QAction *> actions;
  for (const auto &[title, count] : menus) {
    QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    for (int i = 0; i < count; ++i) {
      // `actions.size()` numbers the commands across all three menus, as it grows with each
      // append.
      QAction *action = menu->addAction(QStringLiteral("Command %1").arg(actions.size()));
      action->setStatusTip(QStringLiteral("What command %1 does").arg(actions.size()));
      // With 23 commands the shortcuts run from Ctrl+A to Ctrl+W without a repeat; beyond 26 the
      // letters would start again and become ambiguous.
      action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + actions.size() % 26)));
      actions.append(action);
    }
  }
  QToolBar *toolBar = window.addToolBar(QStringLiteral("Toolbar"));
  toolBar->setIconSize(QSize(32, 32));
  // The toolbar shares the first eight actions of the first menu, which must therefore hold at
  // least eight. A separator follows each second button.
  for (int i = 0; i < 8; ++i) {
    actions[i]->setIcon(Drawn(32, QColor::fromHsv(i * 40, 160, 200)));
    toolBar->addAction(actions[i]);
    if (i % 2)
      toolBar->addSeparator();
  }

  auto *outer = new QSplitter(Qt::Horizontal);
  auto *tree = new QTreeWidget;
  tree->setHeaderHidden(true);
  tree->setIconSize(QSize(16, 16));
  auto *root = new QTreeWidgetItem(tree, {QStringLiteral("Configuration")});
  QTreeWidgetItem *parent = root;
  for (int i = 0; i < 22; ++i) {
    auto *item = new QTreeWidgetItem(parent, {QStringLiteral("Page %1").arg(i + 1)});
    item->setIcon(0, Drawn(16, QColor::fromHsv(i * 16, 160, 200)));
    // The parent changes after the item is made, so it applies from the next one on: pages 1 to 12
    // hang under the root, 13 to 19 under page 12, and 20 to 22 under the root again.
    if (i == 11)
      parent = item;
    else if (i == 18)
      parent = root;
  }
  tree->expandAll();
  auto *inner = new QSplitter(Qt::Vertical);
  auto *banner = new QLabel(QStringLiteral("Valdrane Tcx4611"));
  banner->setAutoFillBackground(true);
  banner->setBackgroundRole(QPalette::Highlight);
  banner->setForegroundRole(QPalette::HighlightedText);
  QFont bannerFont(QStringLiteral("Arial"));
  bannerFont.setPointSize(14);
  banner->setFont(bannerFont);
  auto *area = new QFrame;
  area->setFrameShape(QFrame::StyledPanel);
  area->setFrameShadow(QFrame::Sunken);
  inner->addWidget(banner);
  inner->addWidget(area);
  outer->addWidget(tree);
  outer->addWidget(inner);
  // The splitter treats these as proportions when they do not add up to its real width.
  outer->setSizes({226, 560});
  window.setCentralWidget(outer);

  auto *panel = new QWidget;
  panel->setMinimumHeight(70);
  for (int i = 0; i < 20; ++i) {
    auto *label = new QLabel(i % 2 ? QString() : QStringLiteral("Field %1").arg(i), panel);
    // Five columns of four rows, filled downwards. Label 19 sits at x = 80 + 4 * 126 = 584 and y =
    // 4 + 3 * 16 = 52, so the rows end at 67, within the minimum height of 70.
    label->setGeometry(80 + (i / 4) * 126, 4 + (i % 4) * 16, 122, 15);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(QStringLiteral("What field %1 shows").arg(i));
  }
  auto *dock = new QDockWidget(QStringLiteral("Status panel"));
  // An empty widget as title bar hides the dock's own, and without features the panel can be
  // neither moved, floated nor closed.
  dock->setTitleBarWidget(new QWidget(dock));
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setWidget(panel);
  window.addDockWidget(Qt::BottomDockWidgetArea, dock);
  window.statusBar()->addWidget(new QLabel(QStringLiteral("Ready")), 1);

  window.resize(784, 650);
  window.show();
  // The nested timer quits one pass of the event loop later, so work queued by showing the window
  // gets its turn first.
  QTimer::singleShot(0, &app, [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); });
  return app.exec();
}
