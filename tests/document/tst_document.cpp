/*
 * Checks the configuration document without a window or a link: the image that NewImage() builds,
 * what survives it, how hex text becomes a word, and how addresses outside 0 to 255 are handled.
 * Each test builds its own CCnfDoc, but the retry defaults come from the CSettings store that all
 * of them share. A test that changes the store therefore has to put it back.
 */
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CSettings.h"

#include <QSignalSpy>

class TestDocument : public QObject {
  Q_OBJECT
private slots:
  void defaultImage();
  void newKeepsLinkSettings();
  void scanHex_data();
  void scanHex();
  void retriesComeFromSettings();
  void entriesOutsideTheImage();
};

void TestDocument::defaultImage() {
  CCnfDoc doc;
  doc.NewImage();
  for (int a = 0; a < 256; ++a) {
    QString expected = QStringLiteral("0000");
    if ((a >= 162 && a <= 169) || (a >= 234 && a <= 241))
      expected = QStringLiteral("8100");
    else if (a >= 126 && a <= 157)
      expected = QStringList{"0001", "0100", "0000", "02FD"}[(a - 126) % 4];
    else if (a == 99)
      expected = QStringLiteral("2222");
    QCOMPARE(doc.Entry(a), expected);
  }
  QCOMPARE(doc.Entry(170), QStringLiteral("0000"));
  QCOMPARE(doc.Entry(242), QStringLiteral("0000"));
  QVERIFY(!doc.IsModified());
}

void TestDocument::newKeepsLinkSettings() {
  CCnfDoc doc;
  doc.SetRetryCount(3);
  doc.SetRetryPause(25);
  doc.SetBaudRate(4800);
  doc.SetPort(QStringLiteral("/dev/ttyS1"));
  doc.SetAskAtStartup(false);
  doc.SetEntry(10, QStringLiteral("1234"));
  // Set by hand so that the later check shows NewImage() clearing the flag.
  doc.SetModified(true);
  // The spy is connected after the setters, so its count of 1 covers NewImage() alone.
  QSignalSpy replaced(&doc, &CCnfDoc::ImageReplaced);
  doc.NewImage();
  QCOMPARE(doc.Entry(10), QStringLiteral("0000"));
  QCOMPARE(doc.RetryCount(), 3);
  QCOMPARE(doc.RetryPause(), 25);
  QCOMPARE(doc.BaudRate(), 4800);
  QCOMPARE(doc.Port(), QStringLiteral("/dev/ttyS1"));
  QCOMPARE(doc.AskAtStartup(), false);
  QVERIFY(!doc.IsModified());
  QCOMPARE(replaced.count(), 1);
}

void TestDocument::scanHex_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::addColumn<bool>("ok");
  QTest::newRow("upper") << "8100" << 0x8100 << true;
  QTest::newRow("lower") << "a5ff" << 0xA5FF << true;
  QTest::newRow("short") << "7" << 7 << true;
  QTest::newRow("five digits read four") << "12345" << 0x1234 << true;
  // Scanning stops at the first character that is not a hex digit and keeps what came before:
  // "12G4" gives 0x12.
  QTest::newRow("trailing junk") << "12G4" << 0x12 << true;
  QTest::newRow("not hex") << "ZZZZ" << 0 << false;
  QTest::newRow("empty") << "" << 0 << false;
}

void TestDocument::scanHex() {
  QFETCH(QString, text);
  QFETCH(int, value);
  QFETCH(bool, ok);
  // Starts as the opposite of the expected answer, so the test fails if ScanHex() leaves the flag
  // unwritten.
  bool scanned = !ok;
  QCOMPARE(int(CCnfDoc::ScanHex(text, &scanned)), value);
  QCOMPARE(scanned, ok);
}

void TestDocument::retriesComeFromSettings() {
  {
    CCnfDoc doc;
    QCOMPARE(doc.RetryCount(), 10);
    QCOMPARE(doc.RetryPause(), 1000);
  }
  CSettings::SetInt(ESetting::RetryCount, 2);
  CSettings::SetInt(ESetting::RetryPause, 50);
  CCnfDoc doc;
  QCOMPARE(doc.RetryCount(), 2);
  QCOMPARE(doc.RetryPause(), 50);
  // Removing the keys brings back the defaults 10 and 1000 for whatever reads the store next.
  CSettings::Remove(ESetting::RetryCount);
  CSettings::Remove(ESetting::RetryPause);
}

void TestDocument::entriesOutsideTheImage() {
  CCnfDoc doc;
  doc.SetEntry(256, QStringLiteral("FFFF"));
  doc.SetEntry(-1, QStringLiteral("FFFF"));
  QCOMPARE(doc.Entry(256), QString());
  QCOMPARE(doc.Entry(-1), QString());
  // 255 is the last valid address. The word reads back as four upper-case hex digits.
  doc.SetValue(255, 0xABCD);
  QCOMPARE(doc.Entry(255), QStringLiteral("ABCD"));
}

TCX_TEST_MAIN_CORE(TestDocument)
#include "tst_document.moc"
