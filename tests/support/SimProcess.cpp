/*
 * Runs the simulator as a child process and talks to it through its standard streams. Its first
 * output line is the device name, which Start() consumes, so NextLine() begins with the line after
 * it. Waiting is done in short steps under a time limit, so a silent child cannot hang a test.
 */
#include "SimProcess.h"

#include <QDir>
#include <QElapsedTimer>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

QString CSimProcess::Program() {
  return QDir(qEnvironmentVariable("TCX_BIN_DIR")).filePath(QStringLiteral("tcx4611-sim"));
}

CSimProcess::~CSimProcess() {
  if (m_process.state() != QProcess::NotRunning) {
    // A polite request comes first; a child still running after 3 s is killed.
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
      m_process.kill();
    m_process.waitForFinished(3000);
  }
}

bool CSimProcess::Start(const QStringList &args, int idleMs) {
  // A test that crashes takes its simulator with it; the idle limit covers
  // the systems without a parent-death signal.
#ifdef Q_OS_LINUX
  m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
  m_process.start(Program(), QStringList(args)
                                 << QStringLiteral("--exit-after-idle") << QString::number(idleMs));
  if (!m_process.waitForStarted(5000))
    return false;
  QElapsedTimer t;
  t.start();
  // Output may arrive in pieces, so this waits for a whole line, not just for some bytes.
  while (!m_process.canReadLine() && t.elapsed() < 5000)
    m_process.waitForReadyRead(100);
  if (!m_process.canReadLine())
    return false;
  m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
  return !m_device.isEmpty();
}

QString CSimProcess::NextLine() {
  QElapsedTimer t;
  t.start();
  // A child that has ended also stops the wait, but a line already buffered is still returned.
  while (!m_process.canReadLine() && t.elapsed() < 5000 && m_process.state() == QProcess::Running)
    m_process.waitForReadyRead(100);
  return m_process.canReadLine() ? QString::fromLocal8Bit(m_process.readLine()).trimmed()
                                 : QString();
}

bool CSimProcess::Stop() {
  // A child that ended earlier counts as stopped well if it exited normally with status 0.
  if (m_process.state() == QProcess::NotRunning)
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
  m_process.write("quit\n");
  m_process.waitForBytesWritten(1000);
  if (!m_process.waitForFinished(5000))
    return false;
  return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

QString CSimProcess::ErrorText() const {
  return QString::fromLocal8Bit(const_cast<QProcess &>(m_process).readAllStandardError());
}
