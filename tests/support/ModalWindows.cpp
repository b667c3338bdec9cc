/*
 * Handles a modal window from a timer, because `open` does not return while the window is up; the
 * window's own event loop lets the timer fire.
 */
#include "ModalWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

bool WithModalWindow(const std::function<void()> &open,
                     const std::function<void(QWidget *)> &look) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget *window = QApplication::activeModalWidget();
    // Only the first visible window is handled; `seen` is set before `look`, which may itself run
    // events and let the timer fire again.
    if (seen || !window || !window->isVisible())
      return;
    seen = true;
    look(window);
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
      for (auto button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (QAbstractButton *b = box->button(button)) {
          b->click();
          return;
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(window))
      dialog->reject();
  });
  poll.start();
  open();
  poll.stop();
  return seen;
}
