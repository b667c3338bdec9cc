#pragma once

#include <QString>

class QWidget;

// Warnings that pages show about a refused entry: a message box with the
// program's caption and the warning icon, through the prompt service.
void ShowPageWarning(QWidget *parent, const QString &text);
