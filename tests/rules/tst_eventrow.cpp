/*
 * Checks how the seven cells of an event row and one 16-bit word are turned into each other.
 * Packing goes from texts through ComposeWord to a number, and unpacking goes from a stored entry
 * through LoadFieldTexts to texts. Both directions use the field ids of the same page row as keys,
 * so the helper that builds the texts has to follow the row's column order.
 */
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "rules/PageCodec.h"

// An event row's word through the page codec, on the first row of Reader 1
// (word 10): the cells' texts packed through LabelCode, the word unpacked
// into the texts the cells show.
class TestEventRow : public QObject {
  Q_OBJECT
private slots:
  void pack_data();
  void pack();
  void unpack_data();
  void unpack();
  void unusedBitsClearedOnStore();
};

namespace {

constexpr qint16 kWord = 10;

// The row's cells by column: relay 1 Action and If, relay 2 Action and If,
// relay 3 Action, relay 4 Action, Registration.
const SPageRow &Row() { return PageDef(kItemReader1)->rows.front(); }

FieldTexts Texts(std::array<const char *, 4> actions, const char *condition1,
                 const char *condition2, bool registered) {
  // The arguments are grouped by kind but the columns alternate action and condition, so the order
  // here has to match Row().fields.
  const std::array<QString, kEventColumnCount> cells{
      QString::fromUtf8(actions[0]),
      QString::fromUtf8(condition1),
      QString::fromUtf8(actions[1]),
      QString::fromUtf8(condition2),
      QString::fromUtf8(actions[2]),
      QString::fromUtf8(actions[3]),
      QLatin1StringView(registered ? kTrueText : kFalseText)};
  FieldTexts texts;
  for (size_t c = 0; c < cells.size(); ++c)
    texts.insert(Row().fields[c].id, cells[c]);
  return texts;
}

FieldTexts RowTexts(const CCnfDoc &doc) {
  // Loading covers the whole page. Only the first row's ids are kept, or the comparison with the
  // seven texts of Texts() would fail on the other rows.
  const FieldTexts all = LoadFieldTexts(doc, *PageDef(kItemReader1));
  FieldTexts row;
  for (const SPageField &field : Row().fields)
    row.insert(field.id, all.value(field.id));
  return row;
}

} // namespace

void TestEventRow::pack_data() {
  QTest::addColumn<FieldTexts>("texts");
  QTest::addColumn<int>("word");
  // Traced from bit 0: On is 3 and Relay Time 2, giving 0x0B, Registration is bit 8, giving
  // 0x0100, and "S1 = 1" is code 2 in bits 9 and 10, giving 0x0400.
  QTest::newRow("0x050B") << Texts({"On", "Relay Time", "No effect", "No effect"}, "S1 = 1",
                                   "Always", true)
                          << 0x050B;
  QTest::newRow("all code 1") << Texts({"Off", "Off", "Off", "Off"}, "S1 = 0", "S2 = 0", true)
                              << 0x1355;
  QTest::newRow("nothing") << Texts({"No effect", "No effect", "No effect", "No effect"}, "Always",
                                    "Always", false)
                           << 0;
  QTest::newRow("unknown texts pack as 0")
      << Texts({"on", "", "ON", "Relay time"}, "S2 = E2", "S1 = E1", false) << 0x3600;
}

void TestEventRow::pack() {
  QFETCH(FieldTexts, texts);
  QFETCH(int, word);
  QCOMPARE(int(ComposeWord(*PageDef(kItemReader1), kWord, texts)), word);
}

void TestEventRow::unpack_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<FieldTexts>("texts");
  // Bits 11, 14 and 15 are set too, but they belong to no cell and must not disturb the texts.
  QTest::newRow("FFFF") << "FFFF" << Texts({"On", "On", "On", "On"}, "S1 = E1", "S2 = E2", true);
  QTest::newRow("0000") << "0000"
                        << Texts({"No effect", "No effect", "No effect", "No effect"}, "Always",
                                 "Always", false);
  QTest::newRow("050B") << "050B"
                        << Texts({"On", "Relay Time", "No effect", "No effect"}, "S1 = 1", "Always",
                                 true);
}

void TestEventRow::unpack() {
  QFETCH(QString, entry);
  QFETCH(FieldTexts, texts);
  CCnfDoc doc;
  doc.SetEntry(kWord, entry);
  QCOMPARE(RowTexts(doc), texts);
}

void TestEventRow::unusedBitsClearedOnStore() {
  CCnfDoc doc;
  doc.SetEntry(kWord, QStringLiteral("FFFF"));
  // Loading and composing drops the three bits without a cell: 0xFFFF less 0x0800, 0x4000 and
  // 0x8000 is 0x37FF.
  QCOMPARE(int(ComposeWord(*PageDef(kItemReader1), kWord, RowTexts(doc))), 0x37FF);
}

TCX_TEST_MAIN_CORE(TestEventRow)
#include "tst_eventrow.moc"
