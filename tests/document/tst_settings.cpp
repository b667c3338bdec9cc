#include "TestMain.h"

#include "document/CSettings.h"

#include <QSettings>

class TestSettings : public QObject {
  Q_OBJECT
private slots:
  void defaults_data();
  void defaults();
  void storedUnderSettingsSection();
  void comPortUnsetForms();
};

void TestSettings::defaults_data() {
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
  QCOMPARE(CSettings::Text(ESetting::Language, QString()), QString());
  CSettings::Remove(ESetting::LeftView);
}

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

TCX_TEST_MAIN_CORE(TestSettings)
#include "tst_settings.moc"
