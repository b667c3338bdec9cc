#include "CliFramework.h"

#include <QGuiApplication>

#include <memory>

#include <csignal>
#include <cstring>

int main(int argc, char *argv[]) {
  // A file size limit must fail the write, which is then reported as the
  // failed save it is, instead of ending the program.
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // The report lays its text out with Qt's fonts, which need a GUI
  // application; it never shows a window. The other commands stay without one.
  bool report = false;
  for (int i = 1; i < argc; ++i)
    report = report || std::strcmp(argv[i], "report") == 0;
  if (report && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::unique_ptr<QCoreApplication> app =
      report ? std::make_unique<QGuiApplication>(argc, argv)
             : std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Valdrane"));
  QCoreApplication::setApplicationName(QStringLiteral("Tcx4611"));
  return RunCli(QCoreApplication::arguments().mid(1));
}
