#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

QString SProgramRun::BinDir() {
  const QString dir = qEnvironmentVariable("TCX_BIN_DIR");
  return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

int SProgramRun::Run() {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!settingsHome.isEmpty())
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsHome);
  for (const QString &name : unset)
    env.remove(name);
  p.setProcessEnvironment(env);
  if (!stdoutFile.isEmpty())
    p.setStandardOutputFile(stdoutFile);
#ifdef Q_OS_UNIX
  const qint64 limit = fileSizeLimit;
  p.setChildProcessModifier([limit] {
    // As a shell starts it: whatever this test process ignores, the program
    // gets the default dispositions, so its own handling is what is tested.
    for (int s : {SIGXFSZ, SIGPIPE, SIGINT, SIGTERM})
      std::signal(s, SIG_DFL);
    if (limit >= 0) {
      rlimit r{};
      getrlimit(RLIMIT_FSIZE, &r);
      r.rlim_cur = rlim_t(limit);
      setrlimit(RLIMIT_FSIZE, &r);
    }
  });
#endif
  p.start(QDir(BinDir()).filePath(program), args);
  if (!p.waitForStarted(5000))
    return exitCode = -1;
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(3000);
    out = p.readAllStandardOutput();
    err = p.readAllStandardError();
    return exitCode = -2;
  }
  out = p.readAllStandardOutput();
  err = p.readAllStandardError();
  if (p.exitStatus() != QProcess::NormalExit) {
    signal = p.exitCode(); // Qt gives the signal number of a crash here on Unix
    return exitCode = -1;
  }
  return exitCode = p.exitCode();
}
