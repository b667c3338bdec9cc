#pragma once

#include "SimListen.h"

#include <QString>

class CSimTerminal;
class QCoreApplication;

// What the command line asks of the simulator besides the terminal itself.
struct SSimOptions {
  int baud = 9600;
  double turnaroundMs = 2;
  bool lineTime = true;    // emulate byte times
  double idleMs = -1;      // > 0: leave after this long without a request
  bool verbose = false;    // report every frame on standard error
  bool strictBaud = false; // garble every answer while the line is at another speed
  QString device;          // serve this device; empty: a new pseudo-terminal
  bool save = false;       // save the words to savePath on exit
  QString savePath;
  SSimListen listen; // the TCP port it serves as well
};

// Parses the command line into `options` and sets `sim` up from it (faults,
// status, clock, the words of --config). Returns -1 when the simulator can
// run, otherwise the exit status, after saying why on standard error.
int ParseSimOptions(const QCoreApplication &app, CSimTerminal &sim, SSimOptions *options);
