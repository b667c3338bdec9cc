#pragma once

#include "prompts/Prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// The prompt service of the tests: answers the next prompts from a script, in
// the order they come, and records every prompt. Installed for the life of the
// object. What the script does not answer: a message box is closed with OK
// (or dismissed when it has no OK), a dialog and a file choice are cancelled,
// and a menu is dismissed; unanswered dialogs, files and questions count as
// `unexpected`.
class CScriptedPrompts : public CPrompts {
public:
  using DialogAnswer = std::function<int(QDialog &)>;
  using MenuAnswer = std::function<std::optional<int>(const SMenuPrompt &)>;

  struct SMessage {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QWidget *parent = nullptr;
  };
  struct SFileChoice {
    bool save = false;
    QStringList nameFilters;
    QString directory;
    QStringList selected; // what the dialog was set to show as chosen
  };

  CScriptedPrompts();
  ~CScriptedPrompts() override;
  CScriptedPrompts(const CScriptedPrompts &) = delete;
  CScriptedPrompts &operator=(const CScriptedPrompts &) = delete;

  // The answers of the next dialogs, message boxes with buttons and file
  // choices, each kind in its own order.
  void Then(DialogAnswer answer) { m_dialogAnswers.append(std::move(answer)); }
  void ThenButton(QMessageBox::StandardButton button) { m_buttons.append(button); }
  void ThenFile(const QString &path) { m_files.append(path); }
  // Standing answers, used when the script has none left: for questions, and
  // for file choices (told whether it is a save).
  void AnswerQuestions(QMessageBox::StandardButton button) { m_standingButton = button; }
  void AnswerFiles(std::function<QString(bool save)> answer) { m_fileAnswer = std::move(answer); }
  // How every following menu is answered; by default it is dismissed.
  void AnswerMenus(MenuAnswer answer) { m_menuAnswer = std::move(answer); }
  // Menus shown for real, for tests that drive them with keys and the mouse.
  void ShowMenusForReal(bool real) { m_realMenus = real; }

  static DialogAnswer Accept();
  static DialogAnswer Reject();
  // Types `text` into the child line edit called `id`, then presses OK.
  static DialogAnswer Type(const QString &id, const QString &text);
  static DialogAnswer Type(const QString &id, const QString &text, const QString &id2,
                           const QString &text2);
  static MenuAnswer Choose(int id);

  QList<SMessage> messages;
  QStringList dialogs; // class names, in the order shown
  QList<SFileChoice> files;
  QList<SMenuPrompt> menus;
  int unexpected = 0;

  // The texts of the boxes with an OK button only, and of the questions.
  QStringList MessageTexts() const;
  QStringList QuestionTexts() const;
  int Pending() const { return int(m_dialogAnswers.size() + m_buttons.size() + m_files.size()); }

  QMessageBox::StandardButton Message(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) override;
  QString ChooseFile(QFileDialog &dialog) override;
  int Exec(QDialog &dialog) override;
  std::optional<int> PopUp(const SMenuPrompt &menu,
                           const std::function<std::optional<int>()> &run) override;

private:
  CPrompts *m_previous;
  QList<DialogAnswer> m_dialogAnswers;
  QList<QMessageBox::StandardButton> m_buttons;
  QStringList m_files;
  std::optional<QMessageBox::StandardButton> m_standingButton;
  std::function<QString(bool save)> m_fileAnswer;
  MenuAnswer m_menuAnswer;
  bool m_realMenus = false;
};
