/*
 * Checks how one event row, four actions, two conditions and a registered flag, is packed into a
 * 16-bit word and read back from a document entry. Packing is tested on texts alone; unpacking
 * goes through entry 30 of a CCnfDoc. The last test joins both directions to show which bits
 * survive.
 */
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "rules/EventRow.h"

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
SEventRowTexts Row(std::array<const char *, 4> a, const char *c1, const char *c2, bool reg) {
  SEventRowTexts row;
  for (int k = 0; k < 4; ++k)
    row.actions[size_t(k)] = QString::fromUtf8(a[size_t(k)]);
  row.condition1 = QString::fromUtf8(c1);
  row.condition2 = QString::fromUtf8(c2);
  row.registered = reg;
  return row;
}
} // namespace

void TestEventRow::pack_data() {
  QTest::addColumn<SEventRowTexts>("row");
  QTest::addColumn<int>("word");
  // Actions take two bits each from bit 0 up, registered is bit 8, and the conditions start at
  // bits 9 and 12. Here On is 3, Relay Time is 2 << 2 = 8, registered is 0x100 and "S1 = 1" is 2
  // << 9 = 0x400, together 0x050B.
  QTest::newRow("0x050B") << Row({"On", "Relay Time", "No effect", "No effect"}, "S1 = 1", "Always",
                                 true)
                          << 0x050B;
  QTest::newRow("all code 1") << Row({"Off", "Off", "Off", "Off"}, "S1 = 0", "S2 = 0", true)
                              << 0x1355;
  QTest::newRow("nothing") << Row({"No effect", "No effect", "No effect", "No effect"}, "Always",
                                  "Always", false)
                           << 0;
  // Action texts match by exact case, so all four give 0. The conditions are swapped between
  // columns yet both pack as code 3: 0x0600 + 0x3000.
  QTest::newRow("unknown texts pack as 0")
      << Row({"on", "", "ON", "Relay time"}, "S2 = E2", "S1 = E1", false) << 0x3600;
}

void TestEventRow::pack() {
  QFETCH(SEventRowTexts, row);
  QFETCH(int, word);
  QCOMPARE(int(PackEventRow(row)), word);
}

void TestEventRow::unpack_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<SEventRowTexts>("row");
  QTest::newRow("FFFF") << "FFFF" << Row({"On", "On", "On", "On"}, "S1 = E1", "S2 = E2", true);
  QTest::newRow("0000") << "0000"
                        << Row({"No effect", "No effect", "No effect", "No effect"}, "Always",
                               "Always", false);
  QTest::newRow("050B") << "050B"
                        << Row({"On", "Relay Time", "No effect", "No effect"}, "S1 = 1", "Always",
                               true);
}

void TestEventRow::unpack() {
  QFETCH(QString, entry);
  QFETCH(SEventRowTexts, row);
  CCnfDoc doc;
  doc.SetEntry(30, entry);
  QCOMPARE(UnpackEventRow(doc, 30), row);
}

void TestEventRow::unusedBitsClearedOnStore() {
  CCnfDoc doc;
  doc.SetEntry(30, QStringLiteral("FFFF"));
  // Bits 11, 14 and 15 belong to no field, so 0xFFFF loses 0xC800.
  QCOMPARE(int(PackEventRow(UnpackEventRow(doc, 30))), 0x37FF);
}

TCX_TEST_MAIN_CORE(TestEventRow)
#include "tst_eventrow.moc"
