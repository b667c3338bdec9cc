#pragma once

#include "link/LinkFailure.h"

#include <QString>

// The terminal communication component. Every terminal exchange of the editor
// (transfer, status, clock, direct command) goes through this interface only;
// the serial component, the terminal simulator's peer and test doubles sit
// behind it. Results are short integers, 0 for success. Every operation runs on
// the user-interface thread and returns when done.
class CTR46Comm2 {
public:
  virtual ~CTR46Comm2() = default;

  // Opens the port by its system name ("COM1", "/dev/ttyUSB0") exclusively, or
  // a network port ("tcp://HOST:PORT", "rfc2217://HOST:PORT").
  // The flag is always false.
  virtual bool OpenPort(const QString &port, bool flag) = 0;
  // Why the last OpenPort failed, in the user's words; empty when unknown.
  virtual QString OpenPortError() const { return {}; }
  // Why the open line failed since (a dropped connection), in the user's
  // words; empty while it works or when unknown.
  virtual QString LineError() const { return {}; }
  // Property set: 4800 or 9600, right after a successful OpenPort.
  virtual void BaudRate(qint32 baud) = 0;
  virtual void ClosePort() = 0;

  // Once each, in this order, before a configuration read.
  virtual void PrepareRead1() = 0;
  virtual void PrepareRead2() = 0;

  virtual qint16 ReadAddress(qint16 address) = 0;
  // The word last read at `address`, as four upper-case hexadecimal digits.
  virtual QString AddressText(qint16 address) const = 0;
  virtual qint16 WriteAddress(qint16 address, qint32 value) = 0;

  virtual qint16 ReadStatus() = 0;
  virtual QString StatusFirmware() const = 0;
  virtual QString StatusDateTime() const = 0;
  virtual QString StatusBuffered() const = 0;
  virtual QString StatusDayOfWeek() const = 0;
  virtual qint32 StatusResets() const = 0;
  virtual qint32 StatusFatalResets() const = 0;
  virtual qint16 StatusDipSwitch() const = 0;

  virtual qint16 SetClock() = 0;
  // 0 done; 1 no acknowledgement after the start-of-header byte; 2 command
  // string not sent; 3 no acknowledgement after the command string; 4 terminal
  // busy or not connected.
  virtual qint16 SendCommand(qint16 command) = 0;

  // What came back in the last exchange that failed.
  virtual ELinkFailure LastFailure() const { return ELinkFailure::Unknown; }
  // After a failed ReadAddress or WriteAddress: the address that failed, when
  // it is another than the one asked (a word of a block); -1 otherwise.
  virtual qint16 FailedAddress() const { return -1; }
  // What went over the line during the last operation, as text; empty when
  // the component keeps no trace or nothing ran yet.
  virtual QString TransferTrace() const { return {}; }
};

// The component of the main window, reached by commands and pages.
CTR46Comm2 *AppComm();
void SetAppComm(CTR46Comm2 *comm);
