#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The terminal simulator as a child process on a fresh pseudo-terminal.
class CSimProcess {
public:
  ~CSimProcess();
  // Starts it with `args`; false when it did not announce its device. It ends
  // itself after `idleMs` without a request, freeing its device for others.
  bool Start(const QStringList &args = {}, int idleMs = 30000);
  // Asks it to quit (saving its memory when started with --save) and waits.
  bool Stop();
  QString Device() const { return m_device; }
  // The next line it prints after the device (the port of --listen); empty
  // when none came in time.
  QString NextLine();
  QString ErrorText() const;
  static QString Program();

private:
  QProcess m_process;
  QString m_device;
};
