#pragma once

#include <QMessageBox>
#include <functional>

// The shell's message boxes, all with the caption "Tcx4611". Tests answer
// them through the hooks instead of a modal box.

// Yes, No or Cancel to "Save changes to ...?".
QMessageBox::StandardButton AskSaveChanges(QWidget *parent, const QString &text);
void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text);

using SaveQuestionHook = std::function<QMessageBox::StandardButton(const QString &text)>;
using MessageHook = std::function<void(QMessageBox::Icon icon, const QString &text)>;
// An empty function restores the real boxes.
void SetSaveQuestionHook(SaveQuestionHook hook);
void SetMessageHook(MessageHook hook);
