#pragma once

#include <QString>

// Everything a terminal command shows or asks while it runs. The editor's
// widgets answer with a progress window and message boxes, the command-line
// tool in text, tests with a scripted double; the command logic itself never
// touches a window.
class CLinkUi {
public:
  virtual ~CLinkUi() = default;

  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // A message with the error icon and an OK button.
  virtual void ShowError(const QString &text) = 0;
  // The error that ends a transfer: `text`, the address that still failed
  // after the retries, and `hint` (the likely cause and what to do) when known.
  virtual void ShowTransferError(const QString &text, int address, const QString &hint = {});
  // A Yes/No question; true for Yes.
  virtual bool Ask(const QString &question) = 0;
  // A Yes/No question where No is the safe answer and the default; true for
  // Yes. Where nobody can be asked, the answer is No.
  virtual bool AskDefaultNo(const QString &question) = 0;

  // Waits `ms` milliseconds while windows keep repainting.
  virtual void Wait(int ms) = 0;

  // The progress window of a transfer. ProgressBegin creates it with the
  // caption of string `captionId`, disabling the main window; called again
  // while it is up, it starts the next phase in the same window under a new
  // caption. ProgressClose enables the main window again and destroys the
  // window.
  virtual void ProgressBegin(int captionId, bool writeIcon) = 0;
  virtual void ProgressSetRange(int low, int high) = 0;
  virtual void ProgressSetStep(int step) = 0;
  virtual void ProgressSetPos(int pos) = 0;
  virtual void ProgressStep() = 0;
  virtual void ProgressSetStatusText(const QString &text) = 0;
  // Whether Cancel was pressed since the last check; the request is cleared.
  virtual bool ProgressCheckCancel() = 0;
  virtual void ProgressClose() = 0;
};

// The percentage a progress window shows for `pos` in low..high: "%d%c" of
// (pos - low) * 100 / (high - low), with 100 shown as is and any other value
// modulo 100. An empty range reads 0.
QString ProgressPercentText(int pos, int low, int high);
