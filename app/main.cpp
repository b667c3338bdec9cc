#include "app/CConfigApp.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  CConfigApp theApp;
  if (!theApp.InitInstance(QApplication::arguments()))
    return theApp.ExitCode();
  QObject::connect(&theApp, &CConfigApp::QuitRequested, &app, &QCoreApplication::exit,
                   Qt::QueuedConnection);
  const int code = app.exec();
  theApp.ExitInstance();
  return code;
}
