#pragma once

#include "report/ReportContent.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class CCnfDoc;
class CCompareDlg;
class CCommonView;
class CLeftView;
class CSerialComm;
class CStatusPanel;
class CTitleView;
class CTR46Comm2;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QVBoxLayout;

// The editor's one top-level window: menu, toolbar, status bar, status panel,
// navigation tree, title banner and the page area.
class CMainFrame : public QMainWindow {
  Q_OBJECT
public:
  explicit CMainFrame(CCnfDoc &doc, QWidget *parent = nullptr);
  ~CMainFrame() override;

  // Write configuration, Set time and Password are enabled only while logged in.
  void SetLoggedIn(bool loggedIn);
  bool IsLoggedIn() const { return m_loggedIn; }

  CStatusPanel *StatusPanel() const { return m_statusPanel; }
  // Shows the document's port and baud rate in the status panel.
  void ShowPortAndBaud();
  // The page in the page area.
  CCommonView *Page() const { return m_page; }

  // Document commands that start-up also runs.
  void OnReadConfiguration();
  // The save-changes question when the document is modified; false when the
  // user cancelled (or a save failed).
  bool SaveModified();

  CLeftView *LeftView() const { return m_tree; }
  CTitleView *TitleView() const { return m_banner; }
  QDockWidget *StatusDock() const { return m_statusDock; }
  QToolBar *ToolBar() const { return m_toolBar; }
  // A menu command's action by its command id (57600, 32771, ...).
  QAction *Action(int commandId) const { return m_actions.value(commandId); }
  // Enabling and check marks of every command, as the menus show them.
  void UpdateCommands();
  // Says in the status bar what a command has done, for `ms` milliseconds
  // (0: until the next message).
  static constexpr int kOutcomeMs = 6000;
  void ShowOutcome(const QString &text, int ms = kOutcomeMs);

  // Opens a configuration file with the usual messages; false when it was not
  // opened (the document then is as it was).
  bool OpenDocument(const QString &path);
  // Saves under `path`; an empty path asks for one.
  bool SaveDocument(const QString &path);

  // The folder the file dialogs start in: the open file's, else the one used
  // last (also in an earlier run), else the home folder.
  QString FileDialogFolder() const;
  // The terminal component for the commands; by default the window's own.
  void SetComm(CTR46Comm2 *comm);
  // The open comparison, if any.
  CCompareDlg *CompareDialog() const;

public slots:
  void OnNew();
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnCommunication();
  void OnAskAtStartup();
  void OnStatus();
  void OnWriteConfiguration();
  void OnSetTime();
  void OnSaveTrace();
  void OnResetCurrentPage();
  void OnOptions();
  void OnPrint();
  void OnExportReport();
  void OnAbout();
  void OnToggleStatusPanel();
  void OnCompareWithFile();
  void OnCompareWithTerminal();
  // Shows a page and puts the focus on the control `controlId` of it.
  void ShowField(int item, int controlId);
  // Replaces the page in the page area by the page of a tree item's data.
  void ShowPage(int item);

signals:
  // Emitted once, when the window is first shown and its placement restored.
  void FirstShown();
  void PasswordRequested();
  void LanguageRequested();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

  CCnfDoc &m_doc;
  bool m_loggedIn = true;
  CStatusPanel *m_statusPanel = nullptr;
  CCommonView *m_page = nullptr;

private:
  QAction *AddCommand(QMenu *menu, int commandId, int textId, int promptId = 0);
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreatePanes();
  void RestoreBars();
  void SaveWindowSettings();
  void RestorePlacement();
  // The window size at which the widest page shows whole beside the tree.
  QSize SizeForWidestPage() const;
  void FocusOtherPane();
  // The component for a terminal command; shows why there is none.
  CTR46Comm2 *Comm();
  // The views after New or Open: tree rebuilt, page reloaded.
  void ReinitialiseViews();
  QString DocumentName() const;
  void RememberFolder(const QString &path);
  // The report of the configuration as it is now.
  SReportInput Report() const;

  std::unique_ptr<CSerialComm> m_serial;
  CTR46Comm2 *m_comm = nullptr;
  QHash<int, QAction *> m_actions;
  QToolBar *m_toolBar = nullptr;
  QDockWidget *m_statusDock = nullptr;
  QLabel *m_ready = nullptr;
  QSplitter *m_outer = nullptr;
  QSplitter *m_inner = nullptr;
  CLeftView *m_tree = nullptr;
  CTitleView *m_banner = nullptr;
  QWidget *m_pageArea = nullptr;
  QVBoxLayout *m_pageLayout = nullptr;
  // The control that had the focus when F6 left the page.
  QPointer<QWidget> m_pageFocus;
  QPointer<CCompareDlg> m_compare;
  void OpenComparison(CCompareDlg *dialog);
  bool m_shown = false;
  // The terminal's status as the last Status fetched it, for the report.
  std::optional<SReportStatus> m_lastStatus;
};
