#include "CliFramework.h"
#include "CliReportModule.h"

#include <QCoreApplication>

#include <memory>

#include <csignal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A standard stream that was closed at start is opened on /dev/null, so that
// no file the tool opens later takes its number and receives its text. Closed
// standard output is opened read-only: every result written to it then fails
// and is reported, never silently lost.
void FillClosedStandardStreams() {
#ifdef Q_OS_UNIX
  const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
  for (int fd = 0; fd < 3; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1)
      continue;
    const int opened = ::open("/dev/null", modes[fd]);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
#endif
}

} // namespace

int main(int argc, char *argv[]) {
  FillClosedStandardStreams();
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
