#pragma once

#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QFileDialog;
class QMenu;
class QWidget;

// Everything that stops the program to ask the user or tell them something
// goes through one service: message boxes and questions, file choices, modal
// dialogs and pop-up menus. The editor's service shows the real thing; tests
// put in a scripted one that answers the next prompts and records them.

// One item of a pop-up menu as the service sees it.
struct SMenuItem {
  QString text;
  int id = 0; // what choosing the item answers
  bool enabled = true;
};

// A pop-up menu about to be shown: its title, items and place, and the menu
// widget itself (a QMenu or a menu of our own).
struct SMenuPrompt {
  QString title;
  QList<SMenuItem> items;
  QPoint globalPos;
  QWidget *menu = nullptr;
};

class CPrompts {
public:
  virtual ~CPrompts() = default;

  // A message box with the program's caption; the button pressed.
  virtual QMessageBox::StandardButton Message(QWidget *parent, QMessageBox::Icon icon,
                                              const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton) = 0;
  // Runs a set-up file dialog; the chosen file, empty when cancelled.
  virtual QString ChooseFile(QFileDialog &dialog) = 0;
  // Runs a modal dialog to its end; its result code.
  virtual int Exec(QDialog &dialog) = 0;
  // Shows a pop-up menu; `run` shows it for real and waits. The chosen item's
  // id, or none when the menu was dismissed.
  virtual std::optional<int> PopUp(const SMenuPrompt &menu,
                                   const std::function<std::optional<int>()> &run) = 0;
};

// The service in use: the real one unless another was set.
CPrompts &Prompts();
// Puts in another service (tests); nullptr puts the real one back.
void SetPrompts(CPrompts *prompts);

// A message with an OK button.
void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text);
// A question; the button pressed.
QMessageBox::StandardButton Ask(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton);
QString ChooseFile(QFileDialog &dialog);
int ExecDialog(QDialog &dialog);
// A QMenu at `globalPos`; the chosen action or nullptr. Items answer their
// action's data as the id, or their place when they have none.
QAction *PopUpMenu(QMenu &menu, const QPoint &globalPos);
