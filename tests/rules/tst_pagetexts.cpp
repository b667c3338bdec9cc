/*
 * Tests the rules that turn configuration words into page texts and back, for the pages of the
 * page list. SetFieldText stores one text, PageTexts reads the page again, and the tests compare
 * both the texts shown and the 256 raw words. General sweeps check properties that hold for the
 * listed pages, such as ownership of words, and fixed cases pin the bit layout with known words.
 * Control ids are unique only within a page, so each lookup needs the page's item as well as the
 * id.
 */
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/ImageMap.h"
#include "rules/PageList.h"
#include "rules/PageTexts.h"

#include <map>
#include <set>

// One battery over every page of the page list, through the Qt Core functions
// alone: what each field offers, set by the page's store rule, reads back as
// that text and touches only the page's own words.
class TestPageTexts : public QObject {
  Q_OBJECT
private slots:
  void everyOfferReadsBack_data();
  void everyOfferReadsBack();
  void refusedTextsChangeNothing();
  void listAndMapAgree();
  void treeHoldsEveryPage();
  void defaultImage();
  void storeCases_data();
  void storeCases();
  void timeSetupRecords_data();
  void timeSetupRecords();
  void wrongCheckSumRewritten();
  void outOfRangeBytes();
  void eventCodeFifteenKept();
  void hiddenIDEventKept();
  void loadTexts();
};

using Settings = QList<QPair<int, QString>>;
using Words = QList<QPair<int, int>>;

namespace {

// A varied image: every word differs, time setup bytes stay in range.
void Fill(CCnfDoc &doc) {
  // The cast wraps sums above 0xFFFF: word 254 is 0xEEEE + 9398 = 70564, stored as 5028.
  for (int a = 0; a < 256; ++a)
    doc.SetValue(a, quint16(0x1111 * (a % 15) + 37 * a));
  // Eight records of four words each. The first three get valid dates and times: 0x0305 is year 3
  // and month 5, 0x0C11 is day 12 and hour 17, 0x2A03 is minute 42 and day of week 3. The fourth
  // word, the check sum, keeps its filled value.
  for (int a = 126; a <= 157; a += 4) {
    doc.SetValue(a, 0x0305);
    doc.SetValue(a + 1, 0x0C11);
    doc.SetValue(a + 2, 0x2A03);
  }
  // Cleared last, because the tests take a set flag as proof that a later store happened.
  doc.SetModified(false);
}

std::array<quint16, 256> Image(const CCnfDoc &doc) {
  std::array<quint16, 256> image{};
  for (int a = 0; a < 256; ++a)
    image[size_t(a)] = doc.Value(a);
  return image;
}

// Reads a field as a page would show it. The marker returned for an unknown id can't be confused
// with a field whose text is empty, which is a valid result for a month out of range.
QString Text(const CCnfDoc &doc, int item, int id) {
  for (const SRowTexts &row : PageTexts(item, doc).rows)
    for (const SFieldText &field : row.fields)
      if (field.id == id)
        return field.text;
  return QStringLiteral("<none>");
}

// An editor writes "07" where a load shows 7: the same number.
bool SameText(const QString &shown, const QString &chosen) {
  // toInt gives 0 for a text that is no number, so both flags have to be true. Otherwise "Any"
  // would count as equal to "0". Hex texts such as "0A" fail the conversion and have to match
  // exactly.
  bool a = false;
  bool b = false;
  return shown == chosen || (shown.toInt(&a) == chosen.toInt(&b) && a && b);
}

// A refused text only prints a warning. The comparison of words or texts in the calling test is
// what fails.
void Set(CCnfDoc &doc, int item, int id, const QString &text) {
  const ESetField result = SetFieldText(item, doc, id, text);
  if (result != ESetField::Ok)
    qWarning("setting %d on page %d to '%s' failed", id, item, qPrintable(text));
}

} // namespace

void TestPageTexts::everyOfferReadsBack_data() {
  QTest::addColumn<int>("item");
  for (int item : PageItems())
    QTest::newRow(qPrintable(QString::number(item))) << item;
}

// Stores each offered text of each field into a freshly filled document, then checks the flag, the
// text read back and the words changed.
void TestPageTexts::everyOfferReadsBack() {
  QFETCH(int, item);
  std::set<int> own;
  for (const SWordDefault &word : PageWords(*PageDef(item)))
    own.insert(word.word);
  const SPageDef *page = PageDef(item);
  QVERIFY(page);
  int offers = 0;
  // Every field and every further view of one, as the page texts list them.
  for (const SRowTexts &row : PageTexts(item, CCnfDoc()).rows) {
    for (const SFieldText &field : row.fields) {
      const QStringList choices = FieldOffers(item, field.id);
      // A read-only field offers nothing, and a field without offers has to be read-only, so an
      // editable field with an empty menu fails here.
      QCOMPARE(choices.isEmpty(), field.readOnly);
      for (const QString &choice : choices) {
        // A new document for each choice keeps one store from hiding the effect of another.
        CCnfDoc doc;
        Fill(doc);
        const auto before = Image(doc);
        QCOMPARE(SetFieldText(item, doc, field.id, choice), ESetField::Ok);
        QVERIFY(doc.IsModified());
        const QString shown = Text(doc, item, field.id);
        QVERIFY2(
            SameText(shown, choice),
            qPrintable(QStringLiteral("%1: '%2' shows '%3'").arg(field.id).arg(choice, shown)));
        // Compares the whole image, so a store that reaches a word of another page is found
        // wherever that word lies.
        for (int a = 0; a < 256; ++a)
          if (doc.Value(a) != before[size_t(a)])
            QVERIFY2(own.count(a),
                     qPrintable(QStringLiteral("%1 changed %2").arg(field.id).arg(a)));
        ++offers;
      }
    }
  }
  // Guards against a page that passes only because it had nothing to try.
  QVERIFY(offers > 0);
}

void TestPageTexts::refusedTextsChangeNothing() {
  CCnfDoc doc;
  Fill(doc);
  const auto before = Image(doc);
  // A case names the page as well as the id, because the same id means different things: 1019 is a
  // relay time on one page and an address on another.
  struct SCase {
    int item;
    int id;
    const char *text;
    ESetField result;
  };
  // Matching is exact here, so "on", "any" and "true" are refused, unlike the lenient spellings of
  // OfferedText. The numbers sit just outside their ranges: a door time fills four bits and ends
  // at 15, an AUX address runs from 01 to 7F, and relay times are powers of two, which rules out
  // 3.
  const SCase cases[] = {
      {kItemReader1, 1039, "on", ESetField::NotOffered},
      {kItemReader1, 1039, "", ESetField::NotOffered},
      {kItemReader1, 9999, "On", ESetField::NoSuchField},
      {kNoPage, 1039, "On", ESetField::NoSuchPage},
      {42, 1039, "On", ESetField::NoSuchPage},
      {kItemDoorOpen, 1063, "16", ESetField::NotOffered},
      {kItemDoorOpen, 1063, "-1", ESetField::NotOffered},
      {kItemRandom, 1219, "300", ESetField::NotOffered},
      {kItemRandom, 1459, "50.2%", ESetField::ReadOnly},
      {kItemRelayTime, 1019, "3", ESetField::NotOffered},
      {kItemAux, 1019, "00", ESetField::NotOffered},
      {kItemAux, 1019, "80", ESetField::NotOffered},
      {kItemAux, 1019, "Addr", ESetField::NotOffered},
      {kItemAuxIDEventTable, 1040, "15", ESetField::NotOffered},
      {kItemTimeSetup, 1020, "24", ESetField::NotOffered},
      {kItemTimeSetup, 1026, "any", ESetField::NotOffered},
      {kItemRandom, 1221, "true", ESetField::NotOffered},
  };
  // The cases share one document with no reset between them, since a refused text must leave both
  // the words and the modified flag as they were.
  for (const SCase &c : cases) {
    QCOMPARE(SetFieldText(c.item, doc, c.id, QString::fromUtf8(c.text)), c.result);
    QVERIFY(!doc.IsModified());
    QVERIFY(Image(doc) == before);
  }
}

void TestPageTexts::listAndMapAgree() {
  // No two pages own a word, every owned word is carried by a transfer, and
  // no two fields of a page share a control id.
  std::map<int, int> owner;
  // The owner map lives across the pages while the id set starts anew for each page, because words
  // are unique in the whole configuration but ids only within a page.
  for (int item : PageItems()) {
    const SPageDef *page = PageDef(item);
    std::set<int> ids;
    for (const SPageRow &row : page->rows)
      for (const SPageField &field : row.fields)
        QVERIFY2(ids.insert(field.id).second, qPrintable(QString::number(field.id)));
    for (const SWordDefault &word : PageWords(*page)) {
      // emplace doesn't replace an existing entry, so on a clash the map still holds the first
      // owner for the message.
      QVERIFY2(owner.emplace(word.word, item).second,
               qPrintable(QStringLiteral("word %1 of page %2 is page %3's")
                              .arg(word.word)
                              .arg(item)
                              .arg(owner[word.word])));
      QVERIFY(word.word >= kTransferFirst && word.word <= kTransferLast);
    }
  }
  // The map's blocks span exactly the transfer's range.
  QCOMPARE(ImageMap().front().first, kTransferFirst);
  QCOMPARE(ImageMap().back().last, kTransferLast);
  for (const SImageBlock &block : ImageMap())
    QVERIFY(block.first >= kTransferFirst && block.last <= kTransferLast);
}

void TestPageTexts::treeHoldsEveryPage() {
  // The tree items number the pages 0, 1, 2, ... with no gap, and each names
  // its page.
  QVERIFY(!PageItems().empty());
  // Tests may use the item number as an index only because position and number agree, which this
  // loop checks.
  for (size_t n = 0; n < PageItems().size(); ++n) {
    QCOMPARE(PageItems()[n], int(n));
    QVERIFY(PageDef(int(n)));
  }
  // Group entries are headings in the tree without a page, marked by kNoPage.
  int groups = 0;
  for (const SPageDef &entry : PageList())
    groups += entry.item == kNoPage;
  QCOMPARE(groups, 2);
  const CCnfDoc doc;
  // Asking for the texts of a group is allowed and gives an empty result with title 0, so a caller
  // can do it without a check of its own.
  const SPageTexts none = PageTexts(kNoPage, doc);
  QCOMPARE(none.titleId, 0);
  QVERIFY(none.rows.empty());
}

void TestPageTexts::defaultImage() {
  const auto image = DefaultImage();
  for (int a = 0; a < 256; ++a) {
    // Words outside the ranges named below default to 0.
    quint16 expected = 0;
    // In 0x8100 the top bit means not active and the seven bits below it hold address 01.
    if ((a >= 162 && a <= 169) || (a >= 234 && a <= 241))
      expected = 0x8100;
    // The four words of a time setup record repeat: year 0 and month 1, day 1 and hour 0, minute 0
    // and Sunday, then the check sum for a byte sum of 2.
    if (a >= 126 && a <= 157)
      expected = std::array<quint16, 4>{0x0001, 0x0100, 0x0000, 0x02FD}[size_t(a - 126) % 4];
    // Four relay times of code 2, each shown as 4, since the code is the power of two.
    if (a == 99)
      expected = 0x2222;
    QCOMPARE(image[size_t(a)], expected);
  }
  std::set<int> held;
  // Collects the held words by asking for each address, so the comparison below fails for a
  // missing word as well as for one too many.
  for (int a = 0; a < 256; ++a)
    if (IsHeldWord(a))
      held.insert(a);
  std::set<int> expected{74, 75, 76, 77, 98, 99, 108, 109, 170};
  for (int a = 126; a <= 157; ++a)
    expected.insert(a);
  for (int a = 162; a <= 169; ++a)
    expected.insert(a);
  for (int a = 234; a <= 241; ++a)
    expected.insert(a);
  QVERIFY(held == expected);
  // A page's reset words are its defaults.
  for (int item : PageItems())
    for (const SWordDefault &word : PageWords(*PageDef(item)))
      QCOMPARE(word.value, image[size_t(word.word)]);
}

void TestPageTexts::storeCases_data() {
  // Field settings in order, from a new configuration, and the words after.
  QTest::addColumn<int>("item");
  QTest::addColumn<Settings>("settings");
  QTest::addColumn<Words>("words");
  // The frequency 128 is the high byte, 0x80, and the two checks set bits 0 and 2, giving 0x8005.
  QTest::newRow("frequency 128, T1 and T3")
      << int(kItemRandom) << Settings{{1219, "128"}, {1221, "TRUE"}, {1223, "TRUE"}}
      << Words{{76, 0x8005}};
  // The slider is a second way to set the frequency: 51 is 0x33 and goes to the same high byte.
  QTest::newRow("slider 51") << int(kItemRandom) << Settings{{1067, "51"}} << Words{{76, 0x3300}};
  // Each time is stored as its power of two, the first in the lowest four bits: 1, 8, 128 and 4
  // have the codes 0, 3, 7 and 2, which read from the top give 0x2730.
  QTest::newRow("relay times 1 8 128 4")
      << int(kItemRelayTime) << Settings{{1019, "1"}, {1023, "8"}, {1024, "128"}, {1025, "4"}}
      << Words{{99, 0x2730}};
  QTest::newRow("LED 1 green") << int(kItemLed) << Settings{{1196, "__--____"}}
                               << Words{{74, 0xC000}};
  QTest::newRow("LED 4 red") << int(kItemLed) << Settings{{1200, "__------__"}}
                             << Words{{74, 0x0002}};
  QTest::newRow("time event 37FF")
      << int(kItemTimeEvents)
      << Settings{{1034, "On"},   {1036, "On"},      {1038, "On"},     {1039, "On"},
                  {1033, "TRUE"}, {1035, "S1 = E1"}, {1037, "S2 = E2"}}
      << Words{{110, 0x37FF}, {112, 0}};
  // On, Off and Relay Time are codes 3, 1 and 2 from bit 0 up, giving 0x27. The check adds 0x0100,
  // "S1 = 1" adds 0x0400 and "S2 = E2" adds 0x3000. The fourth action is not set and stays 0.
  QTest::newRow("time event 3527")
      << int(kItemTimeEvents) << Settings{{1040, "On"},   {1042, "Off"},    {1044, "Relay Time"},
                                          {1046, "TRUE"}, {1041, "S1 = 1"}, {1043, "S2 = E2"}}
      << Words{{112, 0x3527}};
  // TRUE clears the top bit, so the high byte is just the address 7F. In the low byte, function 7
  // fills bits 5 to 7, IDEvent 4 is stored as 3 in bits 3 and 4, and frequency 5 fills bits 0 to
  // 2: 0xE0 + 0x18 + 0x05 = 0xFD.
  QTest::newRow("AUX 7FFD")
      << int(kItemAux)
      << Settings{{1018, "TRUE"}, {1019, "7F"}, {1040, "Function 07"}, {1020, "05"}, {1461, "4"}}
      << Words{{162, 0x7FFD}};
  QTest::newRow("AUX 126F")
      << int(kItemAux)
      << Settings{{1021, "TRUE"}, {1023, "12"}, {1042, "Function 03"}, {1022, "07"}, {1468, "2"}}
      << Words{{163, 0x126F}};
  // The word before it is listed too, to show that a neighbouring row keeps its default.
  QTest::newRow("AUX active only")
      << int(kItemAux) << Settings{{1039, "TRUE"}} << Words{{169, 0x0100}, {168, 0x8100}};
  // This table packs its low byte differently from the AUX page: the event code 14 is the upper
  // half, E, and IDEvent 3 is stored one lower, as 2.
  QTest::newRow("table 20E2") << int(kItemAuxIDEventTable)
                              << Settings{{1018, "TRUE"}, {1019, "20"}, {1040, "14"}, {1020, "3"}}
                              << Words{{234, 0x20E2}};
  QTest::newRow("table 7F93") << int(kItemAuxIDEventTable)
                              << Settings{{1021, "TRUE"}, {1023, "7F"}, {1042, "09"}, {1022, "4"}}
                              << Words{{235, 0x7F93}};
  QTest::newRow("table active only")
      << int(kItemAuxIDEventTable) << Settings{{1018, "TRUE"}} << Words{{234, 0x0100}};
  // Four bits for each time, the first in the lowest: 7, 12, 3 and 10 read from the top as A3C7.
  QTest::newRow("door times") << int(kItemDoorOpen)
                              << Settings{{1063, "7"}, {1064, "12"}, {1065, "3"}, {1066, "10"}}
                              << Words{{98, 0xA3C7}};
}

void TestPageTexts::storeCases() {
  QFETCH(int, item);
  QFETCH(Settings, settings);
  QFETCH(Words, words);
  CCnfDoc doc;
  doc.NewImage();
  // The settings go into the same document one after the other, so each store has to keep the bits
  // that the earlier ones wrote.
  for (const auto &[id, text] : settings)
    QCOMPARE(SetFieldText(item, doc, id, text), ESetField::Ok);
  for (const auto &[word, value] : words)
    QCOMPARE(doc.Entry(word), CCnfDoc::FormatWord(quint16(value)));
}

void TestPageTexts::timeSetupRecords_data() {
  // Hour, minute, day of week, day, month, year of record TS1, and its words.
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QStringList>("words");
  // Any is stored as the byte A5. Six of them sum to 990, or 0x3DE, and the check word holds the
  // sum's low byte, DE, followed by its complement, 21.
  QTest::newRow("all Any") << QStringList{"Any", "Any", "Any", "Any", "Any", "Any"}
                           << QStringList{"A5A5", "A5A5", "A5A5", "DE21"};
  QTest::newRow("default") << QStringList{"00", "00", "Sunday", "01", "January", "0"}
                           << QStringList{"0001", "0100", "0000", "02FD"};
  QTest::newRow("07:30 Monday") << QStringList{"07", "30", "Monday", "Any", "Any", "Any"}
                                << QStringList{"A5A5", "A507", "1E01", "15EA"};
  // Year 3 and month 12 give 030C, day 24 and hour 18 give 1812, minute 45 and Any give 2DA5. The
  // bytes sum to 267, or 0x10B, so the check word is 0B and its complement F4.
  QTest::newRow("24 December 18:45") << QStringList{"18", "45", "Any", "24", "December", "3"}
                                     << QStringList{"030C", "1812", "2DA5", "0BF4"};
}

void TestPageTexts::timeSetupRecords() {
  QFETCH(QStringList, texts);
  QFETCH(QStringList, words);
  CCnfDoc doc;
  doc.NewImage();
  // The ids stand in the order of the texts column: hour, minute, day of week, day, month, year.
  const std::array<int, 6> ids{1020, 1022, 1023, 1025, 1026, 1028};
  for (size_t c = 0; c < ids.size(); ++c)
    Set(doc, kItemTimeSetup, ids[c], texts[qsizetype(c)]);
  for (int w = 0; w < 4; ++w)
    QCOMPARE(doc.Entry(126 + w), words[w]);
  // The other records keep their words.
  QCOMPARE(doc.Entry(130), QStringLiteral("0001"));
  // Word 133 is the check sum of the second record, so its old value shows that only the record
  // being edited is summed again.
  QCOMPARE(doc.Entry(133), QStringLiteral("02FD"));
  // A hour chosen as "07" shows as 7 once loaded.
  if (texts[0] == QStringLiteral("07"))
    QCOMPARE(Text(doc, kItemTimeSetup, 1020), QStringLiteral("7"));
}

void TestPageTexts::wrongCheckSumRewritten() {
  // A record's wrong check sum loads as it is and is rewritten by the next
  // store of the record: TS2 through its minute, TS8 through its minute.
  const std::pair<int, int> cases[] = {{133, 1024}, {157, 1063}};
  // Records are four words long from 126 on, so 133 ends the second record and 157 the eighth, the
  // last.
  for (const auto &[sumWord, minute] : cases) {
    CCnfDoc doc;
    doc.NewImage();
    doc.SetValue(sumWord, 0x1234);
    doc.SetModified(false);
    QCOMPARE(Text(doc, kItemTimeSetup, 1021), QStringLiteral("0"));
    // Reading the page before this line must not repair the word, as only a store may change the
    // document.
    QCOMPARE(doc.Entry(sumWord), QStringLiteral("1234"));
    // The minute already is 00, so the record's other bytes stay the same and the sum returns to
    // the default 02FD. A store that skipped unchanged values would leave 1234.
    Set(doc, kItemTimeSetup, minute, QStringLiteral("00"));
    QCOMPARE(doc.Entry(sumWord), QStringLiteral("02FD"));
  }
}

void TestPageTexts::outOfRangeBytes() {
  // Hour 200 and month 13: the hour shows and stays, the month shows empty
  // and is written back as 0, as the record's rule has it.
  CCnfDoc doc;
  doc.NewImage();
  // The low byte 0D is month 13, and in the next word the high byte is day 1 and the low byte C8
  // is hour 200.
  doc.SetValue(126, 0x000D);
  doc.SetValue(127, 0x01C8);
  QCOMPARE(Text(doc, kItemTimeSetup, 1020), QStringLiteral("200"));
  QCOMPARE(Text(doc, kItemTimeSetup, 1026), QString());
  // Setting just the minute writes the whole record again, which is why the month changes although
  // it was not touched.
  Set(doc, kItemTimeSetup, 1022, QStringLiteral("05"));
  QCOMPARE(doc.Entry(126), QStringLiteral("0000"));
  QCOMPARE(doc.Entry(127), QStringLiteral("01C8"));
  QCOMPARE(doc.Entry(128), QStringLiteral("0500"));
  // S = 0 + 0 + 1 + 200 + 5 + 0.
  QCOMPARE(doc.Entry(129), QStringLiteral("CE31"));
}

void TestPageTexts::eventCodeFifteenKept() {
  CCnfDoc doc;
  doc.NewImage();
  // The code F in bits 4 to 7 is 15, which the menu does not offer and SetFieldText refuses, yet
  // it can be present in a stored word.
  doc.SetValue(236, 0x85F2);
  QCOMPARE(Text(doc, kItemAuxIDEventTable, 1043), QStringLiteral("15"));
  Set(doc, kItemAuxIDEventTable, 1024, QStringLiteral("TRUE"));
  // Only the top bit is cleared by making the row active. The code 15 and the lowest bits survive
  // the store.
  QCOMPARE(doc.Entry(236), QStringLiteral("05F2"));
}

void TestPageTexts::hiddenIDEventKept() {
  CCnfDoc doc;
  doc.NewImage();
  // The low byte 0x10 has 2 in bits 3 and 4, shown as IDEvent 3.
  doc.SetValue(164, 0x8110);
  QCOMPARE(Text(doc, kItemAux, 1469), QStringLiteral("3"));
  Set(doc, kItemAux, 1043, QStringLiteral("Function 02"));
  // Function 2 adds 0x40 in bits 5 to 7 and leaves the 0x10 of the IDEvent, giving 0x50.
  QCOMPARE(doc.Entry(164), QStringLiteral("8150"));
  // A stored address 00, which no menu offers, is kept too.
  doc.SetValue(165, 0x8000);
  QCOMPARE(Text(doc, kItemAux, 1029), QStringLiteral("00"));
  Set(doc, kItemAux, 1028, QStringLiteral("03"));
  QCOMPARE(doc.Entry(165), QStringLiteral("8003"));
}

void TestPageTexts::loadTexts() {
  CCnfDoc doc;
  doc.NewImage();
  // Each four-bit relay time holds 15, beyond the highest code 7, and is shown as the longest
  // time, 128.
  doc.SetValue(99, 0xFFFF);
  doc.SetValue(76, 0x8005);
  for (int id : {1019, 1023, 1024, 1025})
    QCOMPARE(Text(doc, kItemRelayTime, id), QStringLiteral("128"));
  // One byte seen through three fields: the number, the slider and the read-only percentage, where
  // 128 of 255 is 50.2%.
  QCOMPARE(Text(doc, kItemRandom, 1219), QStringLiteral("128"));
  QCOMPARE(Text(doc, kItemRandom, 1067), QStringLiteral("128"));
  QCOMPARE(Text(doc, kItemRandom, 1459), QStringLiteral("50.2%"));
  QCOMPARE(Text(doc, kItemRandom, 1221), QStringLiteral("TRUE"));
  QCOMPARE(Text(doc, kItemRandom, 1222), QStringLiteral("FALSE"));
  // The default AUX word: not active, address 01, function 00, frequency 00,
  // IDEvent 1.
  const QStringList aux{Text(doc, kItemAux, 1018), Text(doc, kItemAux, 1019),
                        Text(doc, kItemAux, 1040), Text(doc, kItemAux, 1020),
                        Text(doc, kItemAux, 1461)};
  QCOMPARE(aux, (QStringList{"FALSE", "01", "Function 00", "00", "1"}));
  const QStringList table{
      Text(doc, kItemAuxIDEventTable, 1018), Text(doc, kItemAuxIDEventTable, 1019),
      Text(doc, kItemAuxIDEventTable, 1040), Text(doc, kItemAuxIDEventTable, 1020)};
  // The same default word 0x8100 as on the AUX page, read with this table's layout: event code 00,
  // and a stored 0 shown as IDEvent 1.
  QCOMPARE(table, (QStringList{"FALSE", "01", "00", "1"}));
  const QStringList setup{Text(doc, kItemTimeSetup, 1020), Text(doc, kItemTimeSetup, 1022),
                          Text(doc, kItemTimeSetup, 1023), Text(doc, kItemTimeSetup, 1025),
                          Text(doc, kItemTimeSetup, 1026), Text(doc, kItemTimeSetup, 1028)};
  // Loaded numbers have no leading zero, unlike the offered "00" and "01", which is why the sweep
  // compares through SameText.
  QCOMPARE(setup, (QStringList{"0", "0", "Sunday", "1", "January", "0"}));
  // Rows carry their names; fields their names and kinds.
  const SPageTexts led = PageTexts(kItemLed, doc);
  QCOMPARE(led.titleId, 160);
  QCOMPARE(led.rows.size(), size_t(4));
  QCOMPARE(led.rows[0].nameId, 40560);
  QCOMPARE(led.rows[0].fields[0].text, QStringLiteral("---___------"));
}

TCX_TEST_MAIN_CORE(TestPageTexts)
#include "tst_pagetexts.moc"
