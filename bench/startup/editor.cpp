// The editor's own start-up and exit for the start-up benchmark: every step of
// both stages as the program runs them, the one dialog of a fresh installation
// (set a password) declined, quit once the main window is idle.

#include "app/CConfigApp.h"
#include "prompts/Prompts.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// No one is there to answer: every dialog is cancelled, every box dismissed.
class CDeclineAll : public CPrompts {
public:
  QMessageBox::StandardButton Message(QWidget *, QMessageBox::Icon, const QString &,
                                      QMessageBox::StandardButtons,
                                      QMessageBox::StandardButton) override {
    return QMessageBox::Cancel;
  }
  QString ChooseFile(QFileDialog &) override { return {}; }
  int Exec(QDialog &) override { return QDialog::Rejected; }
  std::optional<int> PopUp(const SMenuPrompt &,
                           const std::function<std::optional<int>()> &) override {
    return std::nullopt;
  }
};

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  CDeclineAll decline;
  SetPrompts(&decline);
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
