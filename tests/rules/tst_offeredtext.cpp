/*
 * Checks that OfferedText maps a typed or displayed spelling to the one text a field offers, and
 * returns a null string for anything else. A table of single cases sets out the spelling rules, a
 * sweep over the named fields sends displayed texts back through SetNamedField, and the last test
 * takes an edited export through the import. A field is always looked up by its page, row and
 * field names, and its choices come from NamedFieldChoices.
 */
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "rules/ConfigText.h"
#include "rules/OfferedText.h"
#include "rules/PageNames.h"

#include <QRandomGenerator>

// The texts a field takes: the offered ones in any spelling that the command
// line shows, exports or a person types for them.
class TestOfferedText : public QObject {
  Q_OBJECT

  static const SNamedField &Field(const char *page, const char *row, const char *field) {
    // The static empty field gives the function something lasting to refer to when a name is not
    // found, so the returned reference stays valid.
    static const SNamedField none;
    const SNamedField *found = FindNamedField(QLatin1StringView(page), QLatin1StringView(row),
                                              QLatin1StringView(field), nullptr);
    return found ? *found : none;
  }

private slots:
  void spellings_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("offered"); // null: refused
    // A null pointer in the last argument becomes a null string, the result that OfferedText gives
    // for a refused text.
    const auto row = [](const char *name, const char *page, const char *r, const char *f,
                        const char *typed, const char *offered) {
      QTest::newRow(name) << QString::fromLatin1(page) << QString::fromLatin1(r)
                          << QString::fromLatin1(f) << QString::fromLatin1(typed)
                          << (offered ? QString::fromLatin1(offered) : QString());
    };
    row("hour as offered", "Time events setup", "TS1", "Hour", "07", "07");
    row("hour unpadded", "Time events setup", "TS1", "Hour", "7", "07");
    row("hour zero", "Time events setup", "TS1", "Hour", "0", "00");
    // Leading zeros don't change a number, so "007" finds the same hour as "7".
    row("hour more zeros", "Time events setup", "TS1", "Hour", "007", "07");
    row("hour any lower case", "Time events setup", "TS1", "Hour", "any", "Any");
    // Hours end at 23. The next two cases show that a sign or a blank is refused even though the
    // number itself, 7, is in range.
    row("hour out of range", "Time events setup", "TS1", "Hour", "24", nullptr);
    row("hour signed", "Time events setup", "TS1", "Hour", "+7", nullptr);
    row("hour blank", "Time events setup", "TS1", "Hour", " 7", nullptr);
    row("address hex", "AUX Functions", "Aux 1", "Address", "0A", "0A");
    // Addresses are offered as two upper-case hex digits, so both the case and the missing zero
    // are made up for: "a" becomes "0A".
    row("address hex lower", "AUX Functions", "Aux 1", "Address", "a", "0A");
    row("address two digits", "AUX Functions", "Aux 1", "Address", "10", "10");
    row("address one digit", "AUX Functions", "Aux 1", "Address", "1", "01");
    row("aux frequency", "AUX Functions", "Aux 1", "Frequency", "5", "05");
    // The padding follows what the field offers: this number is offered without zeros, so "007"
    // becomes "7", while the frequency above becomes "05".
    row("number padded", "Random event", "Frequency", "Frequency", "007", "7");
    row("number too big", "Random event", "Frequency", "Frequency", "300", nullptr);
    row("label case", "Reader 1", "T1", "RELAY 1 Action", "on", "On");
    // A label is matched by its words without regard to case. The number that a label is stored as
    // is not a spelling of it.
    row("label is no number", "Reader 1", "T1", "RELAY 1 Action", "1", nullptr);
    row("check", "Reader 1", "T1", "Registration", "true", "TRUE");
  }
  void spellings() {
    QFETCH(QString, page);
    QFETCH(QString, row);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, offered);
    const SNamedField *f = FindNamedField(page, row, field, nullptr);
    QVERIFY(f);
    QCOMPARE(OfferedText(NamedFieldChoices(*f), typed), offered);
  }

  // What show and export print for a field is taken back as the same value,
  // for every field of the default image and of varied ones (a value no
  // field offers goes as a raw word and is left out).
  void shownTextsAreTaken() {
    for (quint32 seed : {0u, 4611u, 4612u}) {
      CCnfDoc doc;
      doc.NewImage();
      QRandomGenerator random(seed);
      // Seed 0 never enters the loop and keeps the default image, while the other two seeds
      // overwrite each word.
      for (int a = 0; seed && a < CCnfDoc::kEntryCount; ++a)
        doc.SetValue(a, quint16(random.generate()));
      for (const SNamedField &field : NamedFields()) {
        const QString shown = NamedFieldText(doc, field);
        const QString offered = OfferedText(NamedFieldChoices(field), shown);
        if (offered.isNull())
          continue;
        // Setting the field on a full copy, not on a new image, means that the other bits of its
        // word are the varied ones while the text is stored.
        CCnfDoc copy;
        copy.NewImage();
        for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
          copy.SetValue(a, doc.Value(a));
        QVERIFY(SetNamedField(copy, field, offered));
        // Either spelling is right: an hour can be shown as "7" while the offered text is "07".
        QVERIFY2(NamedFieldText(copy, field) == shown || NamedFieldText(copy, field) == offered,
                 qPrintable(field.page + u' ' + field.row + u' ' + field.field + u' ' + shown));
      }
      // The default image has every field's value on offer.
      if (seed == 0)
        for (const SNamedField &field : NamedFields())
          QVERIFY2(!OfferedText(NamedFieldChoices(field), NamedFieldText(doc, field)).isNull(),
                   qPrintable(field.page + u' ' + field.row + u' ' + field.field));
    }
  }

  // An exported text edited as shown ("7" for an hour) reads back.
  void importTakesShownSpellings() {
    CCnfDoc doc;
    doc.NewImage();
    QByteArray text = ExportConfigText(CConfigFile::Words(doc));
    // The prefix stops after the opening quote of the value, so it finds the line whatever hour
    // was exported.
    const QByteArray line = "field \"Time events setup\" \"TS1\" \"Hour\" \"";
    const qsizetype at = text.indexOf(line);
    QVERIFY(at >= 0);
    const qsizetype end = text.indexOf('\n', at);
    // Replaces up to the line break, which removes the old value with its closing quote. The new
    // quote is therefore added here.
    text.replace(at, end - at, line + "7\"");
    // The import writes into a separate array. Its words are put into a new document below, so the
    // hour is read from the imported text and not from the document that was exported.
    ConfigWords words{};
    SConfigTextError error;
    QVERIFY2(ImportConfigText(text, words, &error), qPrintable(error.reason));
    CCnfDoc read;
    for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
      read.SetValue(a, words[size_t(a)]);
    // The document may show the hour as "7", so the text goes through OfferedText before it is
    // compared with "07".
    QCOMPARE(OfferedText(NamedFieldChoices(Field("Time events setup", "TS1", "Hour")),
                         NamedFieldText(read, Field("Time events setup", "TS1", "Hour"))),
             QStringLiteral("07"));
  }
};

TCX_TEST_MAIN(TestOfferedText)
#include "tst_offeredtext.moc"
