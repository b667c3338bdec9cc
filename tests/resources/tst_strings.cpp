/*
 * Exercises the string tables behind Str: the built-in English texts, the parser for language
 * files, and the lookup that lets an installed language override English one text at a time. The
 * installed language is shared state that Str reads, so the test that sets it also clears it.
 */
#include "TestMain.h"

#include "resources/Strings.h"

class TestStrings : public QObject {
  Q_OBJECT
private slots:
  void builtInEnglish();
  void parseFormat();
  void parseRefusesBadLines_data();
  void parseRefusesBadLines();
  void languageFallsBackPerText();
};

void TestStrings::builtInEnglish() {
  QCOMPARE(EnglishStrings().Language(), QStringLiteral("English"));
  QCOMPARE(Str(154), QStringLiteral("Reader 1"));
  QCOMPARE(StrList(170).size(), 7);
  QCOMPARE(StrList(198).value(11), QStringLiteral("December"));
  QCOMPARE(StrPart(57600, 1), QStringLiteral("New"));
  QCOMPARE(Str(123456), QString());
}

void TestStrings::parseFormat() {
  CStringTable t;
  QVERIFY(t.Parse("# c\n@language\tDeutsch\r\n@charset\t238\n\n5\tA\\nB\\\\C\\tD\n6\t\n"));
  QCOMPARE(t.Language(), QStringLiteral("Deutsch"));
  QCOMPARE(t.CharSet(), 238);
  QCOMPARE(t.Text(5), QStringLiteral("A\nB\\C\tD"));
  // Id 6 has nothing after its tab, yet it must count as an entry; comparing the text alone would
  // not prove that.
  QVERIFY(t.Contains(6));
  QCOMPARE(t.Text(6), QString());
}

void TestStrings::parseRefusesBadLines_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("no tab") << QByteArray("5 A\n");
  QTest::newRow("no number") << QByteArray("x\tA\n");
  QTest::newRow("duplicate") << QByteArray("5\tA\n5\tB\n");
  QTest::newRow("unknown header") << QByteArray("@colour\tred\n");
}

void TestStrings::parseRefusesBadLines() {
  QFETCH(QByteArray, text);
  CStringTable t;
  // Gives the table an entry to lose: a refused parse must leave the earlier content in place.
  QVERIFY(t.Parse("7\tkept\n"));
  QString error;
  QVERIFY(!t.Parse(text, &error));
  QVERIFY(error.startsWith("line "));
  QCOMPARE(t.Text(7), QStringLiteral("kept"));
}

void TestStrings::languageFallsBackPerText() {
  CStringTable german;
  QVERIFY(german.Parse("154\tLeser 1\n"));
  SetLanguageStrings(&german);
  QCOMPARE(Str(154), QStringLiteral("Leser 1"));
  QCOMPARE(Str(155), QStringLiteral("Reader 2"));
  // Null brings back plain English; without it, later Str calls would still find the German text.
  SetLanguageStrings(nullptr);
  QCOMPARE(Str(154), QStringLiteral("Reader 1"));
}

TCX_TEST_MAIN_CORE(TestStrings)
#include "tst_strings.moc"
