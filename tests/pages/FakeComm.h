/*
 * Plays the terminal link for page tests without touching a port. OpenPort() and ClosePort() count
 * their calls and SendCommand() logs each code, while the other overrides do nothing or return
 * fixed values.
 */
#pragma once

#include "link/CTR46Comm2.h"

#include <QList>

// A terminal component that records what the pages ask of it.
class CFakeComm : public CTR46Comm2 {
public:
  bool OpenPort(const QString &, bool) override {
    ++opens;
    return openResult;
  }
  void BaudRate(qint32) override {}
  void ClosePort() override { ++closes; }
  void PrepareRead1() override {}
  void PrepareRead2() override {}
  qint16 ReadAddress(qint16) override { return 0; }
  QString AddressText(qint16) const override { return QStringLiteral("0000"); }
  qint16 WriteAddress(qint16, qint32) override { return 0; }
  qint16 ReadStatus() override { return 0; }
  QString StatusFirmware() const override { return {}; }
  QString StatusDateTime() const override { return {}; }
  QString StatusBuffered() const override { return {}; }
  QString StatusDayOfWeek() const override { return {}; }
  qint32 StatusResets() const override { return 0; }
  qint32 StatusFatalResets() const override { return 0; }
  qint16 StatusDipSwitch() const override { return 0; }
  qint16 SetClock() override { return 0; }
  // Commands stay in the order sent, repeats included.
  qint16 SendCommand(qint16 command) override {
    commands << command;
    return 0;
  }

  // Set this to false before a page opens the port to play a failed open; the attempt still
  // counts.
  bool openResult = true;
  int opens = 0;
  int closes = 0;
  QList<int> commands;
};
