/*
 * Runs a table of byte strings through ReadCountedString and compares the result, the new position
 * and, on success, the text. Qt Test calls lengths() once for each row that lengths_data() adds,
 * with position 0 at the start. A separate test starts inside the data and reads on from the
 * position the call before it left.
 */
#include "TestMain.h"

#include "document/CountedString.h"

// The counted-string reader's contract: every form is read exactly as long as
// its length says, and a length that runs one byte past the data is refused
// with the position left alone.
class TestCountedString : public QObject {
  Q_OBJECT
private slots:
  void lengths_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("end");
    // The size is given because a QByteArray built from a bare pointer stops at the first zero
    // byte and would hold only "a".
    const QByteArray wideAb("a\0b\0", 4);
    // The literal is split after the length byte because a hex escape takes every hex digit that
    // follows, and "a" and "b" are hex digits. The end is 1 length byte plus 2 characters, 3.
    QTest::newRow("short, exact") << QByteArray("\x02"
                                                "ab")
                                  << true << "ab" << 3;
    QTest::newRow("short, one too long") << QByteArray("\x03"
                                                       "ab")
                                         << false << "" << 0;
    QTest::newRow("short, more data after") << QByteArray("\x01"
                                                          "ab")
                                            << true << "a" << 2;
    QTest::newRow("empty") << QByteArray("\x00", 1) << true << "" << 1;
    QTest::newRow("no length") << QByteArray() << false << "" << 0;
    // FF announces a two-byte length, low byte first: 02 00 is 2, so the text ends at 3 + 2 = 5.
    QTest::newRow("16-bit, exact") << QByteArray("\xFF\x02\x00"
                                                 "ab",
                                                 5)
                                   << true << "ab" << 5;
    QTest::newRow("16-bit, one too long") << QByteArray("\xFF\x03\x00"
                                                        "ab",
                                                        5)
                                          << false << "" << 0;
    // FF, then FF FF in the two-byte length's place, leads to a four-byte length: 1 + 2 + 4 bytes
    // of prefix and 2 of text end at 9.
    QTest::newRow("32-bit, exact") << QByteArray("\xFF\xFF\xFF\x02\x00\x00\x00"
                                                 "ab",
                                                 9)
                                   << true << "ab" << 9;
    QTest::newRow("32-bit, one too long") << QByteArray("\xFF\xFF\xFF\x03\x00\x00\x00"
                                                        "ab",
                                                        9)
                                          << false << "" << 0;
    // After FF FE FF the length byte counts characters, not bytes: 2 characters take 4 bytes, so
    // the end is 4 + 4 = 8.
    QTest::newRow("wide, exact") << QByteArray("\xFF\xFE\xFF\x02", 4) + wideAb << true << "ab" << 8;
    QTest::newRow("wide, one byte short")
        << QByteArray("\xFF\xFE\xFF\x02", 4) + wideAb.left(3) << false << "" << 0;
    QTest::newRow("wide, one character too long")
        << QByteArray("\xFF\xFE\xFF\x03", 4) + wideAb << false << "" << 0;
  }
  void lengths() {
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(int, end);
    qsizetype pos = 0;
    QString got = QStringLiteral("untouched");
    QCOMPARE(ReadCountedString(data, pos, got), ok);
    QCOMPARE(pos, qsizetype(end));
    if (ok)
      QCOMPARE(got, text);
  }

  void readsAtAnOffset() {
    // The first string's length byte is at 2 and its text ends at 5; the second takes bytes 5 and
    // 6. That leaves the position at 7, the size of the data, where a further read has to fail.
    const QByteArray data("xx\x02"
                          "ab\x01"
                          "c",
                          7);
    qsizetype pos = 2;
    QString text;
    QVERIFY(ReadCountedString(data, pos, text));
    QCOMPARE(text, QStringLiteral("ab"));
    QVERIFY(ReadCountedString(data, pos, text));
    QCOMPARE(text, QStringLiteral("c"));
    QCOMPARE(pos, data.size());
    QVERIFY(!ReadCountedString(data, pos, text));
  }
};

TCX_TEST_MAIN_CORE(TestCountedString)
#include "tst_countedstring.moc"
