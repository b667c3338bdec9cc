#pragma once

// One run of a program as a benchmark measures it: wall time from start to
// exit, processor time of all its threads and the peak resident size the
// kernel counted for it. Header only: each benchmark is one source file.

#include <QByteArray>
#include <QList>

#include <chrono>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct SChildRun {
  double ms = 0;
  double cpuMs = 0;
  long peakKb = 0;
  bool ok = false; // exited with status 0
};

// `environment` entries ("NAME=value") are added to the child's. Its standard
// error, and standard output with `quietOutput`, go to /dev/null.
inline SChildRun RunChild(const QByteArray &program, const QList<QByteArray> &args,
                          const QList<QByteArray> &environment, bool quietOutput) {
  std::vector<char *> argv{const_cast<char *>(program.constData())};
  for (const QByteArray &a : args)
    argv.push_back(const_cast<char *>(a.constData()));
  argv.push_back(nullptr);
  std::vector<QByteArray> env(environment.begin(), environment.end());
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    for (QByteArray &e : env)
      putenv(e.data());
    if (FILE *null = std::fopen("/dev/null", "w")) {
      if (quietOutput)
        dup2(fileno(null), STDOUT_FILENO);
      dup2(fileno(null), STDERR_FILENO);
    }
    execv(program.constData(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
    return {};
  const auto end = std::chrono::steady_clock::now();
  const auto cpu = [](const timeval &t) { return double(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return {.ms = std::chrono::duration<double, std::milli>(end - start).count(),
          .cpuMs = cpu(usage.ru_utime) + cpu(usage.ru_stime),
          .peakKb = usage.ru_maxrss,
          .ok = WIFEXITED(status) && WEXITSTATUS(status) == 0};
}
