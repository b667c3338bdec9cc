// tcx4611-sim: a TR-4x10 terminal on a pseudo-terminal (or a serial device),
// speaking the editor's frame protocol, for work and tests without hardware.

#include "CSimTerminal.h"
#include "SimLine.h"
#include "SimListen.h"
#include "SimOptions.h"
#include "SimServe.h"

#include "document/CConfigFile.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[]) {
  // A file size limit fails a write (--save, the output), which is reported,
  // instead of ending the simulator.
  std::signal(SIGXFSZ, SIG_IGN);
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tcx4611-sim"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TCX_VERSION));

  CSimTerminal sim;
  SSimOptions options;
  if (const int status = ParseSimOptions(app, sim, &options); status >= 0)
    return status;

  SSimLine line;
  if (!OpenSimLine(options.device, &line))
    return 1;
  std::printf("%s\n", line.devicePath.constData());
  std::fflush(stdout);
  bool listenFailed = false;
  const auto listener =
      CSimListener::Start(options.listen, line.devicePath, options.baud, &listenFailed);
  if (listenFailed)
    return 1;

  ServeSimLine(sim, options, line.fd, line.heldSlave);

  int exitStatus = 0;
  if (options.save) {
    QString detail;
    const EFileResult r = CConfigFile::Write(options.savePath, sim.Words(), &detail);
    if (r != EFileResult::Ok) {
      std::fprintf(stderr, "tcx4611-sim: %s\n",
                   qPrintable(CConfigFile::MessageText(r, options.savePath, detail)));
      exitStatus = 1;
    }
  }
  SimSay(options, QStringLiteral("%1 requests, last direct command %2")
                      .arg(sim.Requests())
                      .arg(sim.LastCommand()));
  CloseSimLine(&line);
  return exitStatus;
}
