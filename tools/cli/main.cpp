#include "CliFramework.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char *argv[]) {
  // A file size limit must fail the write, which is then reported as the
  // failed save it is, instead of ending the program.
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Valdrane"));
  QCoreApplication::setApplicationName(QStringLiteral("Tcx4611"));
  return RunCli(app.arguments().mid(1));
}
