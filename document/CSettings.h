#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The values of the section "Settings" of the per-user store (organisation
// "Valdrane", application "Tcx4611"), with their names, types and defaults.
enum class ESetting {
  RetryCount,
  RetryPause,
  ComPort,
  ComBaud,
  AutoLoadDontAsk,
  LangWarning,
  Language,
  LeftView,
  Placement,
  VerifyWrite,
  BackupBeforeWrite,
  UndoLimit, // changes the Edit menu can take back
  NetPort,
  RecentNetPorts,
};

struct SSettingInfo {
  ESetting key;
  const char *name;
  QMetaType::Type type;
  QVariant fallback; // default when absent; invalid for none
  // For a number, what the dialogs can store: `low`..`high`, or one of
  // `choices` where given. Anything else in the store counts as not set.
  int low = 0, high = 0;
  QList<int> choices = {};

  bool Allows(int value) const {
    return choices.isEmpty() ? value >= low && value <= high : choices.contains(value);
  }
};

class CSettings {
public:
  static const QList<SSettingInfo> &Table();
  static const SSettingInfo &Info(ESetting key);

  // Whether the store holds a usable value: a number out of its range is not.
  static bool Has(ESetting key);
  static void Remove(ESetting key);

  // Typed access; a missing, unreadable or (for a number) out-of-range value
  // gives the table's default, or `fallback` where one is given.
  static int Int(ESetting key);
  static int Int(ESetting key, int fallback);
  static void SetInt(ESetting key, int value);
  static QString Text(ESetting key);
  static QString Text(ESetting key, const QString &fallback);
  static void SetText(ESetting key, const QString &value);
  static QByteArray Bytes(ESetting key);
  static void SetBytes(ESetting key, const QByteArray &value);

  // The port by its system name, empty when not set. On Windows the store
  // keeps a serial port's index (0 is COM1, -1 not set); elsewhere the device
  // path. A network port ("tcp://HOST:PORT") has a value of its own, NetPort,
  // and leaves ComPort not set.
  static QString ComPort();
  static void SetComPort(const QString &port);
  // The network ports used last, the latest first, at most kRecentNetPorts.
  static constexpr int kRecentNetPorts = 5;
  static QStringList RecentNetPorts();
  static void AddRecentNetPort(const QString &port);

  // Values of the store outside the section, such as the bar layout "Bars".
  static QVariant Raw(const QString &key);
  static void SetRaw(const QString &key, const QVariant &value);

  static void Sync();

private:
  static void SetComPortText(const QString &port);
};

// The settings of one moment (the window's close, the first show) written in
// one go: while a batch lives, every setter goes to one held store, which is
// written when the outermost batch ends. Without a batch each setter writes
// at once. A setter that would not change the stored value writes nothing.
class CSettingsBatch {
public:
  CSettingsBatch();
  ~CSettingsBatch();
  CSettingsBatch(const CSettingsBatch &) = delete;
  CSettingsBatch &operator=(const CSettingsBatch &) = delete;
};
