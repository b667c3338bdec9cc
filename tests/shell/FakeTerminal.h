/*
 * Replaces the serial component with one that touches no port: the calls return constants, and the
 * address calls answer 1. A test sets opens and statusResult before it runs a command and can read
 * opened afterwards.
 */
#pragma once

#include "link/CTR46Comm2.h"

// A terminal that answers Status with fixed values and nothing else.
class CFakeTerminal : public CTR46Comm2 {
public:
  bool opens = true;
  qint16 statusResult = 0;
  int opened = 0;

  // The counter rises only when opens is true, because && stops at a false left side; after the
  // increment it is nonzero, so the call returns true.
  bool OpenPort(const QString &, bool) override { return opens && ++opened; }
  void BaudRate(qint32) override {}
  void ClosePort() override {}
  void PrepareRead1() override {}
  void PrepareRead2() override {}
  qint16 ReadAddress(qint16) override { return 1; }
  QString AddressText(qint16) const override { return QStringLiteral("0000"); }
  qint16 WriteAddress(qint16, qint32) override { return 1; }
  qint16 ReadStatus() override { return statusResult; }
  QString StatusFirmware() const override { return QStringLiteral("4611 V2.07"); }
  QString StatusDateTime() const override { return QStringLiteral("18.12.26 14:05"); }
  QString StatusBuffered() const override { return QStringLiteral("12"); }
  QString StatusDayOfWeek() const override { return QStringLiteral("Friday"); }
  qint32 StatusResets() const override { return 3; }
  qint32 StatusFatalResets() const override { return 0; }
  qint16 StatusDipSwitch() const override { return 0x85; }
  qint16 SetClock() override { return 0; }
  qint16 SendCommand(qint16) override { return 0; }
};
