#pragma once

#include "ScriptedLinkUi.h"
#include "ScriptedTerminal.h"
#include "document/CCnfDoc.h"

// A document set up for a link, a scripted terminal and a scripted UI that
// share one log, so tests can assert the order of calls and messages.
struct SLinkFixture {
  QStringList log;
  CCnfDoc doc;
  CScriptedTerminal terminal{&log};
  CScriptedLinkUi ui{&log};

  SLinkFixture() {
    doc.SetPort(QStringLiteral("/dev/ttyS0"));
    doc.SetBaudRate(9600);
    doc.SetRetryCount(10);
    doc.SetRetryPause(250);
  }

  // The position of the first log entry equal to `entry`, -1 when absent.
  int IndexOf(const QString &entry) const { return log.indexOf(entry); }
  int LastIndexOf(const QString &entry) const { return log.lastIndexOf(entry); }
  // The log without the per-address traffic, for checking the frame of a command.
  QStringList Frame() const {
    QStringList frame;
    for (const QString &e : log)
      if (!e.startsWith(QLatin1String("ReadAddress")) &&
          !e.startsWith(QLatin1String("WriteAddress")))
        frame.append(e);
    return frame;
  }
};
