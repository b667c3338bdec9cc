#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The site commands' runner: each terminal's command is one run of this very
// tool in a child process, so a terminal that hangs, fails or crashes takes
// nothing else with it, and every run is the tested single-terminal command.

inline constexpr int kMaxSiteJobs = 32;

struct SSiteTask {
  QString name;
  QString port;
  QStringList args; // the tool's arguments for this terminal
};

struct SSiteTaskResult {
  // The child's exit status; -1 when it was never started or did not end normally.
  int exitCode = -1;
  bool started = false;
  bool interrupted = false; // Ctrl+C came while it ran
  QByteArray out;           // its standard output
  QStringList messages;     // the lines of its standard error that were no progress
};

// The key under which two port names are the same port.
QString SitePortKey(const QString &port);

// The number of jobs by default: one per distinct port, at most kMaxSiteJobs.
int DefaultSiteJobs(const QList<SSiteTask> &tasks);

// Runs the tasks, at most `jobs` at once and never two on one port at once,
// in the order given where the ports allow. On a terminal, standard error
// shows one line per terminal while they run. Ctrl+C reaches the running
// children, which stop as after Cancel; tasks not yet started stay so.
QList<SSiteTaskResult> RunSiteTasks(const QList<SSiteTask> &tasks, int jobs);

// The reason of a failed run in one line.
QString SiteFailureText(const SSiteTaskResult &result);
