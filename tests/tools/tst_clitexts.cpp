/*
 * Drives the tool through Cli() on files in the sandbox and checks the result by reading it back,
 * with no terminal involved. One test sets an hour in several spellings and reads it through
 * Hour(), which asks the tool's own show command, so setting and showing are tested against each
 * other. The other takes a configuration from new through export to import and watches what
 * happens to a file already at the target.
 */
#include "CliSandbox.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"

#include <QFile>

// The command line takes what it shows, and import keeps an existing file
// unless told to replace it.
class TestCliTexts : public QObject, public CCliSandbox {
  Q_OBJECT

  QString Hour(const QString &file) const {
    // CSV puts each field on a line of its own, such as Time events setup,TS1,Hour,7, where the
    // text after the last comma is the value.
    const SProgramRun run = Cli({QStringLiteral("show"), file, QStringLiteral("--format"),
                                 QStringLiteral("csv"), QStringLiteral("Time events setup")});
    for (const QByteArray &line : run.out.split('\n'))
      if (line.startsWith("Time events setup,TS1,Hour,"))
        return QString::fromUtf8(line.mid(line.lastIndexOf(',') + 1));
    // A failed run or a missing line gives an empty string, which equals no expected hour.
    return {};
  }

private slots:
  void initTestCase() { QVERIFY(WriteSettings()); }

  void setTakesEverySpelling() {
    const QString file = Path(QStringLiteral("set.4x10"));
    QCOMPARE(CConfigFile::Write(file, CCnfDoc::DefaultImage()), EFileResult::Ok);
    for (const char *typed : {"7", "07"}) {
      // Back to the default image for each spelling, or the 7 stored by the first would let the
      // second pass without doing anything.
      QCOMPARE(CConfigFile::Write(file, CCnfDoc::DefaultImage()), EFileResult::Ok);
      const SProgramRun run =
          Cli({QStringLiteral("set"), file, QStringLiteral("Time events setup"),
               QStringLiteral("TS1"), QStringLiteral("Hour"), QString::fromLatin1(typed)});
      QVERIFY2(run.exitCode == 0, run.err.constData());
      // Both spellings are shown as 7, without the leading zero.
      QCOMPARE(Hour(file), QStringLiteral("7"));
    }
    // What show printed is taken as it is.
    const SProgramRun again = Cli({QStringLiteral("set"), file, QStringLiteral("Time events setup"),
                                   QStringLiteral("TS1"), QStringLiteral("Hour"), Hour(file)});
    QVERIFY2(again.exitCode == 0, again.err.constData());
    QCOMPARE(Hour(file), QStringLiteral("7"));
  }

  void importKeepsAnExistingFile() {
    const QString text = Path(QStringLiteral("import.txt"));
    const QString source = Path(QStringLiteral("source.4x10"));
    QCOMPARE(Cli({QStringLiteral("new"), source}).exitCode, 0);
    QCOMPARE(Cli({QStringLiteral("export"), source, QStringLiteral("-o"), text}).exitCode, 0);
    const QString target = Path(QStringLiteral("target.4x10"));
    QFile existing(target);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("someone's file");
    existing.close();

    // The refusal is tried before the forced run on the same target, while the foreign file is
    // still there to be kept.
    const SProgramRun refused = Cli({QStringLiteral("import"), text, QStringLiteral("-o"), target});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("exists already") && refused.err.contains("--force"),
             refused.err.constData());
    // The text written above has 14 bytes, so this size means that the file was neither emptied
    // nor replaced.
    QCOMPARE(QFileInfo(target).size(), 14);

    const SProgramRun forced = Cli(
        {QStringLiteral("import"), QStringLiteral("--force"), text, QStringLiteral("-o"), target});
    QVERIFY2(forced.exitCode == 0, forced.err.constData());
    // Sizes are enough here: a complete configuration is as long as the source it was exported
    // from.
    QCOMPARE(QFileInfo(target).size(), QFileInfo(source).size());
    // A new file needs no --force.
    QCOMPARE(
        Cli({QStringLiteral("import"), text, QStringLiteral("-o"), Path(QStringLiteral("n.4x10"))})
            .exitCode,
        0);
  }
};

TCX_TEST_MAIN(TestCliTexts)
#include "tst_clitexts.moc"
