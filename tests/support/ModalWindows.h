#pragma once

#include <functional>

class QWidget;

// Runs `open`, which shows a modal window (a question, a file dialog, a
// dialog) and waits for it; once the window is up, `look` sees it, then it is
// closed with Cancel, No or OK, or rejected, so that nothing changes. False
// when no modal window came up.
bool WithModalWindow(const std::function<void()> &open, const std::function<void(QWidget *)> &look);
