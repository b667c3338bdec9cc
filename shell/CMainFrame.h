#pragma once

#include <QMainWindow>

class CCnfDoc;
class CCommonView;
class CStatusPanel;

// The editor's one top-level window: menu, toolbar, status bar, status panel,
// navigation tree, title banner and the page area.
class CMainFrame : public QMainWindow {
  Q_OBJECT
public:
  explicit CMainFrame(CCnfDoc &doc, QWidget *parent = nullptr);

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

signals:
  // Emitted once, when the window is first shown and its placement restored.
  void FirstShown();
  void PasswordRequested();
  void LanguageRequested();

protected:
  CCnfDoc &m_doc;
  bool m_loggedIn = true;
  CStatusPanel *m_statusPanel = nullptr;
  CCommonView *m_page = nullptr;
};
