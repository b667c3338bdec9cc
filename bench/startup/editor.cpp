// The editor's own start-up and exit for the start-up benchmark: every step of
// both stages as the program runs them, the one dialog of a fresh installation
// (set a password) declined, quit once the main window is idle.

#include "app/AppUi.h"
#include "app/CConfigApp.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  AppUi().exec = [](QDialog &) { return int(QDialog::Rejected); };
  AppUi().message = [](QWidget *, QMessageBox::Icon, const QString &) {};
  CConfigApp theApp;
  theApp.SetProgramFolder(qEnvironmentVariable("TCX_BENCH_PROGRAM_DIR"));
  theApp.SetLockPath(qEnvironmentVariable("TCX_BENCH_LOCK"));
  if (!theApp.InitInstance(QApplication::arguments()))
    return theApp.ExitCode();
  // The second stage is queued by the first show; close the window after it
  // has run, as Exit does, so the exit's own work is measured too.
  QTimer::singleShot(0, &app, [&app, &theApp] {
    QTimer::singleShot(0, &app, [&app, &theApp] {
      theApp.MainFrame()->close();
      app.quit();
    });
  });
  const int code = app.exec();
  theApp.ExitInstance();
  return code;
}
