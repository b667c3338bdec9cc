// The configuration in page terms without a window: names, the text form and
// its strict reader, and the differences between two configurations.

#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/Transfer.h"
#include "rules/ConfigDiff.h"
#include "rules/ConfigText.h"
#include "rules/OfferedText.h"
#include "rules/PageNames.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Gives a document's content as a ConfigWords, so that a test can compare it in one QCOMPARE with
// the image ImportConfigText filled in.
ConfigWords Words(const CCnfDoc &doc) { return CConfigFile::Words(doc); }

// Draws from the caller's generator and moves it on, so repeated calls give new images while a
// fixed seed repeats the whole sequence.
ConfigWords RandomWords(QRandomGenerator &random) {
  ConfigWords words{};
  // The upper bound of bounded() is excluded, so the range is 0 to 0xFFFF and any bit may be set,
  // also those no page shows.
  for (quint16 &w : words)
    w = quint16(random.bounded(0x10000));
  return words;
}

// Overwrites all 256 words, so nothing of the document's earlier content stays behind.
void Load(CCnfDoc &doc, const ConfigWords &words) {
  for (int a = 0; a < 256; ++a)
    doc.SetValue(a, words[size_t(a)]);
}

// Returns the table entry itself and not a copy: diffAfterOneSetShowsThatField compares its
// address with the pointer in a difference. The names may be typed in short form, such as
// "reader1".
const SNamedField &Field(const char *page, const char *row, const char *field) {
  QString error;
  const SNamedField *found = FindNamedField(QLatin1StringView(page), QLatin1StringView(row),
                                            QLatin1StringView(field), &error);
  // A reference can't stand for "not found", so a mistyped name in a test ends the program with
  // the lookup's own message.
  if (!found)
    qFatal("%s", qPrintable(error));
  return *found;
}

// The line number of the first line that contains `part`.
int LineOf(const QByteArray &text, const QByteArray &part) {
  // Lines count from 1, as in SConfigTextError, hence the i + 1 below.
  const QList<QByteArray> lines = text.split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].contains(part))
      return int(i + 1);
  return 0;
}

// The lines of `text` that `words` do not hold, empty when it holds them all:
// each field shows its text, or its word holds the value of an offered text; each
// word line of a shown word holds its value; a word no page shows holds its
// value unless a field line differs from `original`'s (a record's check sum).
QByteArray Holds(const QByteArray &text, const QByteArray &original, const ConfigWords &words) {
  // Holds expects a text that ImportConfigText accepted: it indexes the split parts and the word
  // address without checking them.
  CCnfDoc doc;
  Load(doc, words);
  const QList<QByteArray> lines = text.split('\n');
  // A field line counts as edited when the original has no identical line. The added line break
  // makes the match run to the line's end.
  const bool fieldEdited = std::any_of(lines.begin(), lines.end(), [&](const QByteArray &l) {
    return l.startsWith("field ") && !original.contains(l + '\n');
  });
  QByteArray unheld;
  for (const QByteArray &line : lines) {
    if (line.startsWith("word ")) {
      // "word 10 C800" splits into "word", the address "10" and the hex value "C800".
      const QList<QByteArray> parts = line.split(' ');
      const int address = parts[1].toInt();
      // Storing an edited field may also rewrite a check sum in a word no page shows, so the old
      // word line for it need not hold then. With no field edited nothing else writes that word,
      // and the line must hold.
      if (words[size_t(address)] != CCnfDoc::ScanHex(QString::fromLatin1(parts[2])) &&
          (ShownWords()[size_t(address)] || !fieldEdited))
        unheld += line + '\n';
    } else if (line.startsWith("field ")) {
      // Splitting at the quotes puts the page, row, field and value at the odd indexes 1, 3, 5 and
      // 7, with the blanks between them at the even ones. This relies on names without quotes,
      // which namesAreUniqueAndEnglish checks.
      const QList<QByteArray> parts = line.split('"');
      QString error;
      const SNamedField *f =
          FindNamedField(QString::fromUtf8(parts[1]), QString::fromUtf8(parts[3]),
                         QString::fromUtf8(parts[5]), &error);
      const QString said = QString::fromUtf8(parts[7]);
      if (f && NamedFieldText(doc, *f) == said)
        continue;
      // Another spelling of an offered text ("7" for "07", any letter case)
      // says that text.
      const QStringList choices = f ? NamedFieldChoices(*f) : QStringList();
      // A null result means that the text matches no offered choice. Both the line's text and the
      // shown text go through this step, so two spellings of one choice compare equal.
      const QString offered = OfferedText(choices, said);
      if (f && !offered.isNull() && offered == OfferedText(choices, NamedFieldText(doc, *f)))
        continue;
      // The last test is by effect: if storing the offered text leaves the field's word as it is,
      // the image already held that value. It works on a fresh copy because SetNamedField writes
      // to the document, and `doc` must stay the image under test for the lines that follow. Only
      // the field's own word is compared, not a check sum stored along with it.
      CCnfDoc again;
      Load(again, words);
      const bool holds = f && !offered.isNull() && SetNamedField(again, *f, offered) &&
                         again.Value(NamedFieldWord(*f)) == doc.Value(NamedFieldWord(*f));
      if (!holds)
        unheld += line + '\n';
    }
  }
  return unheld;
}

} // namespace

// The slots keep no state in the class, so they can run alone or in another order. Each slot
// ending in _data fills the rows for the slot of the same name. The random images come from fixed
// seeds, so a failing row or image number can be reproduced.
class TestPageTerms : public QObject {
  Q_OBJECT
private slots:
  void namesAreUniqueAndEnglish();
  void nameMatching_data();
  void nameMatching();
  void unknownNamesListWhatIsKnown();
  void roundTripIsByteForByte_data();
  void roundTripIsByteForByte();
  void randomImagesRoundTrip_data();
  void randomImagesRoundTrip();
  void defaultTextNeedsNoShownWord();
  void editedFieldIsStoredByItsPage();
  void linesHoldOrAreRefused_data();
  void linesHoldOrAreRefused();
  void anyAcceptedTextHoldsWhatItSays_data();
  void anyAcceptedTextHoldsWhatItSays();
  void damagedTextRefused_data();
  void damagedTextRefused();
  void diffOfEqualImagesIsEmpty();
  void diffAfterOneSetShowsThatField();
  void diffListsWordsNoPageShows();
  void terminalDiffReadsAsTheTransferSends();
};

void TestPageTerms::namesAreUniqueAndEnglish() {
  QSet<QString> seen;
  for (const SNamedField &f : NamedFields()) {
    // The text form quotes names; a quote or line break in one would be escaped
    // but never belongs in a name.
    for (const QString &name : {f.page, f.row, f.field}) {
      QVERIFY2(!name.isEmpty(), qPrintable(f.page + u'/' + f.row));
      QVERIFY(!name.contains(u'"') && !name.contains(u'\n'));
    }
    // Uniqueness is tested on the NameKey forms, so two names that differ only in what NameKey
    // levels out count as duplicates.
    const QString key = NameKey(f.page) + u'/' + NameKey(f.row) + u'/' + NameKey(f.field);
    QVERIFY2(!seen.contains(key), qPrintable(key));
    seen.insert(key);
  }
  QCOMPARE(PageNames().first(), QStringLiteral("Reader 1"));
  // Other tests build on these three words: they add lines for word 10 as a shown word, and expect
  // the default export to have a line for word 0 and a difference to list word 11 by address.
  QVERIFY(ShownWords()[10] && !ShownWords()[11] && !ShownWords()[0]);
}

// Case and blanks do not count, but the rest must match in full: "reader" is not taken for "Reader
// 1", so a shortened name can't pick a page by chance.
void TestPageTerms::nameMatching_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("matches");
  QTest::newRow("exact") << "Reader 1"
                         << "Reader 1" << true;
  QTest::newRow("case") << "READER 1"
                        << "Reader 1" << true;
  QTest::newRow("short") << "reader1"
                         << "Reader 1" << true;
  QTest::newRow("short field") << "relay1action"
                               << "RELAY 1 Action" << true;
  QTest::newRow("blanks anywhere") << "Relay1 action"
                                   << "RELAY 1 Action" << true;
  QTest::newRow("prefix") << "reader"
                          << "Reader 1" << false;
  QTest::newRow("other number") << "reader2"
                                << "Reader 1" << false;
}

void TestPageTerms::nameMatching() {
  QFETCH(QString, typed);
  QFETCH(QString, name);
  QFETCH(bool, matches);
  QCOMPARE(NameMatches(typed, name), matches);
}

// Each lookup gets one name further than the one before: a wrong page lists the pages, a wrong row
// the rows of the page found, a wrong field the fields of that row. The last lookup shows that the
// short forms used here do resolve, so the refusals come from the one wrong name.
void TestPageTerms::unknownNamesListWhatIsKnown() {
  QString error;
  QVERIFY(!FindNamedField(QStringLiteral("reader9"), QStringLiteral("t1"), QStringLiteral("x"),
                          &error));
  QVERIFY2(error.contains(QStringLiteral("\"reader9\"")) &&
               error.contains(QStringLiteral("\"Reader 1\"")),
           qPrintable(error));
  QVERIFY(!FindNamedField(QStringLiteral("reader1"), QStringLiteral("t9"), QStringLiteral("x"),
                          &error));
  QVERIFY2(error.contains(QStringLiteral("\"TA1\"")), qPrintable(error));
  QVERIFY(!FindNamedField(QStringLiteral("reader1"), QStringLiteral("t1"), QStringLiteral("x"),
                          &error));
  QVERIFY2(error.contains(QStringLiteral("\"RELAY 1 Action\"")), qPrintable(error));
  const SNamedField *f = FindNamedField(QStringLiteral("reader1"), QStringLiteral("t1"),
                                        QStringLiteral("relay1if"), &error);
  QVERIFY(f);
  QCOMPARE(f->field, QStringLiteral("RELAY 1 If"));
}

void TestPageTerms::roundTripIsByteForByte_data() {
  QTest::addColumn<int>("fill");
  // -1 can't be a fill value, since fills run from 0 to 0xFFFF, so it marks the row that keeps the
  // default image.
  QTest::newRow("default image") << -1;
  QTest::newRow("all zero") << 0x0000;
  QTest::newRow("all ones") << 0xFFFF;
  QTest::newRow("bit 15 only") << 0x8000;
  QTest::newRow("Any in every byte") << 0xA5A5;
}

void TestPageTerms::roundTripIsByteForByte() {
  QFETCH(int, fill);
  ConfigWords words = CCnfDoc::DefaultImage();
  if (fill >= 0)
    words.fill(quint16(fill));
  const QByteArray text = ExportConfigText(words);
  ConfigWords back{};
  SConfigTextError error;
  QVERIFY2(ImportConfigText(text, back, &error),
           qPrintable(QStringLiteral("line %1: %2").arg(error.line).arg(error.reason)));
  // The images are compared in their encoded form, so a match means that the saved files would be
  // the same too.
  QCOMPARE(CConfigFile::Encode(back), CConfigFile::Encode(words));
  // The same image always gives the same text.
  QCOMPARE(ExportConfigText(back), text);
}

void TestPageTerms::randomImagesRoundTrip_data() {
  QTest::addColumn<quint32>("seed");
  for (const quint32 seed : {1u, 2u, 3u, 1615679015u, 2718281828u, 3141592653u})
    QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestPageTerms::randomImagesRoundTrip() {
  QFETCH(quint32, seed);
  // 3000 images in all; the sanitizer build looks for memory faults, for which
  // fewer do.
#ifdef __SANITIZE_ADDRESS__
  constexpr int kImages = 50;
#else
  // This counts for each of the six seeds in the data slot, so changing either the seeds or this
  // number changes the total given above.
  constexpr int kImages = 500;
#endif
  QRandomGenerator random(seed);
  for (int i = 0; i < kImages; ++i) {
    const ConfigWords words = RandomWords(random);
    ConfigWords back{};
    SConfigTextError error;
    // Comparing all the words also covers bits that no field shows, which the text has to carry in
    // word lines.
    if (!ImportConfigText(ExportConfigText(words), back, &error) || back != words)
      QFAIL(qPrintable(
          QStringLiteral("image %1: line %2 %3").arg(i).arg(error.line).arg(error.reason)));
  }
}

// In the default image the field lines alone give back each shown word, so the export needs word
// lines only for the words no page shows.
void TestPageTerms::defaultTextNeedsNoShownWord() {
  const QByteArray text = ExportConfigText(CCnfDoc::DefaultImage());
  const QList<QByteArray> lines = text.split('\n');
  QCOMPARE(lines[1], QByteArray("tcx4611-config 1"));
  // The text ends with a line break, so the split leaves an empty last element and "end" stands
  // just before it.
  QCOMPARE(lines.last(), QByteArray());
  QCOMPARE(lines[lines.size() - 2], QByteArray("end"));
  QVERIFY(lines.contains("field \"Reader 1\" \"T1\" \"RELAY 1 Action\" \"No effect\""));
  int wordLines = 0;
  for (const QByteArray &line : lines) {
    if (!line.startsWith("word "))
      continue;
    ++wordLines;
    QVERIFY2(!ShownWords()[size_t(line.split(' ')[1].toInt())], line.constData());
  }
  // Together with the check in the loop, the count ties the word lines to the words that no page
  // shows: 256 less the shown ones.
  QCOMPARE(wordLines, int(256 - ShownWords().count()));
}

void TestPageTerms::editedFieldIsStoredByItsPage() {
  ConfigWords words = CCnfDoc::DefaultImage();
  words[10] = 0xC800; // bits no cell shows, which the page's store clears
  QByteArray text = ExportConfigText(words);
  // Word 10 is a shown word, but its fields can't express these bits, so the export adds a word
  // line to keep them.
  QVERIFY(text.contains("word 10 C800\n"));
  text.replace("\"Reader 1\" \"T1\" \"RELAY 1 Action\" \"No effect\"",
               "\"Reader 1\" \"T1\" \"RELAY 1 Action\" \"On\"");
  // The word line still says "No effect": the two lines disagree.
  ConfigWords back{};
  SConfigTextError error;
  QVERIFY(!ImportConfigText(text, back, &error));
  // The refusal is reported at the field line, and its reason points to the word line that
  // contradicts it, so a reader finds both places.
  QCOMPARE(error.line, LineOf(text, "\"RELAY 1 Action\" \"On\""));
  QVERIFY2(
      error.reason.contains(QStringLiteral("line %1, word 10 C800").arg(LineOf(text, "word 10 "))),
      qPrintable(error.reason));

  // Without the word line the field says it alone, and is stored by its page.
  text.replace("word 10 C800\n", "");
  QVERIFY(ImportConfigText(text, back, &error));
  // The expected image starts from the plain default and not from `words`: with the word line
  // gone, nothing in the text carries the bits of C800 any more.
  CCnfDoc expected;
  Load(expected, CCnfDoc::DefaultImage());
  QVERIFY(SetNamedField(expected, Field("reader1", "t1", "relay1action"), QStringLiteral("On")));
  QCOMPARE(back, Words(expected));
  // The literal pins the result without help from SetNamedField, which built `expected`: "On"
  // gives 0003, where a leftover of the old word would give C803.
  QCOMPARE(back[10], quint16(0x0003));
}

// Each line is taken as it says, or the text is refused naming the lines that
// cannot both hold.
void TestPageTerms::linesHoldOrAreRefused_data() {
  QTest::addColumn<QByteArray>("from");
  QTest::addColumn<QByteArray>("to");
  QTest::addColumn<QByteArray>("refusedAt"); // empty: accepted
  QTest::addColumn<QByteArray>("otherLine"); // named in the reason
  // The trailing blank is part of the prefix, so a row only adds the quoted value. The default
  // image shows the hour as "0", which the rows replace.
  const QByteArray hour = "field \"Time events setup\" \"TS7\" \"Hour\" ";
  QTest::newRow("offered hour 00 for 0")
      << hour + "\"0\"" << hour + "\"00\"" << QByteArray() << QByteArray();
  QTest::newRow("offered hour 05")
      << hour + "\"0\"" << hour + "\"05\"" << QByteArray() << QByteArray();
  QTest::newRow("hour Any") << hour + "\"0\"" << hour + "\"Any\"" << QByteArray() << QByteArray();
  QTest::newRow("hour 5 with text after")
      << hour + "\"0\"" << hour + "\"5abc\"" << QByteArray("\"5abc\"") << QByteArray("Allowed");
  QTest::newRow("hour with a blank")
      << hour + "\"0\"" << hour + "\" 5\"" << QByteArray("\" 5\"") << QByteArray("Allowed");
  // Word 153 is record TS7's check sum, which no page shows.
  QTest::newRow("check sum alone")
      << QByteArray("word 153 ") << QByteArray("word 153 1234\nx ") << QByteArray() << QByteArray();
  // The word line for the check sum keeps its old value while the month changes. The text is still
  // accepted, and Holds lets that line differ because a field was edited.
  QTest::newRow("month with its check sum")
      << QByteArray("\"TS7\" \"Month\" \"January\"") << QByteArray("\"TS7\" \"Month\" \"March\"")
      << QByteArray() << QByteArray();
  // 0003 is what word 10 holds for "On", while the field line still says "No effect". The leading
  // line break in the search text ties the match to the start of a line.
  QTest::newRow("word line against a field")
      << QByteArray("\nword 0 ") << QByteArray("\nword 10 0003\nword 0 ")
      << QByteArray("\"RELAY 1 Action\" \"No effect\"") << QByteArray("word 10 0003");
  // 4000 sets a bit of word 10 that no field shows, so it contradicts no field line and is taken
  // over.
  QTest::newRow("word line of unused bits")
      << QByteArray("\nword 0 ") << QByteArray("\nword 10 4000\nword 0 ") << QByteArray()
      << QByteArray();
}

void TestPageTerms::linesHoldOrAreRefused() {
  QFETCH(QByteArray, from);
  QFETCH(QByteArray, to);
  QFETCH(QByteArray, refusedAt);
  QFETCH(QByteArray, otherLine);
  const QByteArray original = ExportConfigText(CCnfDoc::DefaultImage());
  QByteArray text = original;
  QVERIFY(text.contains(from));
  // Replaces the first match only; the overload of replace() that takes two texts would change
  // each match.
  text.replace(text.indexOf(from), from.size(), to);
  // "x " stands for the word's old value, cut off after the new one.
  const qsizetype cut = text.indexOf("\nx ");
  // `cut` is the line break before the "x" line. The removal runs up to, but not over, that line's
  // own break, so "word 153 1234", "x" and the old value shrink to "word 153 1234" and the next
  // line stays separate.
  if (cut >= 0)
    text.remove(cut, text.indexOf('\n', cut + 1) - cut);
  ConfigWords back{};
  SConfigTextError error;
  const bool accepted = ImportConfigText(text, back, &error);
  if (!refusedAt.isEmpty()) {
    QVERIFY(!accepted);
    QCOMPARE(error.line, LineOf(text, refusedAt));
    QVERIFY2(error.reason.contains(QString::fromUtf8(otherLine)), qPrintable(error.reason));
    return;
  }
  QVERIFY2(accepted, qPrintable(QStringLiteral("line %1: %2").arg(error.line).arg(error.reason)));
  // An accepted text is checked against the image it gave, so a line that was read but silently
  // dropped or overruled shows up here.
  const QByteArray unheld = Holds(text, original, back);
  QVERIFY2(unheld.isEmpty(), unheld.constData());
}

// Texts that differ from an export in one line, as a person edits one: each
// that is accepted holds what it says, and its image's export reads back as
// the same file, byte for byte.
void TestPageTerms::anyAcceptedTextHoldsWhatItSays_data() {
  QTest::addColumn<quint32>("seed");
  for (const quint32 seed : {11u, 12u, 13u, 14u, 15u, 16u})
    QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// An edited text may be refused, and that is no failure here; the checks apply to the accepted
// ones. The refusals themselves are covered by damagedTextRefused and linesHoldOrAreRefused.
void TestPageTerms::anyAcceptedTextHoldsWhatItSays() {
  QFETCH(quint32, seed);
#ifdef __SANITIZE_ADDRESS__
  constexpr int kTexts = 20;
#else
  constexpr int kTexts = 60;
#endif
  QRandomGenerator random(seed);
  const std::vector<SNamedField> &fields = NamedFields();
  int accepted = 0;
  for (int i = 0; i < kTexts; ++i) {
    // Texts 0, 3, 6 and so on start from the default image, the others from a new random one, so
    // both sparse and crowded images are edited.
    const ConfigWords words = i % 3 == 0 ? CCnfDoc::DefaultImage() : RandomWords(random);
    const QByteArray original = ExportConfigText(words);
    QList<QByteArray> lines = original.split('\n');
    // The line drawn decides the kind of edit. It can also be the header, "end" or the empty last
    // element, which lead to the last branch below.
    const int at = int(random.bounded(int(lines.size())));
    const QByteArray line = lines[at];
    // Rewrites the line of the given field wherever it stands in the text. The quoted names and
    // the blank after them must match from the line's start, so a similar name is not touched.
    const auto editField = [&](const SNamedField &f) {
      const QStringList choices = NamedFieldChoices(f);
      const QString typed = choices.value(int(random.bounded(int(choices.size()))));
      // For the choice "7" the variants are "7", "7" again, "07", "7 " with a blank, "Any" and
      // "00". Some are offered texts or other spellings of one, while others may have to be
      // refused.
      const QString variants[] = {typed,        typed.toLower(),       QStringLiteral("0") + typed,
                                  typed + u' ', QStringLiteral("Any"), QStringLiteral("00")};
      const QString text = variants[random.bounded(6)];
      const QByteArray named = "field \"" + f.page.toUtf8() + "\" \"" + f.row.toUtf8() + "\" \"" +
                               f.field.toUtf8() + "\" ";
      for (QByteArray &l : lines)
        if (l.startsWith(named))
          l = named + '"' + text.toUtf8() + '"';
    };
    if (line.startsWith("field ")) {
      // The field is drawn anew from the whole table, so it is seldom the one on the line picked
      // above.
      const size_t first = size_t(random.bounded(int(fields.size())));
      editField(fields[first]);
      // Half the time a second field of the same row too: fields that share
      // words, whose stores may undo each other.
      const size_t second = first + 1;
      // The next table entry may lie past the end or belong to another row, so the size is tested
      // before the entry is read and the row is compared after that.
      if (random.bounded(2) && second < fields.size() &&
          fields[second].item == fields[first].item &&
          fields[second].rowIndex == fields[first].rowIndex)
        editField(fields[second]);
    } else if (line.startsWith("word ")) {
      // The address stays and only the value changes, so the text still has one line for the word.
      const QList<QByteArray> parts = line.split(' ');
      lines[at] = parts[0] + ' ' + parts[1] + ' ' +
                  CCnfDoc::FormatWord(quint16(random.bounded(0x10000))).toLatin1();
    } else {
      // A word line for a shown word, which the export leaves out.
      int address = 0;
      // The address is assigned inside the condition and drawn until it falls on a shown word.
      // This ends because there are shown words, word 10 for one.
      while (!ShownWords()[size_t(address = int(random.bounded(256)))]) {
      }
      // The index size() - 2 is that of "end", so the new line goes in just before it. If the
      // export already has a line for this word, the address now appears twice and the text is
      // refused.
      lines.insert(lines.size() - 2,
                   "word " + QByteArray::number(address) + ' ' +
                       CCnfDoc::FormatWord(quint16(random.bounded(0x10000))).toLatin1());
    }
    const QByteArray text = lines.join('\n');
    ConfigWords back{};
    if (!ImportConfigText(text, back, nullptr))
      continue;
    ++accepted;
    const QByteArray unheld = Holds(text, original, back);
    QVERIFY2(unheld.isEmpty(), qPrintable(QStringLiteral("text %1: %2").arg(i).arg(unheld)));
    // The export can differ from `text`, for instance in the spelling of a value, so the second
    // round trip is compared with this export and not with the edited text.
    const QByteArray again = ExportConfigText(back);
    ConfigWords reread{};
    QVERIFY(ImportConfigText(again, reread, nullptr));
    QCOMPARE(CConfigFile::Encode(reread), CConfigFile::Encode(back));
    QCOMPARE(ExportConfigText(reread), again);
  }
  // Without this the test would pass even if the reader refused every text.
  QVERIFY(accepted > 0);
}

// A line of 0 stands for a fault with no line of its own, such as something missing. Rows with -1
// concern word lines or the end, whose line numbers depend on how many field lines come before
// them.
void TestPageTerms::damagedTextRefused_data() {
  QTest::addColumn<QByteArray>("from");
  QTest::addColumn<QByteArray>("to");
  QTest::addColumn<int>("line"); // -1: any line
  QTest::addColumn<QString>("reason");
  const QByteArray t1 = "field \"Reader 1\" \"T1\" \"RELAY 1 Action\" \"No effect\"";
  QTest::newRow("other header") << QByteArray("tcx4611-config 1") << QByteArray("tcx4610 1") << 2
                                << "first line must be";
  QTest::newRow("later version") << QByteArray("tcx4611-config 1") << QByteArray("tcx4611-config 2")
                                 << 2 << "version 2";
  QTest::newRow("unknown line") << t1 << QByteArray("fields x") << 4 << "unknown line";
  QTest::newRow("unknown field") << t1 << QByteArray("field \"Reader 1\" \"T1\" \"Relay\" \"On\"")
                                 << 4 << "unknown field";
  // The 11 characters cut off are "No effect" with its two quotes. The blank in "on " makes the
  // value unknown, although letter case alone would not.
  QTest::newRow("value not offered") << t1 << t1.left(t1.size() - 11) + "\"on \"" << 4
                                     << "Allowed: No effect, Off, Relay Time, On";
  QTest::newRow("three names") << t1 << QByteArray("field \"Reader 1\" \"T1\" \"On\"") << 4
                               << "with four quoted texts";
  // The second of the two lines is reported, and the reason names the first.
  QTest::newRow("field twice") << t1 << t1 + '\n' + t1 << 5 << "twice (first on line 4)";
  QTest::newRow("field missing") << t1 << QByteArray() << 0 << "\"RELAY 1 Action\" is missing";
  QTest::newRow("word missing") << QByteArray("word 0 0000\n") << QByteArray() << 0
                                << "word 0 is missing";
  QTest::newRow("word twice") << QByteArray("word 0 0000\n")
                              << QByteArray("word 0 0000\nword 0 0001\n") << -1 << "twice";
  QTest::newRow("address too high") << QByteArray("word 0 0000") << QByteArray("word 256 0000")
                                    << -1 << "\"256\" is not an address";
  // 01 would be a valid number, but an address has only one accepted spelling.
  QTest::newRow("address padded") << QByteArray("word 1 0000") << QByteArray("word 01 0000") << -1
                                  << "\"01\" is not an address";
  QTest::newRow("short hex") << QByteArray("word 0 0000") << QByteArray("word 0 000") << -1
                             << "\"000\" is not a word";
  QTest::newRow("hex with sign") << QByteArray("word 0 0000") << QByteArray("word 0 +000") << -1
                                 << "\"+000\" is not a word";
  // Dropping the last character removes the closing quote. The next row puts a backslash and an x
  // before it instead.
  QTest::newRow("quote not closed") << t1 << t1.left(t1.size() - 1) << 4 << "malformed";
  QTest::newRow("unknown escape") << t1 << t1.left(t1.size() - 1) + "\\x\"" << 4 << "escape";
  QTest::newRow("cut short") << QByteArray("end\n") << QByteArray() << 0 << "before its \"end\"";
  QTest::newRow("after end") << QByteArray("end\n") << QByteArray("end\nword 0 0000\n") << -1
                             << "after the \"end\"";
  // The bytes FF and FE never occur in UTF-8, and they are refused even in a line that starts with
  // "#".
  QTest::newRow("not UTF-8") << t1 << QByteArray("# \xff\xfe") << 4 << "UTF-8";
}

void TestPageTerms::damagedTextRefused() {
  QFETCH(QByteArray, from);
  QFETCH(QByteArray, to);
  QFETCH(int, line);
  QFETCH(QString, reason);
  QByteArray text = ExportConfigText(CCnfDoc::DefaultImage());
  QVERIFY(text.contains(from));
  text.replace(text.indexOf(from), from.size(), to);
  ConfigWords words{};
  // A pattern in each word makes a partial write visible: a refused text must leave the caller's
  // image as it was, which the last check compares.
  words.fill(0x1234);
  const ConfigWords before = words;
  SConfigTextError error;
  QVERIFY(!ImportConfigText(text, words, &error));
  QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
  if (line >= 0)
    QCOMPARE(error.line, line);
  else
    QVERIFY(error.line > 0);
  QCOMPARE(words, before);
}

void TestPageTerms::diffOfEqualImagesIsEmpty() {
  CCnfDoc a, b;
  QRandomGenerator random(7);
  // A random image also sets bits and values that the default lacks, and none of them may count as
  // a difference when both sides hold them.
  const ConfigWords words = RandomWords(random);
  Load(a, words);
  Load(b, words);
  QVERIFY(DiffConfigurations(a, b).empty());
}

void TestPageTerms::diffAfterOneSetShowsThatField() {
  CCnfDoc a, b;
  a.NewImage();
  b.NewImage();
  const SNamedField &field = Field("Sensors", "closed2", "relay2if");
  QVERIFY(SetNamedField(b, field, QStringLiteral("S2 = E2")));
  const std::vector<SDifference> differences = DiffConfigurations(a, b);
  QCOMPARE(differences.size(), size_t(1));
  // The difference points to the entry of the named field table, so the addresses are compared.
  // Its first text comes from `a`, still at the default, and its second from `b`.
  QCOMPARE(differences[0].field, &field);
  QCOMPARE(differences[0].thisText, QStringLiteral("Always"));
  QCOMPARE(differences[0].otherText, QStringLiteral("S2 = E2"));
}

void TestPageTerms::diffListsWordsNoPageShows() {
  CCnfDoc a, b;
  a.NewImage();
  b.NewImage();
  b.SetValue(11, 0x0042);
  // Unlike the text export, which keeps such a bit in a word line, the comparison passes over it.
  // Two entries are therefore expected from three changed words.
  b.SetValue(10, 0x8000); // a bit no page shows, in a shown word: no difference
  b.SetValue(250, 0x0001);
  const std::vector<SDifference> differences = DiffConfigurations(a, b);
  QCOMPARE(differences.size(), size_t(2));
  QCOMPARE(differences[0].address, 11);
  // A word no page shows has no field, so the entry has a null pointer, is known by its address
  // and gives its value as four hex digits.
  QVERIFY(!differences[0].field);
  QCOMPARE(differences[0].otherText, QStringLiteral("0042"));
  QCOMPARE(differences[1].address, 250);
}

void TestPageTerms::terminalDiffReadsAsTheTransferSends() {
  // After a write the terminal holds its words as they were sent, and nothing
  // outside the transferred range: that reads as no difference.
  CCnfDoc doc, terminal;
  doc.NewImage();
  doc.SetValue(5, 0x1234);
  doc.SetValue(74, 0x00FF);
  terminal.NewImage();
  // The terminal keeps the default image outside the range, so the document's changes reach it
  // only where the transfer goes, and in the form WordToSend gives them.
  for (int a = kTransferFirst; a <= kTransferLast; ++a)
    terminal.SetValue(a, WordToSend(a, doc.Value(a)));
  const STerminalView view{.first = kTransferFirst, .last = kTransferLast, .asSent = WordToSend};
  QVERIFY(DiffConfigurations(doc, terminal, &view).empty());
  // The same two documents do differ without the view, so the empty result above comes from the
  // view and not from equal words.
  QVERIFY(!DiffConfigurations(doc, terminal).empty());
  // A real change inside the range must still be reported with the view in place, and as the only
  // difference.
  terminal.SetValue(11, 0x8001);
  const std::vector<SDifference> differences = DiffConfigurations(doc, terminal, &view);
  QCOMPARE(differences.size(), size_t(1));
  QCOMPARE(differences[0].address, 11);
}

TCX_TEST_MAIN_CORE(TestPageTerms)
#include "tst_pageterms.moc"
