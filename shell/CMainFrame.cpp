/*
 * Joins the document, the page tree, the status panel and the terminal link in one window and
 * handles the menu commands. Choosing a tree item replaces the single page shown, and a replaced
 * document image makes that page reload. Edits reach the undo history through the document, while
 * open, save, new and read tell the history where a step begins or ends. Terminal commands take
 * their link from Comm and report to the status bar or panel. UpdateCommands derives check marks
 * and enabled states from the current state, so handlers that change it call it afterwards.
 */
#include "shell/CMainFrame.h"

#include "document/AtomicWrite.h"
#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "document/CSettings.h"
#include "link/Backups.h"
#include "link/CSerialComm.h"
#include "link/LinkStringIds.h"
#include "link/NetPort.h"
#include "link/Ports.h"
#include "link/TraceStringIds.h"
#include "link/Transfer.h"
#include "linkui/CWidgetLinkUi.h"
#include "linkui/TerminalCommands.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"
#include "shell/CAboutDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CD_Options.h"
#include "shell/CEditHistory.h"
#include "shell/CFlatSplitter.h"
#include "shell/CLeftView.h"
#include "shell/CStatusPanel.h"
#include "shell/CTitleView.h"
#include "shell/EditStringIds.h"
#include "shell/ReportCommands.h"
#include "shell/ShellHintStringIds.h"
#include "shell/ShellImages.h"
#include "shell/ShellPrompts.h"
#include "shell/ShellStringIds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Command ids of the menus and the toolbar.
enum ECommand : int {
  // An id is the key in m_actions and the action's object name, and without a separate prompt id
  // also the number of the prompt string. Renumbering one changes all of these.
  ID_PASSWORD = 32830,
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_SAVE = 57603,
  ID_FILE_SAVE_AS = 57604,
  ID_FILE_PRINT = 57607,
  ID_EXPORT_REPORT = 32961,
  ID_COMMUNICATION = 32778,
  ID_ASK_AT_STARTUP = 32791,
  ID_STATUS = 32771,
  ID_READ = 32772,
  ID_WRITE = 32774,
  ID_SET_TIME = 32780,
  ID_APP_EXIT = 57665,
  ID_VIEW_TOOLBAR = 59392,
  ID_VIEW_STATUS_BAR = 59393,
  ID_VIEW_STATUS_PANEL = 32789,
  ID_RESET_PAGE = 32777,
  ID_OPTIONS = 32831,
  ID_LANGUAGE = 32792,
  ID_APP_ABOUT = 57664,
  ID_COMPARE_FILE = 32850,
  ID_COMPARE_TERMINAL = 32851,
  ID_SAVE_TRACE = 32852,
};

// Keys of values stored outside the ESetting list. A changed key leaves what users have already
// saved unread.
const QString kBarsState = QStringLiteral("Bars/State");
const QString kLastFolder = QStringLiteral("Recent File List/Folder");
const QString kBarsStatusBar = QStringLiteral("Bars/StatusBar");

} // namespace

// The order of the steps matters: the menus fill m_actions, which the toolbar and UpdateCommands
// read, and the bars must exist under their object names before RestoreBars can place them.
CMainFrame::CMainFrame(CCnfDoc &doc, QWidget *parent) : QMainWindow(parent), m_doc(doc) {
  setObjectName(QStringLiteral("MainFrame"));
  setWindowIcon(ProgramIcon());

  m_serial = std::make_unique<CSerialComm>();
  SetAppComm(m_serial.get());
  // A transfer's failure message offers the trace at once.
  CWidgetLinkUi::SetTraceSaver([this] { OnSaveTrace(); });
  // The window starts with its own link; SetComm can put another in its place.
  m_comm = m_serial.get();

  // The history takes the document's present image as its starting point, so words set before this
  // line cannot be undone.
  m_history = new CEditHistory(m_doc, CSettings::Int(ESetting::UndoLimit), this);
  connect(m_history, &CEditHistory::ShowChange, this, [this](int item, int controlId) {
    // Item -1 means that the undo or redo changed only words no page shows, and the current page
    // stays.
    if (item >= 0)
      ShowField(item, controlId);
  });
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();

  m_statusPanel = new CStatusPanel;
  m_statusDock = new QDockWidget(Str(207), this);
  // Qt saves and restores a dock by its object name, so a new name would lose its saved state.
  m_statusDock->setObjectName(QStringLiteral("171"));
  // An empty widget in place of the title bar removes the bar.
  m_statusDock->setTitleBarWidget(new QWidget(m_statusDock));
  m_statusDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  m_statusDock->setAllowedAreas(Qt::BottomDockWidgetArea);
  m_statusDock->setWidget(m_statusPanel);
  addDockWidget(Qt::BottomDockWidgetArea, m_statusDock);
  m_statusPanel->ClearFields();

  CreatePanes();
  RestoreBars();
  setWindowTitle(Str(40000));

  connect(&m_doc, &CCnfDoc::ImageReplaced, this, [this] {
    if (m_page)
      m_page->OnUpdate();
  });
  // The toolbar can also be hidden from the main window's context menu, and the check marks in the
  // View menu must follow.
  connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommands);
  connect(m_statusDock, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommands);
  UpdateCommands();
}

CMainFrame::~CMainFrame() {
  // The bars hide while the window is torn down, after the menus are gone.
  disconnect(m_toolBar, nullptr, this, nullptr);
  disconnect(m_statusDock, nullptr, this, nullptr);
  // The link is destroyed with this window, so the shared pointer to it must go first. A link
  // someone else has registered since is left in place.
  if (AppComm() == m_serial.get())
    SetAppComm(nullptr);
  // The saver holds a pointer to this window and must not outlive it.
  CWidgetLinkUi::SetTraceSaver({});
}

// Puts the new action into m_actions, from which the toolbar takes the same object. A button
// therefore shares the menu item's handler, shortcut and enabled state.
QAction *CMainFrame::AddCommand(QMenu *menu, int commandId, int textId, int promptId) {
  QAction *action = menu->addAction(Str(textId));
  action->setObjectName(QString::number(commandId));
  // A command's string holds its status-bar prompt; commands without a string
  // of their own name a prompt. The toolbar's tip is Qt's default, the menu
  // item's text without "&" and "...", so button and menu say the same.
  action->setStatusTip(promptId != 0 ? Str(promptId) : StrPart(commandId, 0));
  m_actions.insert(commandId, action);
  return action;
}

void CMainFrame::CreateMenus() {
  QMenu *config = menuBar()->addMenu(Str(40010));
  connect(AddCommand(config, ID_PASSWORD, 40011, 40160), &QAction::triggered, this,
          &CMainFrame::PasswordRequested);
  config->addSeparator();
  QAction *newAction = AddCommand(config, ID_FILE_NEW, 40012);
  newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(newAction, &QAction::triggered, this, &CMainFrame::OnNew);
  QAction *open = AddCommand(config, ID_FILE_OPEN, 40013);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, this, &CMainFrame::OnOpen);
  QAction *save = AddCommand(config, ID_FILE_SAVE, 40014);
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save, &QAction::triggered, this, &CMainFrame::OnSave);
  connect(AddCommand(config, ID_FILE_SAVE_AS, 40015, 40161), &QAction::triggered, this,
          &CMainFrame::OnSaveAs);
  config->addSeparator();
  QAction *print = AddCommand(config, ID_FILE_PRINT, 40026, 40028);
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &CMainFrame::OnPrint);
  connect(AddCommand(config, ID_EXPORT_REPORT, 40027, 40029), &QAction::triggered, this,
          &CMainFrame::OnExportReport);
  config->addSeparator();
  connect(AddCommand(config, ID_COMMUNICATION, 40016, 40162), &QAction::triggered, this,
          &CMainFrame::OnCommunication);
  QAction *ask = AddCommand(config, ID_ASK_AT_STARTUP, 40017, 40163);
  ask->setCheckable(true);
  // Qt flips the check mark before it emits triggered; the handler then sets the mark again from
  // the document, which has the last word.
  connect(ask, &QAction::triggered, this, &CMainFrame::OnAskAtStartup);
  config->addSeparator();
  connect(AddCommand(config, ID_STATUS, 40018), &QAction::triggered, this, &CMainFrame::OnStatus);
  connect(AddCommand(config, ID_READ, 40019), &QAction::triggered, this,
          &CMainFrame::OnReadConfiguration);
  connect(AddCommand(config, ID_WRITE, 40020), &QAction::triggered, this,
          &CMainFrame::OnWriteConfiguration);
  config->addSeparator();
  connect(AddCommand(config, ID_COMPARE_FILE, 40023, 40130), &QAction::triggered, this,
          &CMainFrame::OnCompareWithFile);
  connect(AddCommand(config, ID_COMPARE_TERMINAL, 40024, 40131), &QAction::triggered, this,
          &CMainFrame::OnCompareWithTerminal);
  config->addSeparator();
  connect(AddCommand(config, ID_SET_TIME, 40021), &QAction::triggered, this,
          &CMainFrame::OnSetTime);
  connect(AddCommand(config, ID_SAVE_TRACE, IDS_TRACE_MENU_ITEM, IDS_TRACE_MENU_PROMPT),
          &QAction::triggered, this, &CMainFrame::OnSaveTrace);
  // Enabled once a terminal command has left a trace.
  connect(config, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
  config->addSeparator();
  QAction *exit = AddCommand(config, ID_APP_EXIT, 40022, 40164);
  // The platform's key for Quit; Ctrl+Q where the platform names none.
  const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
  exit->setShortcuts(quit.isEmpty() ? QList<QKeySequence>{Qt::CTRL | Qt::Key_Q} : quit);
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu *edit = CreateEditMenu();

  QMenu *view = menuBar()->addMenu(Str(40030));
  QAction *toolbar = AddCommand(view, ID_VIEW_TOOLBAR, 40031, 40165);
  toolbar->setCheckable(true);
  connect(toolbar, &QAction::triggered, this, [this] {
    // isHidden tells whether the bar itself was hidden, whereas isVisible is also false while the
    // window is not on screen.
    m_toolBar->setVisible(m_toolBar->isHidden());
    UpdateCommands();
  });
  QAction *statusBarAction = AddCommand(view, ID_VIEW_STATUS_BAR, 40032, 40166);
  statusBarAction->setCheckable(true);
  connect(statusBarAction, &QAction::triggered, this, [this] {
    statusBar()->setVisible(statusBar()->isHidden());
    UpdateCommands();
  });
  view->addSeparator();
  QAction *panel = AddCommand(view, ID_VIEW_STATUS_PANEL, 40033, 40167);
  panel->setCheckable(true);
  connect(panel, &QAction::triggered, this, &CMainFrame::OnToggleStatusPanel);
  view->addSeparator();
  connect(AddCommand(view, ID_RESET_PAGE, 40034), &QAction::triggered, this,
          &CMainFrame::OnResetCurrentPage);
  view->addSeparator();
  connect(AddCommand(view, ID_OPTIONS, 40035, 40168), &QAction::triggered, this,
          &CMainFrame::OnOptions);
  connect(AddCommand(view, ID_LANGUAGE, 40036, 40169), &QAction::triggered, this,
          &CMainFrame::LanguageRequested);

  QMenu *help = menuBar()->addMenu(Str(40040));
  connect(AddCommand(help, ID_APP_ABOUT, 40041, 40170), &QAction::triggered, this,
          &CMainFrame::OnAbout);

  // Some states, such as the trace and the startup question, can change without a call to
  // UpdateCommands, so they are read again as a menu opens.
  for (QMenu *menu : {config, edit, view, help})
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);

  // F6 and Shift+F6 move between the tree and the page.
  auto *nextPane = new QAction(this);
  nextPane->setShortcut(QKeySequence(Qt::Key_F6));
  nextPane->setShortcutContext(Qt::WindowShortcut);
  connect(nextPane, &QAction::triggered, this, [this] { FocusOtherPane(); });
  auto *previousPane = new QAction(this);
  previousPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
  connect(previousPane, &QAction::triggered, this, [this] { FocusOtherPane(); });
  // These two actions are in no menu, and a shortcut works only once its action belongs to a
  // widget.
  addAction(nextPane);
  addAction(previousPane);
}

void CMainFrame::CreateToolBar() {
  m_toolBar = addToolBar(Str(206));
  m_toolBar->setObjectName(QStringLiteral("59392"));
  m_toolBar->setIconSize(QSize(32, 32));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // An id of 0 stands for a separator, and the image beside it is ignored.
  const std::pair<int, EToolImage> buttons[] = {
      {ID_FILE_NEW, EToolImage::New},
      {ID_FILE_OPEN, EToolImage::Open},
      {ID_FILE_SAVE, EToolImage::Save},
      {0, EToolImage::New},
      {ID_EDIT_UNDO, EToolImage::Undo},
      {ID_EDIT_REDO, EToolImage::Redo},
      {0, EToolImage::New},
      {ID_STATUS, EToolImage::Status},
      {0, EToolImage::New},
      {ID_READ, EToolImage::Read},
      {ID_WRITE, EToolImage::Write},
      {0, EToolImage::New},
      {ID_SET_TIME, EToolImage::SetTime},
      {0, EToolImage::New},
      {ID_RESET_PAGE, EToolImage::Reset},
  };
  for (const auto &[id, image] : buttons) {
    if (id == 0) {
      m_toolBar->addSeparator();
      continue;
    }
    // The action must already be in m_actions; value would give a null pointer for an unknown id,
    // and the next line uses it.
    QAction *action = m_actions.value(id);
    action->setIcon(ToolIcon(image));
    m_toolBar->addAction(action);
  }
}

void CMainFrame::CreateStatusBar() {
  // A normal widget of the status bar: every prompt covers it for as long as
  // the pointer rests on an item, then "Ready" shows again.
  m_ready = new QLabel(Str(IDS_READY));
  statusBar()->addWidget(m_ready, 1);
}

void CMainFrame::CreatePanes() {

  m_outer = new CFlatSplitterWnd(Qt::Horizontal, this);
  m_outer->setObjectName(QStringLiteral("OuterSplitter"));
  m_tree = new CLeftView(m_doc, m_outer);
  // At least as wide as its longest item in the language in use: a width saved
  // in a shorter language is widened, a wider one the user dragged is kept.
  const int whole = m_tree->WholeSize().width();
  // With a longest item of 220 pixels, a saved width of 180 becomes 220 and one of 300 stays 300.
  const int leftView = CSettings::Has(ESetting::LeftView)
                           ? std::max(CSettings::Int(ESetting::LeftView), whole)
                           : whole;
  m_inner = new CFlatSplitterWndFix(Qt::Vertical, m_outer);
  m_inner->setObjectName(QStringLiteral("InnerSplitter"));
  m_banner = new CTitleView(m_inner);

  auto *area = new QFrame(m_inner);
  area->setObjectName(QStringLiteral("PageArea"));
  area->setFrameShape(QFrame::StyledPanel);
  area->setFrameShadow(QFrame::Sunken);
  m_pageArea = area;
  m_pageLayout = new QVBoxLayout(m_pageArea);
  // SizeForWidestPage allows 4 pixels around a page in each direction, so larger margins here need
  // a larger allowance there.
  m_pageLayout->setContentsMargins(1, 1, 1, 1);

  m_inner->addWidget(m_banner);
  m_inner->addWidget(m_pageArea);
  // Extra height goes to the page area, while the banner keeps its own.
  m_inner->setStretchFactor(1, 1);
  m_outer->addWidget(m_tree);
  m_outer->addWidget(m_inner);
  m_outer->setStretchFactor(1, 1);
  m_outer->setSizes({qMax(leftView, 1), 600});
  // The splitter is not laid out until the window shows, but SizeForWidestPage reads the tree's
  // width before that.
  m_tree->resize(qMax(leftView, 1), m_tree->height());
  setCentralWidget(m_outer);

  connect(m_tree, &CLeftView::ItemChosen, this, &CMainFrame::ShowPage);
  // Nothing is selected in the tree yet, so the first page, the empty one, needs a direct call.
  ShowPage(CLeftView::kGroupItem);
}

// Deletes the old page at once and builds the new one, so what must survive a change of page has
// to be in the document. For the same reason a page must not cause this call from inside its own
// event handlers.
void CMainFrame::ShowPage(int item) {
  if (m_page) {
    m_pageLayout->removeWidget(m_page);
    delete m_page;
    m_page = nullptr;
  }
  m_page = CreatePage(item, m_pageArea);
  m_pageLayout->addWidget(m_page);
  // A child added to a window already on screen stays hidden until it is shown.
  m_page->show();
  m_banner->SetTitleId(m_page->TitleId());
}

// Without saved values the bars keep the layout the constructor gave them.
void CMainFrame::RestoreBars() {
  const QByteArray state = CSettings::Raw(kBarsState).toByteArray();
  if (!state.isEmpty())
    restoreState(state);
  // Qt's saved state covers toolbars and docks but not the status bar, which therefore has a key
  // of its own.
  const QVariant statusShown = CSettings::Raw(kBarsStatusBar);
  if (statusShown.isValid())
    statusBar()->setVisible(statusShown.toBool());
}

// Called from closeEvent once the close is certain, so a cancelled close stores nothing.
void CMainFrame::SaveWindowSettings() {
  const CSettingsBatch batch; // one write of the store, not one per value
  CSettings::SetRaw(kBarsState, saveState());
  CSettings::SetRaw(kBarsStatusBar, !statusBar()->isHidden());
  CSettings::SetInt(ESetting::LeftView, m_tree->width());
  CSettings::SetBytes(ESetting::Placement, saveGeometry());
}

void CMainFrame::RestorePlacement() {
  const QByteArray placement = CSettings::Bytes(ESetting::Placement);
  // Whatever Qt cannot read (another system's record, damage) is ignored.
  if (!placement.isEmpty() && restoreGeometry(placement))
    return;
  // The first start shows the widest page whole where the screen has room.
  QSize size = SizeForWidestPage().expandedTo(QSize(760, 500));
  if (const QScreen *where = screen()) {
    // Room for the window manager's frame around the window.
    const QRect room = where->availableGeometry().adjusted(0, 0, -16, -48);
    // The screen has the last word over the 760 by 500 minimum. An available area of 1920 by 1080
    // leaves 1904 by 1032, so a height of 1100 is cut to 1032.
    size = size.boundedTo(room.size());
    resize(size);
    // rect already has the new size, so resize must come first. A 1000 by 800 window in a 1904 by
    // 1032 room at the origin moves to 452, 116.
    move(room.center() - rect().center());
  } else {
    resize(size);
  }
}

QSize CMainFrame::SizeForWidestPage() const {
  // The largest page's form from the page table, without building a page; the
  // page area's margins around it (a page has no frame of its own).
  const QSize area = LargestPageForm() + QSize(4, 4);
  // A hidden bar takes no height, so it must not add its size hint.
  const auto shownHeight = [](const QWidget *w) {
    return w->isHidden() ? 0 : w->sizeHint().height();
  };
  const int handle = m_outer->handleWidth();
  // The tree and the page stand side by side, so their widths add up, while the dock lies below
  // both and sets a minimum. 220 + 5 + 604 gives 829 unless the dock wants more.
  const int width = std::max(m_tree->width() + handle + area.width(),
                             m_statusDock->isHidden() ? 0 : m_statusDock->sizeHint().width());
  // The tree's every item too, where the screen has room for it.
  const int panes = std::max(m_banner->height() + m_inner->handleWidth() + area.height(),
                             m_tree->WholeSize().height());
  const int height = menuBar()->sizeHint().height() + shownHeight(m_toolBar) + panes +
                     shownHeight(m_statusDock) + shownHeight(statusBar()) + 8;
  return {width, height};
}

void CMainFrame::showEvent(QShowEvent *event) {
  // Qt sends this event again after a hide, and the flag keeps a later one from moving the window
  // or starting FirstShown twice.
  if (!m_shown) {
    m_shown = true;
    RestorePlacement();
    // After the window is on screen, so start-up's dialogs stand over it.
    QTimer::singleShot(0, this, &CMainFrame::FirstShown);
  }
  QMainWindow::showEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent *event) {
  // While a transfer runs, its progress window keeps this window disabled; the
  // transfer must end (or be cancelled) before the window may go.
  if (!isEnabled() || !SaveModified()) {
    // Also reached when the user cancels the question or the save fails, so unsaved work keeps the
    // window open. A disabled window refuses without asking.
    event->ignore();
    return;
  }
  SaveWindowSettings();
  event->accept();
}

// Moves the focus from the page to the tree, or from anywhere else to the page.
void CMainFrame::FocusOtherPane() {
  QWidget *focus = focusWidget();
  const bool inPage = m_page && focus && m_page->isAncestorOf(focus);
  if (inPage)
    m_pageFocus = focus;
  // Two panes take the focus, the tree and the page (the banner only shows),
  // so F6 and Shift+F6 both move to the other one.
  if (inPage || !m_page) {
    m_tree->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Back to the control that had the focus in this page, else its first one,
  // as a form does when it is activated.
  QWidget *target = m_pageFocus && m_page->isAncestorOf(m_pageFocus) ? m_pageFocus.data() : nullptr;
  // Follows the tab order from the page and takes the first control that is enabled, shown and
  // reachable by Tab. It stops on leaving the page or coming round to it, and the page itself then
  // takes the focus.
  for (QWidget *w = m_page->nextInFocusChain(); !target && w != m_page && m_page->isAncestorOf(w);
       w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(m_page) && w->isEnabled())
      target = w;
  if (!target)
    target = m_page;
  target->setFocus(Qt::OtherFocusReason);
  // A control can be scrolled out of sight, and setting the focus alone does not have to bring it
  // into view.
  if (target != m_page)
    m_page->ensureWidgetVisible(target);
}

// Looks the actions up without a check, so CreateMenus must have run.
void CMainFrame::UpdateCommands() {
  for (int id : {ID_WRITE, ID_SET_TIME, ID_PASSWORD})
    m_actions[id]->setEnabled(m_loggedIn);
  // Reads the link directly rather than through Comm, which would show an error message each time
  // a menu opens without a link.
  const CTR46Comm2 *comm = m_comm ? m_comm : AppComm();
  m_actions[ID_SAVE_TRACE]->setEnabled(comm && !comm->TransferTrace().isEmpty());
  m_actions[ID_ASK_AT_STARTUP]->setChecked(m_doc.AskAtStartup());
  m_actions[ID_VIEW_TOOLBAR]->setChecked(!m_toolBar->isHidden());
  m_actions[ID_VIEW_STATUS_BAR]->setChecked(!statusBar()->isHidden());
  m_actions[ID_VIEW_STATUS_PANEL]->setChecked(!m_statusDock->isHidden());
}

// With a time of 0 the text stays until another message replaces it.
void CMainFrame::ShowOutcome(const QString &text, int ms) { statusBar()->showMessage(text, ms); }

void CMainFrame::SetLoggedIn(bool loggedIn) {
  m_loggedIn = loggedIn;
  UpdateCommands();
}

// A network port hands over its full text beside the display name, other ports an empty one. A
// baud rate of 0 or less leaves its field blank.
void CMainFrame::ShowPortAndBaud() {
  const QString port = m_doc.Port();
  m_statusPanel->SetPortText(PortDisplayName(port), IsNetPort(port) ? port : QString());
  m_statusPanel->SetBaudText(m_doc.BaudRate() > 0 ? QString::number(m_doc.BaudRate()) : QString());
}

// The window does not take ownership. With nullptr, commands fall back to the application's link.
void CMainFrame::SetComm(CTR46Comm2 *comm) { m_comm = comm; }

// Tells the user when there is no link, so callers just return on a null result.
CTR46Comm2 *CMainFrame::Comm() {
  CTR46Comm2 *comm = m_comm ? m_comm : AppComm();
  if (!comm)
    ShowMessage(this, QMessageBox::Critical, Str(40200));
  return comm;
}

QString CMainFrame::DocumentName() const {
  return m_doc.PathName().isEmpty() ? StrPart(128, 1) : QFileInfo(m_doc.PathName()).fileName();
}

// Prefers the document's own folder, then the last one used if it still exists, then the home
// folder.
QString CMainFrame::FileDialogFolder() const {
  if (!m_doc.PathName().isEmpty())
    return QFileInfo(m_doc.PathName()).absolutePath();
  const QString last = CSettings::Raw(kLastFolder).toString();
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void CMainFrame::RememberFolder(const QString &path) {
  CSettings::SetRaw(kLastFolder, QFileInfo(path).absolutePath());
}

// True means the caller may discard the document: it was unmodified, was saved, or the user
// declined to save.
bool CMainFrame::SaveModified() {
  if (!m_doc.IsModified())
    return true;
  // "Save changes to New?" reads badly in every language: a configuration
  // never saved is named by what it is.
  const QString question =
      m_doc.PathName().isEmpty() ? Str(IDS_SAVE_CHANGES_NEW) : Str(40141).arg(DocumentName());
  switch (AskSaveChanges(this, question)) {
  // Passes on the result of the save, so a cancelled file dialog or a failed write also stops the
  // caller from discarding the document.
  case QMessageBox::Yes: return SaveDocument(m_doc.PathName());
  case QMessageBox::No: return true;
  default: return false;
  }
}

// An empty path asks for a file first. False covers both a cancelled dialog and a failed write, of
// which only the failure shows a message.
bool CMainFrame::SaveDocument(const QString &path) {
  QString target = path;
  if (target.isEmpty()) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(StrPart(128, 3));
    // The first character is dropped because the suffix is given without its dot.
    dialog.setDefaultSuffix(StrPart(128, 4).remove(0, 1));
    dialog.setDirectory(FileDialogFolder());
    dialog.selectFile(DocumentName());
    target = ChooseFile(dialog);
    if (target.isEmpty())
      return false;
  }
  QString detail;
  const EFileResult result = CConfigFile::Save(target, m_doc, &detail);
  if (result != EFileResult::Ok) {
    ShowMessage(this, QMessageBox::Critical, CConfigFile::MessageText(result, target, detail));
    return false;
  }
  RememberFolder(target);
  // Takes pending edits into the history first and then marks the position, so undoing back to it
  // makes the document unmodified again. A failed save must not get here.
  m_history->MarkClean();
  ShowOutcome(Str(40175).arg(QFileInfo(target).fileName()));
  return true;
}

bool CMainFrame::OpenDocument(const QString &path) {
  QString detail;
  const EFileResult result = CConfigFile::Open(path, m_doc, &detail);
  if (result != EFileResult::Ok) {
    ShowMessage(this, QMessageBox::Critical, CConfigFile::MessageText(result, path, detail));
    return false;
  }
  RememberFolder(path);
  // Opening changes the document's words, which the history would otherwise offer to undo. Clear
  // takes the new image as its starting point, so a check already queued finds no difference.
  m_history->Clear();
  ReinitialiseViews();
  ShowOutcome(Str(40176).arg(QFileInfo(path).fileName()));
  return true;
}

void CMainFrame::ReinitialiseViews() {
  m_tree->Build();
  // Build announces no selection, so the page on show would keep the old values without this call.
  if (m_page)
    m_page->OnUpdate();
}

void CMainFrame::OnNew() {
  if (!SaveModified())
    return;
  m_doc.NewImage();
  // With an empty path, the next Save asks for a name instead of writing over the previous file.
  m_doc.SetPathName(QString());
  m_history->Clear();
  ReinitialiseViews();
}

void CMainFrame::OnOpen() {
  // The question comes before the file dialog, so a refusal leaves the document as it was.
  if (!SaveModified())
    return;
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(StrPart(128, 3));
  dialog.setDirectory(FileDialogFolder());
  const QString path = ChooseFile(dialog);
  if (!path.isEmpty())
    OpenDocument(path);
}

void CMainFrame::OnSave() { SaveDocument(m_doc.PathName()); }

// The empty path makes SaveDocument ask even when the document already has a file.
void CMainFrame::OnSaveAs() { SaveDocument(QString()); }

void CMainFrame::OnCommunication() {
  CCommDialog dialog(m_doc, this);
  if (ExecDialog(dialog) != QDialog::Accepted)
    return;
  // The document's copy serves the running program and the settings keep the choice. Cancelling
  // the dialog changes neither.
  m_doc.SetPort(dialog.Port());
  m_doc.SetBaudRate(dialog.Baud());
  CSettings::SetComPort(dialog.Port());
  CSettings::SetInt(ESetting::ComBaud, dialog.Baud());
  ShowPortAndBaud();
}

void CMainFrame::OnAskAtStartup() {
  // The setting has the opposite sense of the document's flag. If the program asks now, the
  // setting becomes 1 and the flag false; if it does not, they become 0 and true.
  const bool ask = m_doc.AskAtStartup();
  CSettings::SetInt(ESetting::AutoLoadDontAsk, ask ? 1 : 0);
  m_doc.SetAskAtStartup(!ask);
  UpdateCommands();
}

void CMainFrame::OnStatus() {
  CTR46Comm2 *comm = Comm();
  if (!comm)
    return;
  // Taken before the exchange with the terminal, so the report gives the time the status was asked
  // for.
  const QDateTime started = QDateTime::currentDateTime();
  const SStatusReport report = RunStatus(this, m_doc, *comm);
  // The panel shows a failed attempt too, but reports keep the last complete status, because the
  // next lines store a result only if the link opened and all went well.
  m_statusPanel->ShowStatus(report);
  if (report.linkOpened && report.ok)
    m_lastStatus = SReportStatus{.fetched = started, .texts = report.texts};
}

// Gathers the input afresh on each call, so printing and exporting both use the document as it is
// now, unsaved edits included.
SReportInput CMainFrame::Report() const {
  return MakeReport(m_doc, m_doc.PathName(), QDateTime::currentDateTime(), m_lastStatus);
}

void CMainFrame::OnPrint() { PrintReportWithPreview(Report(), this); }

void CMainFrame::OnExportReport() {
  // An empty path means the user gave up, and nothing is exported or announced.
  const QString path = AskReportPath(m_doc.PathName(), this);
  if (!path.isEmpty() && ExportReportPdf(Report(), path, this))
    ShowOutcome(Str(IDS_REPORT_EXPORTED).arg(QFileInfo(path).fileName()));
}

void CMainFrame::OnReadConfiguration() {
  CTR46Comm2 *comm = Comm();
  if (!comm)
    return;
  // However often the progress lets the event loop run, the read is one change.
  m_history->Begin(Str(IDS_UNDO_READ).arg(PortDisplayName(m_doc.Port())));
  const bool read = ReadConfiguration(this, m_doc, *comm);
  // Runs whether or not the read succeeded, since an open Begin would hold back all later edits.
  // Words changed by a read that failed halfway can thus be undone in one step.
  m_history->End();
  // Both ends of the range count, hence the + 1: a range from 3 to 7 holds 5.
  if (read)
    ShowOutcome(
        Str(40172).arg(PortDisplayName(m_doc.Port())).arg(kTransferLast - kTransferFirst + 1));
}

void CMainFrame::OnWriteConfiguration() {
  // The menu item is disabled without a login, and this check holds for calls that come another
  // way.
  if (!m_loggedIn)
    return;
  CTR46Comm2 *comm = Comm();
  if (!comm)
    return;
  // Read from the settings for each write, so a change made in the options applies to the next
  // one.
  const SWriteOptions options{.backup = CSettings::Int(ESetting::BackupBeforeWrite) != 0,
                              .verify = CSettings::Int(ESetting::VerifyWrite) != 0,
                              .backupFolder = BackupFolder()};
  SWriteReport report;
  const bool written = WriteConfiguration(this, m_doc, *comm, options, &report);
  // The two sentences are independent: a write that fails after its backup still tells where the
  // backup is. With neither, the status bar is left alone.
  QStringList said;
  if (written)
    said << Str(40173).arg(PortDisplayName(m_doc.Port()));
  if (!report.backupPath.isEmpty())
    said << Str(IDS_BACKUP_SAVED).arg(QDir::toNativeSeparators(report.backupPath));
  // A backup's path stays until the next message, so it can be read and noted.
  if (!said.isEmpty())
    ShowOutcome(said.join(QStringLiteral("  ")), report.backupPath.isEmpty() ? kOutcomeMs : 0);
}

// The trace of the last terminal command, as a text file named with the date,
// the time and the port.
void CMainFrame::OnSaveTrace() {
  const CTR46Comm2 *comm = m_comm ? m_comm : AppComm();
  const QString trace = comm ? comm->TransferTrace() : QString();
  if (trace.isEmpty())
    return;
  QString port = PortDisplayName(m_doc.Port());
  // Each run of other characters becomes one hyphen, since a port's name may hold characters a
  // file name cannot: "a.b:40" becomes "a-b-40".
  port.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
  const QString name =
      QStringLiteral("transfer-trace-%1-%2.txt")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")), port);
  QFileDialog dialog(this, Str(IDS_TRACE_DIALOG_TITLE));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(Str(IDS_TRACE_DIALOG_FILTER));
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setDirectory(FileDialogFolder());
  dialog.selectFile(name);
  const QString path = ChooseFile(dialog);
  if (path.isEmpty())
    return;
  QString detail;
  // The target is checked before anything is written, and whichever step fails supplies the detail
  // for the message.
  if (!CheckSaveTarget(path, &detail) || !WriteFileAtomically(path, trace.toUtf8(), &detail))
    ShowMessage(this, QMessageBox::Critical,
                Str(IDS_TRACE_SAVE_FAILED).arg(QDir::toNativeSeparators(path), detail));
}

void CMainFrame::OnSetTime() {
  if (!m_loggedIn)
    return;
  CTR46Comm2 *comm = Comm();
  if (comm && SetTerminalTime(this, m_doc, *comm))
    ShowOutcome(Str(40174).arg(PortDisplayName(m_doc.Port())));
}

void CMainFrame::OnResetCurrentPage() {
  if (!m_page)
    return;
  // The name must be set before the reset, as the history uses it when it takes the change.
  // Without a current item, the history names the change after its first field.
  if (const QTreeWidgetItem *item = m_tree->currentItem())
    m_history->NameNext(Str(IDS_UNDO_RESET).arg(item->text(0)));
  m_page->ResetToDefaults();
}

void CMainFrame::OnOptions() {
  CD_Options dialog(m_doc.RetryCount(), m_doc.RetryPause(), this);
  dialog.SetWriteSafety(CSettings::Int(ESetting::BackupBeforeWrite) != 0,
                        CSettings::Int(ESetting::VerifyWrite) != 0);
  if (ExecDialog(dialog) != QDialog::Accepted)
    return;
  CSettings::SetInt(ESetting::BackupBeforeWrite, dialog.BackupBeforeWrite() ? 1 : 0);
  CSettings::SetInt(ESetting::VerifyWrite, dialog.VerifyWrite() ? 1 : 0);
  // The retry values go to both the document and the settings, while the two write options are
  // kept in the settings alone, where OnWriteConfiguration reads them.
  m_doc.SetRetryCount(dialog.RetryCount());
  m_doc.SetRetryPause(dialog.RetryPause());
  CSettings::SetInt(ESetting::RetryCount, dialog.RetryCount());
  CSettings::SetInt(ESetting::RetryPause, dialog.RetryPause());
}

void CMainFrame::OnAbout() {
  CAboutDlg dialog(this);
  ExecDialog(dialog);
}

void CMainFrame::OnToggleStatusPanel() {
  // The dock has no title bar or close button of its own, so this command is how the user hides it
  // and brings it back.
  m_statusDock->setVisible(m_statusDock->isHidden());
  UpdateCommands();
}
