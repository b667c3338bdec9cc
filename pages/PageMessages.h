#pragma once

#include <QString>
#include <functional>

class QWidget;

// Warnings that pages show about a refused entry, in a message box with the
// program's caption. Tests replace the box, which would wait for a click.
void ShowPageWarning(QWidget *parent, const QString &text);

using FPageWarning = std::function<void(QWidget *parent, const QString &text)>;
void SetPageWarningHandler(FPageWarning handler);
