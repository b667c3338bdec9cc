/*
 * Exercises reading and writing of configuration files by CConfigFile against a CCnfDoc document.
 * Small builders assemble raw bytes for counted strings and a 256-word image, and the tests write
 * those bytes to a shared temporary directory, open them and compare the document's entries, path
 * and modified flag. Saves are checked the other way round, by reading the bytes back. Failed
 * operations must leave the document as it was, and a failed save must also leave the target as it
 * was.
 */
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

namespace {

// The two-byte buffer has no terminating zero, so the length is passed explicitly; this also keeps
// zero bytes, as in Le16(1), which gives 01 00.
QByteArray Le16(quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  return QByteArray(b, 2);
}

QByteArray Le32(quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  return QByteArray(b, 4);
}

// Counted strings in each form the reader accepts.
QByteArray Short(const QByteArray &s) { return char(s.size()) + s; }
QByteArray Long16(const QByteArray &s) { return "\xFF" + Le16(quint16(s.size())) + s; }
// The 16-bit length 0xFFFF acts as an escape announcing a 32-bit length, so "4510" becomes FF FF
// FF 04 00 00 00 followed by the text.
QByteArray Long32(const QByteArray &s) {
  return "\xFF" + Le16(0xFFFF) + Le32(quint32(s.size())) + s;
}
// The marker FF FE FF comes before the count, and the count is in characters, not bytes: "4511"
// has count 4 but eight bytes of text. Each byte is zero-extended to 16 bits.
QByteArray Wide(const QByteArray &s) {
  QByteArray text;
  for (char c : s)
    text += Le16(quint16(quint8(c)));
  return "\xFF" + Le16(0xFFFE) + char(s.size()) + text;
}
// Keeps the three marker bytes, replaces the one-byte count at index 3 with FF and a 16-bit count,
// then appends the text from index 4.
QByteArray WideLong(const QByteArray &s) {
  QByteArray w = Wide(s);
  return w.left(3) + "\xFF" + Le16(quint16(s.size())) + w.mid(4);
}

// Each word differs from its neighbours, so a shifted or byte-swapped read shows up. With fill
// 0x100, word 10 is 0x010A.
QByteArray Image(quint16 fill) {
  QByteArray out;
  for (int a = 0; a < 256; ++a)
    out += Le16(quint16(fill + a));
  return out;
}

} // namespace

// Qt Test runs the private slots as tests, calling init before each one and taking rows from the
// slot with the matching _data suffix. The directory lasts as long as the test object, so files
// from earlier tests and rows remain, and tests use distinct names.
class TestConfigFile : public QObject {
  Q_OBJECT
private slots:
  void init();
  void savedDefaultImageBytes();
  void acceptedForms_data();
  void acceptedForms();
  void refused_data();
  void refused();
  void saveOntoFailingDeviceKeepsOldFile();
  void saveClearsModifiedAndNamesDocument();
  void nonRegularFilesAreRefused();

private:
  QTemporaryDir m_dir;
  QString Path(const char *name) const { return m_dir.filePath(QLatin1StringView(name)); }
  // Opening with WriteOnly truncates an existing file, so rows can reuse a name. The QFile
  // destructor flushes and closes before the caller opens the path again.
  void WriteFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
};

void TestConfigFile::init() { QVERIFY(m_dir.isValid()); }

void TestConfigFile::savedDefaultImageBytes() {
  CCnfDoc doc;
  doc.NewImage();
  QCOMPARE(CConfigFile::Save(Path("default.4x10"), doc), EFileResult::Ok);
  QFile f(Path("default.4x10"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  // 8 bytes of header string, 2 of version, 5 of tag and 256 words of 2 bytes make 527.
  QCOMPARE(data.size(), 527);
  // The explicit length keeps the embedded zero byte, and the split literal stops \x04 from
  // absorbing the hex digits of "4611".
  QCOMPARE(data.left(15), QByteArray("\x07Tcx4x10\x01\x00\x04"
                                     "4611",
                                     15));
  QCOMPARE(data.mid(15, 2), QByteArray("\x00\x00", 2));
  // Word 99 starts at 15 + 2 * 99 = 213.
  QCOMPARE(data.mid(213, 2), QByteArray("\x22\x22"));
  // The low byte comes first, so word 162 is 0x8100.
  QCOMPARE(data.mid(15 + 2 * 162, 2), QByteArray("\x00\x81", 2));
}

void TestConfigFile::acceptedForms_data() {
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<QString>("path");
  const QByteArray version = Le16(1);
  QTest::newRow("short") << Short("Tcx4x10") + version + Short("4611") + Image(0) << "short";
  QTest::newRow("16-bit") << Long16("Tcx4x10") + version + Long16("4610") + Image(0) << "l16";
  QTest::newRow("32-bit") << Long32("Tcx4x10") + version + Long32("4510") + Image(0) << "l32";
  QTest::newRow("wide") << Wide("Tcx4x10") + version + Wide("4511") + Image(0) << "wide";
  QTest::newRow("wide 16-bit") << WideLong("Tcx4x10") + version + Short("4611") + Image(0)
                               << "widelong";
  QTest::newRow("trailing bytes") << Short("Tcx4x10") + version + Short("4611") + Image(0) + "x"
                                  << "trailing";
}

void TestConfigFile::acceptedForms() {
  QFETCH(QByteArray, data);
  QFETCH(QString, path);
  const QString file = m_dir.filePath(path);
  WriteFile(file, data);
  CCnfDoc doc;
  // Set beforehand so that the later check proves Open clears the flag.
  doc.SetModified(true);
  QSignalSpy replaced(&doc, &CCnfDoc::ImageReplaced);
  QCOMPARE(CConfigFile::Open(file, doc), EFileResult::Ok);
  for (int a = 0; a < 256; ++a)
    QCOMPARE(doc.Entry(a), CCnfDoc::FormatWord(quint16(a)));
  QVERIFY(!doc.IsModified());
  QCOMPARE(doc.PathName(), file);
  QCOMPARE(replaced.count(), 1);
  // Whatever the tag was, the file is saved as a 4611 configuration.
  QCOMPARE(CConfigFile::Save(file, doc), EFileResult::Ok);
  // Offset 10 skips the 8-byte header string and the 2-byte version, landing on the tag's count
  // byte.
  QFile f(file);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll().mid(10, 5), QByteArray("\x04"
                                              "4611"));
}

void TestConfigFile::refused_data() {
  QTest::addColumn<QByteArray>("data");
  // The base for the truncated rows; its 527 bytes are valid until cut.
  const QByteArray good = Short("Tcx4x10") + Le16(1) + Short("4611") + Image(0x100);
  QTest::newRow("header case") << Short("TCX4x10") + Le16(1) + Short("4611") + Image(0);
  QTest::newRow("version 2") << Short("Tcx4x10") + Le16(2) + Short("4611") + Image(0);
  QTest::newRow("unknown tag") << Short("Tcx4x10") + Le16(1) + Short("4612") + Image(0);
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("one word short") << good.left(good.size() - 2);
  QTest::newRow("one byte short") << good.left(good.size() - 1);
  QTest::newRow("ends in header") << good.left(4);
  // Eight header bytes plus only half of the version word.
  QTest::newRow("ends in version") << good.left(9);
  // Claims almost 4 GiB of text with three bytes present, so the length has to be checked against
  // the data that is really there.
  QTest::newRow("huge 32-bit length") << "\xFF" + Le16(0xFFFF) + Le32(0xFFFFFFF0) + "Tcx";
  // A count of 0x7FFFFFFF wide characters needs 0xFFFFFFFE bytes, which no longer fits a signed
  // 32-bit integer.
  QTest::newRow("huge wide length")
      << "\xFF" + Le16(0xFFFE) + "\xFF" + Le16(0xFFFF) + Le32(0x7FFFFFFF) + "T";
  QTest::newRow("wide marker twice") << "\xFF" + Le16(0xFFFE) + "\xFF" + Le16(0xFFFE) + "\x01";
}

void TestConfigFile::refused() {
  QFETCH(QByteArray, data);
  const QString bad = Path("bad.4x10");
  WriteFile(bad, data);
  CCnfDoc doc;
  doc.NewImage();
  // Gives the document values that none of the bad images would produce at entry 10, so even a
  // partial load would be noticed.
  doc.SetEntry(10, QStringLiteral("1234"));
  doc.SetPathName(Path("previous.4x10"));
  doc.SetModified(true);
  QCOMPARE(CConfigFile::Open(bad, doc), EFileResult::Invalid);
  QCOMPARE(doc.Entry(10), QStringLiteral("1234"));
  QCOMPARE(doc.Entry(99), QStringLiteral("2222"));
  QCOMPARE(doc.PathName(), Path("previous.4x10"));
  QVERIFY(doc.IsModified());
  QCOMPARE(CConfigFile::MessageText(EFileResult::Invalid, bad, {}),
           QStringLiteral("Invalid configuration data!"));
}

void TestConfigFile::saveOntoFailingDeviceKeepsOldFile() {
  const QString path = Path("kept.4x10");
  const QByteArray old = "old contents";
  WriteFile(path, old);
  CCnfDoc doc;
  doc.NewImage();
  doc.SetModified(true);
  QString detail;
  EFileResult result;
  {
    // The block confines the limit object to the save, so it is destroyed before the checks below
    // use files again.
    CFileSizeLimit limit(100);
    result = CConfigFile::Save(path, doc, &detail);
  }
  QCOMPARE(result, EFileResult::WriteFailed);
  QVERIFY(!detail.isEmpty());
  QVERIFY(doc.IsModified());
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), old);
  // Also catches a leftover temporary file whose name starts with the target's name.
  QCOMPARE(QDir(m_dir.path()).entryList({"kept*"}, QDir::Files), QStringList{"kept.4x10"});
}

void TestConfigFile::saveClearsModifiedAndNamesDocument() {
  CCnfDoc doc;
  doc.NewImage();
  doc.SetModified(true);
  QCOMPARE(CConfigFile::Save(Path("named.4x10"), doc), EFileResult::Ok);
  QVERIFY(!doc.IsModified());
  QCOMPARE(doc.PathName(), Path("named.4x10"));
  QCOMPARE(CConfigFile::Save(m_dir.filePath("missing/dir/x.4x10"), doc), EFileResult::WriteFailed);
}

// Opening a FIFO would wait for a writer for ever and saving onto it (or onto
// a device) would replace it; the document keeps what it had.
void TestConfigFile::nonRegularFilesAreRefused() {
  const QString fifo = m_dir.filePath("pipe.4x10");
  QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  CCnfDoc doc;
  doc.NewImage();
  doc.SetPathName(QStringLiteral("kept.4x10"));
  QString detail;
  QCOMPARE(CConfigFile::Open(fifo, doc, &detail), EFileResult::OpenFailed);
  QVERIFY(CConfigFile::MessageText(EFileResult::OpenFailed, fifo, detail).contains(fifo));
  QVERIFY(detail.contains(QStringLiteral("not a regular file")));
  QCOMPARE(doc.PathName(), QStringLiteral("kept.4x10"));
  doc.SetModified(true);
  QCOMPARE(CConfigFile::Save(fifo, doc, &detail), EFileResult::WriteFailed);
  QVERIFY(doc.IsModified());
  // Had the save put a regular file in place of the pipe, isFile would return true.
  QVERIFY(!QFileInfo(fifo).isFile());
  QCOMPARE(CConfigFile::Save("/dev/null", doc, &detail), EFileResult::WriteFailed);
  QCOMPARE(CConfigFile::Save(m_dir.path(), doc, &detail), EFileResult::WriteFailed);
  QVERIFY(detail.contains(QStringLiteral("folder")));
  // Read fills a plain word array without a document. /dev/zero never reaches end of file, so it
  // must be turned down by file type, not by content.
  ConfigWords words{};
  QCOMPARE(CConfigFile::Read("/dev/zero", words, &detail), EFileResult::OpenFailed);
}

TCX_TEST_MAIN_CORE(TestConfigFile)
#include "tst_configfile.moc"
