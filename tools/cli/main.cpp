#include "CliFramework.h"
#include "CliReportModule.h"

#include <QCoreApplication>

#include <memory>

#include <csignal>

int main(int argc, char *argv[]) {
  // A file size limit must fail the write, which is then reported as the
  // failed save it is, instead of ending the program.
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // Only `report` lays text out with Qt's fonts, which need a GUI application
  // and Qt Gui; its module brings both. The command decides, never another
  // argument: a file may well be named "report".
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args << QString::fromLocal8Bit(argv[i]);
  std::unique_ptr<QCoreApplication> app;
  if (CliCommandName(args) == QLatin1StringView("report")) {
    // Without the module an HTML report still works; a PDF one says why not.
    if (const SCliReportModule &module = LoadCliReportModule(argv[0]); module.makeApp)
      app.reset(module.makeApp(argc, argv));
  }
  if (!app)
    app = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Valdrane"));
  QCoreApplication::setApplicationName(QStringLiteral("Tcx4611"));
  return RunCli(QCoreApplication::arguments().mid(1));
}
