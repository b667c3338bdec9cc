#pragma once

#include "prompts/Prompts.h"

// The shell's own question, through the prompt service like every other box.

// Yes, No or Cancel to "Save changes to ...?".
QMessageBox::StandardButton AskSaveChanges(QWidget *parent, const QString &text);
