#include "shell/ShellPrompts.h"

#include "resources/Strings.h"

namespace {

SaveQuestionHook &SaveHook() {
  static SaveQuestionHook hook;
  return hook;
}

MessageHook &MsgHook() {
  static MessageHook hook;
  return hook;
}

} // namespace

void SetSaveQuestionHook(SaveQuestionHook hook) { SaveHook() = std::move(hook); }

void SetMessageHook(MessageHook hook) { MsgHook() = std::move(hook); }

QMessageBox::StandardButton AskSaveChanges(QWidget *parent, const QString &text) {
  if (SaveHook())
    return SaveHook()(text);
  return QMessageBox::question(parent, Str(40000), text,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                               QMessageBox::Yes);
}

void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
  if (MsgHook()) {
    MsgHook()(icon, text);
    return;
  }
  QMessageBox box(icon, Str(40000), text, QMessageBox::Ok, parent);
  box.exec();
}
