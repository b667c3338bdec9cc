#pragma once

#include "link/CTR46Comm2.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <functional>

// A terminal component in memory for tests: 256 words, a log of every call in
// order ("OpenPort /dev/ttyS0", "BaudRate 9600", "ReadAddress 10",
// "WriteAddress 20 BFFF", "ClosePort", ...), scripted failures and results,
// and hooks that run at a chosen call (to press Cancel during a retry, say).
// The log may be shared with a scripted UI so that tests see one order.
class CScriptedTerminal : public CTR46Comm2 {
public:
  explicit CScriptedTerminal(QStringList *log = nullptr);

  std::array<quint16, 256> memory{};

  // Scripted failures: OpenPort answers false; an address fails its next
  // `times` reads or writes with `result`; every address from `first` on fails.
  bool openFails = false;
  void FailAddress(int address, int times, qint16 result = 1);
  void FailFrom(int first, qint16 result = 1);

  qint16 readStatusResult = 0;
  QString firmware = QStringLiteral("V2.31");
  QString dateTime = QStringLiteral("2024.05.17 14:05");
  QString buffered = QStringLiteral("12");
  QString dayOfWeek = QStringLiteral("4");
  qint32 resets = 3;
  qint32 fatalResets = 0;
  qint16 dipSwitch = 0x0080;
  qint16 setClockResult = 0;
  qint16 sendCommandResult = 0;
  // What LastFailure() says came back.
  ELinkFailure failure = ELinkFailure::Unknown;
  // Replaces AddressText's answer for an address (a malformed word, say).
  QHash<int, QString> addressTextOverride;

  // Runs `action` right after the `nth` call logged exactly as `entry`.
  void OnCall(const QString &entry, std::function<void()> action, int nth = 1);

  QStringList &Log() { return *m_log; }
  // The calls logged so far whose text starts with `prefix`.
  QStringList Calls(const QString &prefix) const;
  bool IsOpen() const { return m_open; }

  bool OpenPort(const QString &port, bool flag) override;
  void BaudRate(qint32 baud) override;
  void ClosePort() override;
  void PrepareRead1() override;
  void PrepareRead2() override;
  qint16 ReadAddress(qint16 address) override;
  QString AddressText(qint16 address) const override;
  qint16 WriteAddress(qint16 address, qint32 value) override;
  qint16 ReadStatus() override;
  QString StatusFirmware() const override { return firmware; }
  QString StatusDateTime() const override { return dateTime; }
  QString StatusBuffered() const override { return buffered; }
  QString StatusDayOfWeek() const override { return dayOfWeek; }
  qint32 StatusResets() const override { return resets; }
  qint32 StatusFatalResets() const override { return fatalResets; }
  qint16 StatusDipSwitch() const override { return dipSwitch; }
  qint16 SetClock() override;
  qint16 SendCommand(qint16 command) override;
  ELinkFailure LastFailure() const override { return failure; }

private:
  void Record(const QString &entry);
  // The scripted result of an exchange with `address`; 0 when it goes through.
  qint16 AddressResult(int address);

  struct SHook {
    QString entry;
    int nth;
    std::function<void()> action;
  };
  QStringList m_ownLog;
  QStringList *m_log;
  QList<SHook> m_hooks;
  QHash<QString, int> m_counts;
  QHash<int, QPair<int, qint16>> m_failures;
  int m_failFrom = -1;
  qint16 m_failFromResult = 1;
  bool m_open = false;
};

// Canned terminals that fail as a real line does, for one battery of tests
// over all of them: a port that does not open, a terminal that never answers,
// one that is always busy, and one that answers with words that are no words.
class CUnreachableTerminal : public CScriptedTerminal {
public:
  explicit CUnreachableTerminal(QStringList *log = nullptr) : CScriptedTerminal(log) {
    openFails = true;
  }
};

class CSilentTerminal : public CScriptedTerminal {
public:
  explicit CSilentTerminal(QStringList *log = nullptr) : CScriptedTerminal(log) {
    FailFrom(0, 1);
    readStatusResult = 1;
    setClockResult = 1;
    sendCommandResult = 1;
  }
};

class CBusyTerminal : public CScriptedTerminal {
public:
  explicit CBusyTerminal(QStringList *log = nullptr) : CScriptedTerminal(log) {
    FailFrom(0, 3);
    readStatusResult = 3;
    setClockResult = 3;
    sendCommandResult = 4;
  }
};

class CGarbageTerminal : public CScriptedTerminal {
public:
  explicit CGarbageTerminal(QStringList *log = nullptr) : CScriptedTerminal(log) {
    for (int a = 0; a < 256; ++a)
      addressTextOverride.insert(a, QStringLiteral("G%1").arg(a % 10));
  }
};
