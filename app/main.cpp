#include "app/CConfigApp.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Help and the version are answered before QApplication exists, so they need
// no display.
bool AsksFor(int argc, char *argv[], std::initializer_list<const char *> names) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0)
      return false;
    for (const char *name : names)
      if (std::strcmp(argv[i], name) == 0)
        return true;
  }
  return false;
}

} // namespace

int main(int argc, char *argv[]) {
#ifdef SIGXFSZ
  // A file size limit fails the save, which is reported; it must not end the
  // program with the user's changes unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (AsksFor(argc, argv, {"-h", "--help", "-?", "--help-all"})) {
    QCoreApplication core(argc, argv);
    std::fputs(qPrintable(CConfigApp::HelpText()), stdout);
    return CConfigApp::kExitOk;
  }
  if (AsksFor(argc, argv, {"--version"})) {
    std::printf("tcx4611 %s\n", TCX_VERSION);
    return CConfigApp::kExitOk;
  }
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
