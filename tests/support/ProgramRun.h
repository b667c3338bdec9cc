#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of a built program (tcx4611-cli, tcx4611-sim, the editor) as a user
// would start it: the signal dispositions a shell gives, an optional file size
// limit, its own settings folder, a time limit.
struct SProgramRun {
  QString program = {}; // file name in the build's program folder
  QStringList args = {};
  qint64 fileSizeLimit = -1; // bytes; -1 for none
  QString settingsHome = {}; // XDG_CONFIG_HOME of the child; empty for the caller's
  QStringList unset = {};    // environment variables the child does not get
  QString stdoutFile = {};   // standard output into this file; empty to capture it
  int timeoutMs = 20000;

  // Exit status; -1 when it crashed or was killed by a signal (see `signal`),
  // -2 when it did not end in time (it is then killed).
  int exitCode = 0;
  int signal = 0;
  QByteArray out = {}, err = {};

  int Run();
  static QString BinDir();
};
