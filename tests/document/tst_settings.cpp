/*
 * Checks the settings store both through CSettings and through its file on disk: defaults, key
 * names, the forms of an unset port, and when a change is written. The tests share one store and
 * Qt Test runs them in the order of declaration. The defaults test needs its keys to be absent, so
 * it has to stay ahead of the tests that leave LeftView stored. The last two tests look at the
 * file's bytes and its inode, since a read through CSettings cannot show whether anything was
 * written.
 */
#include "TestMain.h"

#include "document/CSettings.h"

#include <QFile>
#include <QSettings>

#include <sys/stat.h>

class TestSettings : public QObject {
  Q_OBJECT
private slots:
  void defaults_data();
  void defaults();
  void storedUnderSettingsSection();
  void comPortUnsetForms();
  void batchWritesOnceAtItsEnd();
  void unchangedValueWritesNothing();

private:
  // The store's file as it is on disk, not as a QSettings object caches it.
  // Asked once: opening another QSettings on the file would write what a
  // batch holds.
  static QString StoreFile() {
    // The path is fixed at the first call, so that call has to come before a batch is open; both
    // tests that use it look at the file first.
    static const QString path =
        QSettings(QStringLiteral("Valdrane"), QStringLiteral("Tcx4611")).fileName();
    return path;
  }
  static QByteArray OnDisk() {
    QFile file(StoreFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Stands in for "was the file rewritten": saving by renaming a new file over the old one changes
  // the inode. Returns 0 if the file cannot be examined, which the caller rules out before
  // comparing.
  static quint64 Inode() {
    struct stat st {};
    return ::stat(QFile::encodeName(StoreFile()).constData(), &st) == 0 ? st.st_ino : 0;
  }
};

void TestSettings::defaults_data() {
  // The enum travels as an int and defaults() casts it back. The type held in the variant picks
  // the accessor: a string goes through Text(), anything else through Int().
  QTest::addColumn<int>("key");
  QTest::addColumn<QVariant>("value");
  QTest::newRow("RetryCount") << int(ESetting::RetryCount) << QVariant(10);
  QTest::newRow("RetryPause") << int(ESetting::RetryPause) << QVariant(1000);
  QTest::newRow("ComBaud") << int(ESetting::ComBaud) << QVariant(-1);
  QTest::newRow("AutoLoadDontAsk") << int(ESetting::AutoLoadDontAsk) << QVariant(0);
  QTest::newRow("LangWarning") << int(ESetting::LangWarning) << QVariant(1);
  QTest::newRow("Language") << int(ESetting::Language) << QVariant(QStringLiteral("English"));
  QTest::newRow("LeftView") << int(ESetting::LeftView) << QVariant(160);
}

void TestSettings::defaults() {
  QFETCH(int, key);
  QFETCH(QVariant, value);
  const ESetting setting = ESetting(key);
  // With the key absent, the value below can only be the built-in default.
  QVERIFY(!CSettings::Has(setting));
  if (value.typeId() == QMetaType::QString)
    QCOMPARE(CSettings::Text(setting), value.toString());
  else
    QCOMPARE(CSettings::Int(setting), value.toInt());
}

void TestSettings::storedUnderSettingsSection() {
  CSettings::SetInt(ESetting::LeftView, 222);
  CSettings::SetText(ESetting::Language, QStringLiteral("Deutsch"));
  QSettings raw(QStringLiteral("Valdrane"), QStringLiteral("Tcx4611"));
  QCOMPARE(raw.value("Settings/LeftView").toInt(), 222);
  QCOMPARE(raw.value("Settings/Language").toString(), QStringLiteral("Deutsch"));
  QCOMPARE(CSettings::Text(ESetting::Language, QString()), QStringLiteral("Deutsch"));
  CSettings::Remove(ESetting::Language);
  // The second argument replaces the built-in default, so a removed Language gives an empty string
  // here and not "English".
  QCOMPARE(CSettings::Text(ESetting::Language, QString()), QString());
  CSettings::Remove(ESetting::LeftView);
}

// An absent key, an empty string and the number -1 all read as an empty port name.
void TestSettings::comPortUnsetForms() {
  QCOMPARE(CSettings::ComPort(), QString());
  CSettings::SetComPort(QStringLiteral("/dev/pts/7"));
  QCOMPARE(CSettings::ComPort(), QStringLiteral("/dev/pts/7"));
  CSettings::SetComPort(QString());
  QCOMPARE(CSettings::ComPort(), QString());
  CSettings::SetInt(ESetting::ComPort, -1);
  QCOMPARE(CSettings::ComPort(), QString());
  CSettings::Remove(ESetting::ComPort);
}

// The settings of one moment reach the disk together, once.
void TestSettings::batchWritesOnceAtItsEnd() {
  CSettings::SetInt(ESetting::LeftView, 100);
  QVERIFY(OnDisk().contains("LeftView=100"));
  {
    // The batch needs a name: an unnamed object would be destroyed at the end of the statement and
    // hold nothing back. The write happens when the block ends.
    const CSettingsBatch batch;
    CSettings::SetInt(ESetting::LeftView, 222);
    CSettings::SetText(ESetting::Language, QStringLiteral("Deutsch"));
    {
      const CSettingsBatch inner; // a nested batch writes with the outer one
      CSettings::SetBytes(ESetting::Placement, QByteArray("abc"));
    }
    // Checked after the inner batch has ended, which shows that its end did not write while the
    // outer one was open.
    QVERIFY(!OnDisk().contains("222"));
    QVERIFY(!OnDisk().contains("Deutsch"));
    QCOMPARE(CSettings::Int(ESetting::LeftView), 222); // read through the held store
  }
  QVERIFY(OnDisk().contains("LeftView=222"));
  QVERIFY(OnDisk().contains("Language=Deutsch"));
  QCOMPARE(CSettings::Bytes(ESetting::Placement), QByteArray("abc"));
  CSettings::Remove(ESetting::Language);
  CSettings::Remove(ESetting::Placement);
}

// Writing a value that is already stored leaves the file alone (no rewrite, no
// sync), so an ordinary exit costs no disk writes.
void TestSettings::unchangedValueWritesNothing() {
  // Stores both values first, so that the same calls below change nothing.
  CSettings::SetInt(ESetting::LeftView, 180);
  CSettings::SetRaw(QStringLiteral("Bars/StatusBar"), true);
  const quint64 before = Inode();
  QVERIFY(before != 0);
  CSettings::SetInt(ESetting::LeftView, 180);
  CSettings::SetRaw(QStringLiteral("Bars/StatusBar"), true);
  {
    const CSettingsBatch batch;
    CSettings::SetInt(ESetting::LeftView, 180);
  }
  QCOMPARE(Inode(), before);
  // The counter-check: a real change must give a new inode, or the equality above would prove
  // nothing.
  CSettings::SetInt(ESetting::LeftView, 181);
  QVERIFY(Inode() != before);
  QCOMPARE(CSettings::Int(ESetting::LeftView), 181);
}

TCX_TEST_MAIN_CORE(TestSettings)
#include "tst_settings.moc"
