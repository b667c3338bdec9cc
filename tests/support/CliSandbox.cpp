/*
 * Gives the command-line tool a settings folder of its own. WriteSettings belongs before the first
 * Cli call, which points the tool's XDG_CONFIG_HOME at that folder.
 */
#include "CliSandbox.h"

#include <QDir>
#include <QFile>

bool CCliSandbox::WriteSettings() const {
  if (!QDir().mkpath(Path(QStringLiteral("config/Valdrane"))))
    return false;
  QFile conf(Path(QStringLiteral("config/Valdrane/Tcx4611.conf")));
  // Short retry values; success needs every byte written.
  const QByteArray settings = "[Settings]\nRetryCount=1\nRetryPause=1\n";
  return conf.open(QIODevice::WriteOnly) && conf.write(settings) == settings.size();
}

SProgramRun CCliSandbox::Cli(const QStringList &args) const {
  SProgramRun run{.program = QStringLiteral("tcx4611-cli"),
                  .args = args,
                  .settingsHome = Path(QStringLiteral("config"))};
  run.Run();
  return run;
}
