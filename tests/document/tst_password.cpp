/*
 * Checks the password file from the hash of the typed text to the bytes on disk and back. Hash()
 * turns a password into a number, Write() stores it behind a header and a version, and Read() and
 * Decode() return it or refuse the data. Tests that write use a temporary folder of their own; one
 * test only reads the file in the source tree.
 */
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "document/CPasswordFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

class TestPassword : public QObject {
  Q_OBJECT
private slots:
  void hash_data();
  void hash();
  void writeAndRead();
  void readAcceptsLongHeaderForms();
  void refused_data();
  void refused();
  void shippedFileHasNoPassword();
  void fifoIsRefusedAtOnce();
  void failedWriteKeepsOldFile();
};

void TestPassword::failedWriteKeepsOldFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tcx4611.dat");
  QVERIFY(CPasswordFile::Write(path, 0x1234));
  QString detail;
  bool written = true;
  {
    // The whole file takes 26 bytes, so a write held to 10 cannot finish. The block ends the limit
    // before the checks, and the old hash must still be readable.
    CFileSizeLimit limit(10);
    written = CPasswordFile::Write(path, 0xBB3D, &detail);
  }
  QVERIFY(!written);
  QVERIFY(!detail.isEmpty());
  quint32 hash = 0;
  QVERIFY(CPasswordFile::Read(path, hash));
  QCOMPARE(hash, 0x1234u);
}

void TestPassword::hash_data() {
  QTest::addColumn<QString>("password");
  QTest::addColumn<uint>("hash");
  // 0xBB3D is the well-known CRC-16/ARC result for "123456789". That CRC starts from 0, so the
  // empty password hashes to 0, the value that also stands for no password.
  QTest::newRow("check value") << "123456789" << 0xBB3Du;
  QTest::newRow("empty") << "" << 0u;
  QTest::newRow("one char") << "A" << 0x30C0u;
}

void TestPassword::hash() {
  QFETCH(QString, password);
  QFETCH(uint, hash);
  QCOMPARE(CPasswordFile::Hash(password), hash);
}

void TestPassword::writeAndRead() {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tcx4611.dat");
  QVERIFY(CPasswordFile::Write(path, 0xBB3D));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  QCOMPARE(data.size(), 26);
  // One length byte (0x11 = 17), 17 header characters, a four-byte version 1 and a four-byte hash
  // make 26. Numbers are stored low byte first, so 0xBB3D becomes 3D BB 00 00.
  QCOMPARE(data, QByteArray("\x11Tcx4x10 Data File\x01\x00\x00\x00\x3D\xBB\x00\x00", 26));
  quint32 hash = 0;
  QVERIFY(CPasswordFile::Read(path, hash));
  QCOMPARE(hash, 0xBB3Du);
}

void TestPassword::readAcceptsLongHeaderForms() {
  quint32 hash = 1;
  const QByteArray tail("\x01\x00\x00\x00\x07\x00\x00\x00", 8);
  QVERIFY(CPasswordFile::Decode(QByteArray("\xFF\x11\x00Tcx4x10 Data File", 20) + tail, hash));
  QCOMPARE(hash, 7u);
  QByteArray wide("\xFF\xFE\xFF\x11", 4);
  // Looping over a QByteArray gives the 17 characters only; looping over the bare literal would
  // add its closing zero as an 18th.
  for (char c : QByteArray("Tcx4x10 Data File"))
    wide += QByteArray(1, c) + '\0';
  QVERIFY(CPasswordFile::Decode(wide + tail, hash));
}

void TestPassword::refused_data() {
  QTest::addColumn<QByteArray>("data");
  QTest::newRow("empty") << QByteArray();
  // Only the case of "data file" differs, so the header comparison has to be case-sensitive.
  QTest::newRow("header") << QByteArray("\x11Tcx4x10 data file\x01\x00\x00\x00\x00\x00\x00\x00",
                                        26);
  QTest::newRow("version") << QByteArray("\x11Tcx4x10 Data File\x02\x00\x00\x00\x00\x00\x00\x00",
                                         26);
  // 24 bytes: the hash field has only two of its four bytes.
  QTest::newRow("short") << QByteArray("\x11Tcx4x10 Data File\x01\x00\x00\x00\x00\x00", 24);
  // No password hashes to more than 16 bits, so such a file locks everyone out.
  QTest::newRow("hash above 65535")
      << QByteArray("\x11Tcx4x10 Data File\x01\x00\x00\x00\x00\x00\x01\x00", 26);
}

void TestPassword::refused() {
  QFETCH(QByteArray, data);
  quint32 hash = 0;
  QVERIFY(!CPasswordFile::Decode(data, hash));
}

void TestPassword::shippedFileHasNoPassword() {
  // The source tree's file: the built one is the installation's, which a
  // person running the editor may have given a password.
  quint32 hash = 1;
  QVERIFY(CPasswordFile::Read(QStringLiteral(TCX_SOURCE_DIR "/resources/Tcx4611.dat"), hash));
  QCOMPARE(hash, 0u);
}

// At start-up a FIFO in the data file's place would hang the editor before
// any window; it is a bad installation like any other unusable file.
void TestPassword::fifoIsRefusedAtOnce() {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tcx4611.dat");
  QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  quint32 hash = 0;
  QVERIFY(!CPasswordFile::Read(path, hash));
  QVERIFY(!CPasswordFile::Write(path, 0));
  // The refused write must not have put a regular file in the FIFO's place.
  QVERIFY(!QFileInfo(path).isFile());
}

TCX_TEST_MAIN_CORE(TestPassword)
#include "tst_password.moc"
