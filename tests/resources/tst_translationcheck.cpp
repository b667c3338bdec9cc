/*
 * Runs CheckTranslation over small in-memory tables and then over the language files that ship.
 * The small cases start from one good German table and spoil a single line, so each must yield
 * exactly one error with a known beginning. Complete scope treats an untranslated id as an error,
 * while Partial scope only counts such ids in a note. The shipped files are held to Complete scope
 * and may not even produce notes.
 */
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "resources/Strings.h"
#include "resources/TranslationCheck.h"

#include <QFile>

// The checker that guards every shipped translation, on small tables that
// show each fault it must refuse, and on the shipped files themselves.
class TestTranslationCheck : public QObject {
  Q_OBJECT
private slots:
  void refusesBrokenTranslation_data();
  void refusesBrokenTranslation();
  void partialScopeOnlyNotesMissingTexts();
  void shippedLanguagesPass_data();
  void shippedLanguagesPass();
};

namespace {

// Each line feeds a rule: 136 to 139 are the relay actions that must differ from each other, 205
// and 1043 carry printf formats, 1043 a line break, 40010 an accelerator and 40681 numbered
// places.
const QByteArray kEnglish = "@language\tEnglish\n"
                            "136\tRelay Time\n137\tOn\n138\tNo effect\n139\tOff\n"
                            "205\tRead from (COM %d) ?\n"
                            "1043\tStatus\\nLast check: %s > %s\n"
                            "40010\t&Configuration\n"
                            "40681\tBetween %1 and %2.\n";

const QByteArray kGood = "@language\tDeutsch\n"
                         "136\tRelaiszeit\n137\tEin\n138\tUnverändert\n139\tAus\n"
                         "205\tLesen über (COM %d)?\n"
                         "1043\tStatus\\nLetzte Abfrage: %s > %s\n"
                         "40010\t&Konfiguration\n"
                         "40681\tZwischen %1 und %2.\n";

// A fixture that fails to parse aborts the run, so a typing slip here cannot pass for a checker
// result.
CStringTable Table(const QByteArray &text) {
  CStringTable table;
  if (!table.Parse(text))
    qFatal("fixture does not parse");
  return table;
}

// The good translation with one line replaced (or removed when `line` is empty).
QByteArray Broken(const char *id, const QByteArray &line) {
  QList<QByteArray> lines = kGood.split('\n');
  // The tab is part of the prefix, so an id matches whole and not as the start of a longer one. An
  // empty replacement leaves a blank line, which the parser skips, and the id is then absent.
  for (QByteArray &l : lines)
    if (l.startsWith(QByteArray(id) + '\t'))
      l = line;
  return lines.join('\n');
}

} // namespace

void TestTranslationCheck::refusesBrokenTranslation_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("problem");
  QTest::newRow("missing id") << Broken("40010", {}) << "ids not translated: 40010";
  QTest::newRow("lost format") << Broken("205", "205\tLesen?") << "id 205 must keep the formats";
  QTest::newRow("changed format") << Broken("205", "205\tLesen (COM %s)?")
                                  << "id 205 must keep the formats";
  // Both places are still present here, so comparing them as an unordered set would miss the
  // fault; their order counts.
  QTest::newRow("swapped positions")
      << Broken("40681", "40681\tZwischen %2 und %1.") << "id 40681 must keep the formats";
  QTest::newRow("lost line break")
      << Broken("1043", "1043\tLetzte Abfrage: %s > %s") << "id 1043 must keep 1 line breaks";
  QTest::newRow("extra line break")
      << Broken("138", "138\tUn\\nverändert") << "id 138 must keep 0 line breaks";
  QTest::newRow("lost accelerator")
      << Broken("40010", "40010\tKonfiguration") << "id 40010 must keep 1 '&'";
  QTest::newRow("two accelerators")
      << Broken("40010", "40010\t&Konfi&guration") << "id 40010 must keep 1 '&'";
  // Id 139 now reads "Ein", the same as 137, so two different relay actions would look alike to
  // the user.
  QTest::newRow("equal labels") << Broken("139", "139\tEin")
                                << "the relay actions show \"Ein\" twice";
}

void TestTranslationCheck::refusesBrokenTranslation() {
  QFETCH(QByteArray, text);
  QFETCH(QString, problem);
  // Proves that the unspoiled table has no errors, so the single error expected below must come
  // from the changed line.
  QVERIFY(CheckTranslation(Table(kEnglish), Table(kGood), ETranslationScope::Complete)
              .errors.isEmpty());
  const STranslationCheck check =
      CheckTranslation(Table(kEnglish), Table(text), ETranslationScope::Complete);
  QCOMPARE(check.errors.size(), 1);
  QVERIFY2(check.errors.first().startsWith(problem), qPrintable(check.errors.first()));
}

void TestTranslationCheck::partialScopeOnlyNotesMissingTexts() {
  const STranslationCheck check =
      CheckTranslation(Table(kEnglish), Table("@language\tX\n40010\t[&Configuration]\n"),
                       ETranslationScope::Partial);
  QVERIFY(check.errors.isEmpty());
  // The English table has 8 texts and this one translates only 40010, which leaves 7.
  QCOMPARE(check.notes, QStringList{"7 texts not translated; they show in English"});
}

void TestTranslationCheck::shippedLanguagesPass_data() {
  QTest::addColumn<QString>("path");
  for (const QString &file : ShippedLanguageFiles())
    QTest::newRow(qPrintable(LanguageTag(file))) << file;
}

void TestTranslationCheck::shippedLanguagesPass() {
  QFETCH(QString, path);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  CStringTable table;
  QString error;
  QVERIFY2(table.Parse(file.readAll(), &error), qPrintable(error));
  const STranslationCheck check =
      CheckTranslation(EnglishStrings(), table, ETranslationScope::Complete);
  QVERIFY2(check.errors.isEmpty(), qPrintable(check.errors.join(u'\n')));
  QVERIFY2(check.notes.isEmpty(), qPrintable(check.notes.join(u'\n')));
}

TCX_TEST_MAIN(TestTranslationCheck)
#include "tst_translationcheck.moc"
