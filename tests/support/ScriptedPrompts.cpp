/*
 * Takes the place of the program's prompt service and answers from queues, so that no test waits
 * for a user. Each prompt is recorded first; then comes the next scripted answer, then a standing
 * one where the kind of prompt has it, and otherwise a refusal that is counted as unexpected,
 * except for menus.
 */
#include "ScriptedPrompts.h"

#include <QLineEdit>

// The previous service is remembered before it is replaced. Nested objects must therefore be
// destroyed in reverse order, as local variables are.
CScriptedPrompts::CScriptedPrompts() : m_previous(&Prompts()) { SetPrompts(this); }

CScriptedPrompts::~CScriptedPrompts() { SetPrompts(m_previous); }

QMessageBox::StandardButton CScriptedPrompts::Message(QWidget *parent, QMessageBox::Icon icon,
                                                      const QString &text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton) {
  messages.append({.icon = icon, .text = text, .buttons = buttons, .parent = parent});
  // A plain notice takes no button from the script and never counts as unexpected.
  if (buttons == QMessageBox::Ok)
    return QMessageBox::Ok;
  if (!m_buttons.isEmpty())
    return m_buttons.takeFirst();
  if (m_standingButton)
    return *m_standingButton;
  ++unexpected;
  return QMessageBox::NoButton;
}

QString CScriptedPrompts::ChooseFile(QFileDialog &dialog) {
  files.append({.save = dialog.acceptMode() == QFileDialog::AcceptSave,
                .nameFilters = dialog.nameFilters(),
                .directory = dialog.directory().absolutePath(),
                .selected = dialog.selectedFiles()});
  if (!m_files.isEmpty())
    return m_files.takeFirst();
  if (m_fileAnswer)
    return m_fileAnswer(files.last().save);
  ++unexpected;
  return {};
}

int CScriptedPrompts::Exec(QDialog &dialog) {
  dialogs << QString::fromLatin1(dialog.metaObject()->className());
  if (m_dialogAnswers.isEmpty()) {
    ++unexpected;
    return QDialog::Rejected;
  }
  // The answer leaves the queue before it runs, so a dialog opened from within it gets the next
  // answer.
  return m_dialogAnswers.takeFirst()(dialog);
}

std::optional<int> CScriptedPrompts::PopUp(const SMenuPrompt &menu,
                                           const std::function<std::optional<int>()> &run) {
  // Recorded even when the menu is shown for real or dismissed.
  menus.append(menu);
  if (m_realMenus)
    return run();
  return m_menuAnswer ? m_menuAnswer(menu) : std::nullopt;
}

QStringList CScriptedPrompts::MessageTexts() const {
  QStringList texts;
  for (const SMessage &m : messages)
    if (m.buttons == QMessageBox::Ok)
      texts << m.text;
  return texts;
}

QStringList CScriptedPrompts::QuestionTexts() const {
  QStringList texts;
  for (const SMessage &m : messages)
    if (m.buttons != QMessageBox::Ok)
      texts << m.text;
  return texts;
}

CScriptedPrompts::DialogAnswer CScriptedPrompts::Accept() {
  return [](QDialog &dialog) {
    dialog.accept();
    return dialog.result();
  };
}

CScriptedPrompts::DialogAnswer CScriptedPrompts::Reject() {
  return [](QDialog &dialog) {
    dialog.reject();
    return dialog.result();
  };
}

CScriptedPrompts::DialogAnswer CScriptedPrompts::Type(const QString &id, const QString &text) {
  // Captures copies, because the answer runs later, when the caller's strings may be gone. A
  // missing line edit is passed over and the dialog is still accepted.
  return [=](QDialog &dialog) {
    if (auto *edit = dialog.findChild<QLineEdit *>(id))
      edit->setText(text);
    dialog.accept();
    return dialog.result();
  };
}

CScriptedPrompts::DialogAnswer CScriptedPrompts::Type(const QString &id, const QString &text,
                                                      const QString &id2, const QString &text2) {
  return [=](QDialog &dialog) {
    if (auto *edit = dialog.findChild<QLineEdit *>(id2))
      edit->setText(text2);
    // The second field is filled first, since this call accepts the dialog.
    return Type(id, text)(dialog);
  };
}

CScriptedPrompts::MenuAnswer CScriptedPrompts::Choose(int id) {
  return [id](const SMenuPrompt &menu) -> std::optional<int> {
    // An item that is absent or disabled gives no choice, as it would for a user.
    for (const SMenuItem &item : menu.items)
      if (item.id == id && item.enabled)
        return id;
    return std::nullopt;
  };
}
