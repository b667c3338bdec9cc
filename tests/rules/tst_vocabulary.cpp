/*
 * Pins down how packed configuration words turn into label texts and how label texts turn back
 * into codes. The data functions list the rows, Qt Test runs the function of the same name once
 * per row, and that run calls LabelCode or FieldText and compares the result. The texts depend on
 * the installed language strings, which the duplicate test swaps for a moment; the other tests
 * expect the English ones. The last two tests check the round trip through both directions and the
 * menu ids tied to the label sets.
 */
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "resources/Strings.h"
#include "rules/Vocabulary.h"

class TestVocabulary : public QObject {
  Q_OBJECT
private slots:
  void labelCode_data();
  void labelCode();
  void duplicateTranslatedLabelsKeepTheirOrder_data();
  void duplicateTranslatedLabelsKeepTheirOrder();
  void fieldText_data();
  void fieldText();
  void labelsRoundTrip();
  void menuData();
};

void TestVocabulary::labelCode_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("code");
  // One code serves several sets: "Off", "S1 = 0" and "January" all give 1. The match is exact, so
  // "on", " On" and "On " miss. A miss gives 0, the same as a real "No effect" or "Sunday", so the
  // code alone does not tell a caller whether the text was known.
  const QList<QPair<const char *, int>> cases = {
      {"No effect", 0},     {"Off", 1},        {"Relay Time", 2}, {"On", 3},
      {"Always", 0},        {"S1 = 0", 1},     {"S1 = 1", 2},     {"S1 = E1", 3},
      {"S2 = 0", 1},        {"S2 = 1", 2},     {"S2 = E2", 3},    {"---___------", 0},
      {"---_---------", 1}, {"__------__", 2}, {"__--____", 3},   {"Function 00", 0},
      {"Function 07", 7},   {"Any", 165},      {"Sunday", 0},     {"Saturday", 6},
      {"January", 1},       {"December", 12},  {"on", 0},         {" On", 0},
      {"On ", 0},           {"", 0},           {"TRUE", 0},
  };
  // The row with the empty text still needs a readable name in the test log; its column gets the
  // empty string itself.
  for (const auto &[text, code] : cases)
    QTest::newRow(text[0] ? text : "empty") << QString::fromUtf8(text) << code;
}

void TestVocabulary::labelCode() {
  QFETCH(QString, text);
  QFETCH(int, code);
  QCOMPARE(LabelCode(text), code);
}

// A translation may give two labels one text; the stored code must then not
// depend on the language, so the label that comes first always wins.
void TestVocabulary::duplicateTranslatedLabelsKeepTheirOrder_data() {
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<int>("code");
  // Neither the string id nor the smaller code picks the winner: here 138 beats 137, while two
  // rows down 137 beats 175 and gives 3 although Function 00 alone would give 0. Only the order in
  // which the labels are searched explains all rows.
  QTest::newRow("No effect before On") << 138 << 137 << 0;
  QTest::newRow("Off before Relay Time") << 139 << 136 << 1;
  QTest::newRow("On before Function 00") << 137 << 175 << 3;
  QTest::newRow("S1 = 0 before S1 = 1") << 129 << 130 << 1;
  QTest::newRow("LED pattern 0 before 1") << 148 << 151 << 0;
  QTest::newRow("Function 07 before Any") << 182 << 194 << 7;
}

void TestVocabulary::duplicateTranslatedLabelsKeepTheirOrder() {
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(int, code);
  CStringTable table;
  QVERIFY(table.Parse(QStringLiteral("@language\tDup\n@charset\t0\n%1\tSame\n%2\tSame\n")
                          .arg(first)
                          .arg(second)
                          .toUtf8()));
  SetLanguageStrings(&table);
  const int got = LabelCode(QStringLiteral("Same"));
  // The strings go back before the compare, because a failing QCOMPARE returns at once and would
  // leave "Same" installed for the tests that follow.
  SetLanguageStrings(nullptr);
  QCOMPARE(got, code);
}

void TestVocabulary::fieldText_data() {
  // Entry 20 holds the value; 21 and 22 are the next two entries.
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("next");
  QTest::addColumn<QString>("afterNext");
  QTest::addColumn<int>("selector");
  QTest::addColumn<QString>("text");
  // 0x050B is 0000 0101 0000 1011. Selector 0 reads bits 0-1 (11, On), selector 1 bits 2-3 (10,
  // Relay Time), selector 4 bit 8 (TRUE) and selector 5 bits 9-10 (10, S1 = 1). The fields left at
  // zero show the first label of their set.
  const QList<std::tuple<int, const char *>> row050B = {
      {0, "On"},   {1, "Relay Time"}, {2, "No effect"}, {3, "No effect"},
      {4, "TRUE"}, {5, "S1 = 1"},     {6, "Always"}};
  for (const auto &[sel, text] : row050B)
    QTest::addRow("050B/%d", sel) << "050B"
                                  << "0000"
                                  << "0000" << sel << text;
  for (int sel = 7; sel <= 14; ++sel)
    QTest::addRow("FFFF/%d", sel) << "FFFF"
                                  << "0000"
                                  << "0000" << sel << "__--____";
  QTest::newRow("FFFF/4") << "FFFF"
                          << "0000"
                          << "0000" << 4 << "TRUE";
  QTest::newRow("0000/4") << "0000"
                          << "0000"
                          << "0000" << 4 << "FALSE";
  // The high byte 0x1B is 00 01 10 11 in pairs from the top, and selectors 7 to 10 give patterns
  // 0, 1, 2 and 3. A reversed order would still pass the FFFF rows, so this value is needed to
  // catch it.
  QTest::newRow("LED order") << "1B00"
                             << "0000"
                             << "0000" << 7 << "---___------";
  QTest::newRow("LED 8") << "1B00"
                         << "0000"
                         << "0000" << 8 << "---_---------";
  QTest::newRow("LED 9") << "1B00"
                         << "0000"
                         << "0000" << 9 << "__------__";
  QTest::newRow("LED 10") << "1B00"
                          << "0000"
                          << "0000" << 10 << "__--____";
  // The month is the low byte, 0x0C = 12; the A5 above it must not leak in.
  QTest::newRow("month") << "A50C"
                         << "0000"
                         << "0000" << 45 << "December";
  QTest::newRow("high any") << "A50C"
                            << "0000"
                            << "0000" << 43 << "Any";
  // Selector 15 also reads the high byte but shows it as a plain number, 0x81 = 129. Even 0xA5
  // stays "165" here, while selector 43 turns that value into "Any".
  QTest::newRow("high byte") << "8100"
                             << "0000"
                             << "0000" << 15 << "129";
  // Months run from 1 to 12, so 0 and 13 give an empty text instead of a neighbouring label.
  QTest::newRow("month 0") << "0000"
                           << "0000"
                           << "0000" << 45 << "";
  QTest::newRow("month 13") << "000D"
                            << "0000"
                            << "0000" << 45 << "";
  // Weekdays start at 0 and come from the low byte of the entry after next, so 7 is already out of
  // range and 0xA5 is "Any".
  QTest::newRow("weekday 0") << "0000"
                             << "0000"
                             << "0000" << 44 << "Sunday";
  QTest::newRow("weekday 7") << "0000"
                             << "0000"
                             << "0007" << 44 << "";
  QTest::newRow("weekday any") << "0000"
                               << "0000"
                               << "00A5" << 44 << "Any";
  // Selectors 40 to 42 read past the entry they are given: 40 takes the low byte of the next one
  // (0x34 = 52), 41 the high byte of the one after (0x56 = 86), 42 the high byte of the next (0x12
  // = 18).
  QTest::newRow("sel 40") << "0000"
                          << "1234"
                          << "5678" << 40 << "52";
  QTest::newRow("sel 41") << "0000"
                          << "1234"
                          << "5678" << 41 << "86";
  QTest::newRow("sel 42") << "0000"
                          << "1234"
                          << "5678" << 42 << "18";
  QTest::newRow("sel 40 any") << "0000"
                              << "00A5"
                              << "0000" << 40 << "Any";
  QTest::newRow("sel 16") << "000B"
                          << "0000"
                          << "0000" << 16 << "1";
  QTest::newRow("sel 18") << "000B"
                          << "0000"
                          << "0000" << 18 << "0";
  QTest::newRow("sel 19") << "000B"
                          << "0000"
                          << "0000" << 19 << "1";
  // Four-bit fields count from the low end: selector 20 gives D = 13, selector 23 the top digit A
  // = 10.
  QTest::newRow("sel 20") << "ABCD"
                          << "0000"
                          << "0000" << 20 << "13";
  QTest::newRow("sel 23") << "ABCD"
                          << "0000"
                          << "0000" << 23 << "10";
  QTest::newRow("sel 30") << "8000"
                          << "0000"
                          << "0000" << 30 << "1";
  // Seven bits, 8 to 14: bit 15 is set too but left out, hence 127 and not 255.
  QTest::newRow("sel 31") << "FF00"
                          << "0000"
                          << "0000" << 31 << "127";
  QTest::newRow("sel 32") << "00E0"
                          << "0000"
                          << "0000" << 32 << "7";
  QTest::newRow("sel 33") << "000F"
                          << "0000"
                          << "0000" << 33 << "7";
  QTest::newRow("sel 34") << "0018"
                          << "0000"
                          << "0000" << 34 << "3";
  QTest::newRow("sel 35") << "00F0"
                          << "0000"
                          << "0000" << 35 << "15";
  QTest::newRow("sel 36") << "0007"
                          << "0000"
                          << "0000" << 36 << "3";
  QTest::newRow("whole value") << "FFFF"
                               << "0000"
                               << "0000" << 99 << "65535";
  QTest::newRow("lower case entry") << "a5ff"
                                    << "0000"
                                    << "0000" << 15 << "165";
}

void TestVocabulary::fieldText() {
  QFETCH(QString, entry);
  QFETCH(QString, next);
  QFETCH(QString, afterNext);
  QFETCH(int, selector);
  QFETCH(QString, text);
  CCnfDoc doc;
  doc.SetEntry(20, entry);
  doc.SetEntry(21, next);
  doc.SetEntry(22, afterNext);
  QCOMPARE(FieldText(doc, 20, quint16(selector)), text);
}

void TestVocabulary::labelsRoundTrip() {
  // For label selectors, LabelCode of the shown text is the field's value.
  CCnfDoc doc;
  for (int v = 0; v < 4; ++v) {
    // The five two-bit fields do not overlap, so each can hold v at once; v = 2 gives 0xA40A, and
    // v = 3 still fits 16 bits.
    doc.SetValue(10, quint16(v | v << 2 | v << 9 | v << 12 | v << 14));
    for (quint16 sel : {0, 1, 5, 6, 7, 8, 14})
      QCOMPARE(LabelCode(FieldText(doc, 10, sel)), v);
  }
}

void TestVocabulary::menuData() {
  const SLabelSet &r1 = LabelSet(ELabelSet::Relay1Condition);
  QCOMPARE(r1.menuId, 131);
  QCOMPARE(r1.labels[3].menuCommand, 32777);
  QCOMPARE(LabelText(ELabelSet::Relay1Condition, 3), QStringLiteral("S1 = E1"));
  QCOMPARE(LabelIndex(ELabelSet::Relay2Condition, QStringLiteral("S2 = E2")), 3);
  // LabelIndex searches one set and reports a miss as -1, unlike LabelCode, whose miss is 0.
  QCOMPARE(LabelIndex(ELabelSet::Relay2Condition, QStringLiteral("S1 = E1")), -1);
  QCOMPARE(LabelSet(ELabelSet::LedPattern).labels[2].menuCommand, 32790);
  QCOMPARE(LabelSet(ELabelSet::RelayAction).menuId, 133);
}

TCX_TEST_MAIN_CORE(TestVocabulary)
#include "tst_vocabulary.moc"
