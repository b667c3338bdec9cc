#pragma once

#include <QString>

class QWidget;

// Says in the status bar of `owner`'s main window what a command did, for as
// long as the main window's own commands say theirs. Nothing without one.
void ShowCommandOutcome(QWidget *owner, const QString &text);
