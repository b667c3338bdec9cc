/*
 * Gives typed access to one per-user QSettings store. A getter builds its key under "Settings/",
 * opens the store through Store() and, for a number, accepts the value only if its table row
 * allows it. Setters pass through Write(), which compares before storing. While a CSettingsBatch
 * lives, all of them share the one held store; otherwise each access opens and closes its own.
 */
#include "document/CSettings.h"

#include <QSettings>

#include <memory>

namespace {

// Non-null while g_batchDepth is above 0. Nested batches change only the depth, so the outermost
// one opens and releases the store.
std::unique_ptr<QSettings> g_batchStore;
int g_batchDepth = 0;

std::unique_ptr<QSettings> OpenStore() {
  return std::make_unique<QSettings>(QStringLiteral("Valdrane"), QStringLiteral("Tcx4611"));
}

// The held store of a batch, or one of its own for a single access, which is
// written when it goes out of scope.
class CStoreRef {
public:
  // A reference made during a batch owns nothing and must not be used after that batch has ended,
  // because g_batchStore is null by then.
  CStoreRef() : m_own(g_batchStore ? nullptr : OpenStore()) {}
  QSettings *operator->() const { return m_own ? m_own.get() : g_batchStore.get(); }

private:
  std::unique_ptr<QSettings> m_own;
};

// The temporary lives to the end of the calling expression, so in Store()->value(...) the store
// stays open until the value has been returned.
CStoreRef Store() { return {}; }

// The file store reads every value back as text (or bytes), so a value is
// unchanged when its text or bytes are.
bool SameValue(const QVariant &stored, const QVariant &value) {
  // Without this test an absent key would equal an empty text, and storing the empty text would
  // never create the key.
  if (!stored.isValid())
    return false;
  // Bytes are compared as bytes, because different arrays that are not valid UTF-8 could become
  // the same text.
  if (value.metaType().id() == QMetaType::QByteArray)
    return stored.toByteArray() == value.toByteArray();
  return stored.toString() == value.toString();
}

void Write(const QString &key, const QVariant &value) {
  CStoreRef store;
  // A stored text "10" equals the number 10 here, so setting 10 again writes nothing.
  if (!SameValue(store->value(key), value))
    store->setValue(key, value);
}

QString Key(ESetting key) {
  return QStringLiteral("Settings/") + QLatin1StringView(CSettings::Info(key).name);
}

bool IsWindows() {
#ifdef Q_OS_WIN
  return true;
#else
  return false;
#endif
}

} // namespace

const QList<SSettingInfo> &CSettings::Table() {
  // The numbers' ranges are the dialogs': Options takes 1 to 65535 for the
  // retries and the pause, Communication 4800 or 9600 baud (-1: not chosen
  // yet, so the first start asks); the rest are switches, the tree's width and
  // the changes Undo keeps (set in the file only).
  constexpr int kWord = 65535;
  // Rows must stand in the order of ESetting, because Info() uses the enum value as the index. A
  // new setting needs its row at the same position.
  static const QList<SSettingInfo> table = {
      {ESetting::RetryCount, "RetryCount", QMetaType::Int, 10, 1, kWord},
      {ESetting::RetryPause, "RetryPause", QMetaType::Int, 1000, 1, kWord},
      {ESetting::ComPort, "ComPort", IsWindows() ? QMetaType::Int : QMetaType::QString,
       IsWindows() ? QVariant(-1) : QVariant(QString()), -1, 255},
      {ESetting::ComBaud, "ComBaud", QMetaType::Int, -1, 0, 0, {-1, 4800, 9600}},
      {ESetting::AutoLoadDontAsk, "AutoLoadDontAsk", QMetaType::Int, 0, 0, 1},
      {ESetting::LangWarning, "LangWarning", QMetaType::Int, 1, 0, 1},
      {ESetting::Language, "Language", QMetaType::QString, QStringLiteral("English")},
      {ESetting::LeftView, "LeftView", QMetaType::Int, 160, 0, kWord},
      {ESetting::Placement, "Placement", QMetaType::QByteArray, QVariant()},
      {ESetting::VerifyWrite, "VerifyWrite", QMetaType::Int, 1, 0, 1},
      {ESetting::BackupBeforeWrite, "BackupBeforeWrite", QMetaType::Int, 1, 0, 1},
      {ESetting::UndoLimit, "UndoLimit", QMetaType::Int, 1000, 1, 100000},
      {ESetting::NetPort, "NetPort", QMetaType::QString, QString()},
      // One port a line, the latest first.
      {ESetting::RecentNetPorts, "RecentNetPorts", QMetaType::QString, QString()},
  };
  return table;
}

const SSettingInfo &CSettings::Info(ESetting key) { return Table()[int(key)]; }

bool CSettings::Has(ESetting key) {
  const QVariant value = Store()->value(Key(key));
  if (!value.isValid())
    return false;
  if (Info(key).type != QMetaType::Int)
    return true;
  bool ok = false;
  const int number = value.toInt(&ok);
  return ok && Info(key).Allows(number);
}

void CSettings::Remove(ESetting key) { Store()->remove(Key(key)); }

int CSettings::Int(ESetting key) { return Int(key, Info(key).fallback.toInt()); }

int CSettings::Int(ESetting key, int fallback) {
  bool ok = false;
  const int value = Store()->value(Key(key)).toInt(&ok);
  // An absent key also fails toInt(). A stored ComBaud of 19200 is not among the choices, so the
  // fallback is returned; the fallback itself is not checked.
  return ok && Info(key).Allows(value) ? value : fallback;
}

void CSettings::SetInt(ESetting key, int value) { Write(Key(key), value); }

QString CSettings::Text(ESetting key) { return Text(key, Info(key).fallback.toString()); }

QString CSettings::Text(ESetting key, const QString &fallback) {
  const QVariant value = Store()->value(Key(key));
  return value.isValid() ? value.toString() : fallback;
}

void CSettings::SetText(ESetting key, const QString &value) { Write(Key(key), value); }

QByteArray CSettings::Bytes(ESetting key) { return Store()->value(Key(key)).toByteArray(); }

void CSettings::SetBytes(ESetting key, const QByteArray &value) { Write(Key(key), value); }

QString CSettings::ComPort() {
  // A network port takes precedence over ComPort, so a serial port shows only once NetPort holds
  // no "://".
  const QString net = Text(ESetting::NetPort);
  if (net.contains(QLatin1StringView("://")))
    return net;
  if (IsWindows()) {
    const int index = Int(ESetting::ComPort);
    return index >= 0 ? QStringLiteral("COM%1").arg(index + 1) : QString();
  }
  const QString port = Text(ESetting::ComPort);
  // A stored -1 (or any number) is the portable form of "not set".
  bool isNumber = false;
  port.toInt(&isNumber);
  return isNumber ? QString() : port;
}

void CSettings::SetComPort(const QString &port) {
  const bool net = port.contains(QLatin1StringView("://"));
  // NetPort must be emptied when a serial port is chosen, or ComPort() would keep returning the
  // old network port. If the key does not exist, none is created.
  if (net || Has(ESetting::NetPort))
    SetText(ESetting::NetPort, net ? port : QString());
  if (net) {
    SetComPortText(QString());
    return;
  }
  SetComPortText(port);
}

void CSettings::SetComPortText(const QString &port) {
  if (IsWindows()) {
    bool ok = false;
    // "COM3" gives 3 and is stored as index 2; "COM0" or a name without the prefix is stored as
    // -1.
    const int number =
        port.startsWith(QLatin1StringView("COM"), Qt::CaseInsensitive) ? port.mid(3).toInt(&ok) : 0;
    SetInt(ESetting::ComPort, ok && number > 0 ? number - 1 : -1);
    return;
  }
  SetText(ESetting::ComPort, port.isEmpty() ? QStringLiteral("-1") : port);
}

QStringList CSettings::RecentNetPorts() {
  QStringList ports = Text(ESetting::RecentNetPorts).split(u'\n', Qt::SkipEmptyParts);
  ports.removeDuplicates();
  return ports.mid(0, kRecentNetPorts);
}

void CSettings::AddRecentNetPort(const QString &port) {
  QStringList ports = RecentNetPorts();
  // Removing the port first moves a known one to the front instead of listing it twice. With five
  // others stored, the oldest drops out.
  ports.removeAll(port);
  ports.prepend(port);
  SetText(ESetting::RecentNetPorts, ports.mid(0, kRecentNetPorts).join(u'\n'));
}

QVariant CSettings::Raw(const QString &key) { return Store()->value(key); }

void CSettings::SetRaw(const QString &key, const QVariant &value) { Write(key, value); }

void CSettings::Sync() { Store()->sync(); }

CSettingsBatch::CSettingsBatch() {
  if (g_batchDepth++ == 0)
    g_batchStore = OpenStore();
}

CSettingsBatch::~CSettingsBatch() {
  if (--g_batchDepth == 0) {
    // The sync must come before the reset, while the store still exists; afterwards each access
    // opens its own again.
    g_batchStore->sync();
    g_batchStore.reset();
  }
}
