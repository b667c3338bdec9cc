// The page-term commands as a user runs them: show, set, diff, export and
// import through the built tool, against files and the terminal simulator.

#include "CliSandbox.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "rules/PageNames.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// Prepares its files with the tool's own "new" and "set", then checks what the other commands
// print, return and write. Most commands end with 1 when data is refused and 2 on a usage error.
// "diff" differs: 0 means equal, 1 means different, and 2 covers wrong usage and files it cannot
// read. Pages, rows and fields are given by name, and many calls use short forms such as "reader1"
// for "Reader 1".
class TestCliPages : public QObject, public CCliSandbox {
  Q_OBJECT

  static QByteArray Bytes(const QString &path) {
    // A file that cannot be opened gives an empty array, so two missing files would compare equal.
    // Check the exit status of the command that wrote a file before comparing its bytes.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString NewFile(const QString &name) {
    const QString path = Path(name);
    // "new" refuses a file that exists, so one from an earlier slot has to go first. An empty
    // result means the tool failed.
    QFile::remove(path);
    return Cli({"new", path}).exitCode == 0 ? path : QString();
  }

private slots:
  void initTestCase() { QVERIFY(WriteSettings()); }

  void showAlignsEveryPage() {
    const QString file = NewFile("show.4x10");
    const SProgramRun run = Cli({"show", file});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines[0], QByteArray("Reader 1"));
    // Every column starts where its head starts.
    const QByteArray head = lines[1];
    const QByteArray t1 = lines[2];
    QVERIFY(head.startsWith("Row "));
    QVERIFY(t1.startsWith("T1 "));
    for (const QByteArray &name : {QByteArray("RELAY 1"), QByteArray("Registration")}) {
      // The offset of a head in the head line is used as an offset into the row: a blank just
      // before it and text at it mean that the column is aligned.
      const qsizetype at = head.indexOf(name);
      QVERIFY(at > 0);
      QVERIFY2(t1.at(at - 1) == ' ' && t1.at(at) != ' ', t1.constData());
    }
    // contains() compares whole lines, so each page title has to stand on a line of its own.
    for (const QString &page : PageNames())
      QVERIFY2(lines.contains(page.toUtf8()), qPrintable(page));
  }

  void showChosenPagesByShortNames() {
    const QString file = NewFile("pages.4x10");
    // Page names match without regard to case or blanks: "reader2" finds "Reader 2" and "SENSORS"
    // finds "Sensors".
    const SProgramRun run = Cli({"show", file, "reader2", "SENSORS"});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines[0], QByteArray("Reader 2"));
    QVERIFY(lines.contains("Sensors"));
    QVERIFY(!lines.contains("Reader 1"));
    const SProgramRun bad = Cli({"show", file, "reader9"});
    // An unknown page is a usage error, and the message lists the names that would have worked.
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(bad.err.contains("Unknown page \"reader9\". Pages: \"Reader 1\""),
             bad.err.constData());
  }

  void showCsvAndJson() {
    const QString file = NewFile("formats.4x10");
    // Given as "on" but expected below as "On": the output uses the spelling of the offered
    // choice, not that of the command line.
    QVERIFY(Cli({"set", file, "reader1", "t1", "relay1action", "on"}).exitCode == 0);
    const SProgramRun csv = Cli({"show", "--format", "csv", file, "reader1"});
    QCOMPARE(csv.exitCode, 0);
    const QList<QByteArray> lines = csv.out.trimmed().split('\n');
    QCOMPARE(lines[0], QByteArray("page,row,field,text"));
    // With one page chosen, the first line after the heading is its first row and first field.
    QCOMPARE(lines[1], QByteArray("Reader 1,T1,RELAY 1 Action,On"));

    // The other way to write the option: joined by "=" and placed after the page, where the CSV
    // call has it in front with a separate value.
    const SProgramRun json = Cli({"show", file, "reader1", "--format=json"});
    QCOMPARE(json.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The nesting is pages, then rows, then a "fields" object keyed by the field's name, so a
    // script can look a field up without counting columns.
    const QJsonObject page = doc.object()["pages"].toArray()[0].toObject();
    QCOMPARE(page["page"].toString(), QStringLiteral("Reader 1"));
    const QJsonObject t1 = page["rows"].toArray()[0].toObject();
    QCOMPARE(t1["row"].toString(), QStringLiteral("T1"));
    QCOMPARE(t1["fields"].toObject()["RELAY 1 Action"].toString(), QStringLiteral("On"));

    // An unknown format is wrong usage, not a failed command.
    QCOMPARE(Cli({"show", "--format", "xml", file}).exitCode, 2);
  }

  void setChangesOnlyWhenEveryValueIsOffered() {
    const QString file = NewFile("set.4x10");
    // Kept to show that neither a refused change nor one saved elsewhere with -o alters the source
    // file.
    const QByteArray before = Bytes(file);
    const QString out = Path("set-out.4x10");
    // One good change and one refused: nothing is written anywhere.
    const SProgramRun refused = Cli({"set", file, "-o", out, "reader1", "t1", "relay1action", "On",
                                     "reader1", "t1", "relay1if", "S2 = 1"});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(
        refused.err.contains("\"S2 = 1\" is not offered by \"Reader 1\" \"T1\" \"RELAY 1 If\". "
                             "Allowed: Always, S1 = 0, S1 = 1, S1 = E1"),
        refused.err.constData());
    QVERIFY(refused.err.contains("Nothing was saved."));
    QCOMPARE(Bytes(file), before);
    QVERIFY(!QFileInfo::exists(out));

    // A row that does not exist is refused like a bad value, with status 1, and the message lists
    // the page's rows.
    const SProgramRun unknown = Cli({"set", file, "reader1", "t7", "relay1action", "On"});
    QCOMPARE(unknown.exitCode, 1);
    QVERIFY2(unknown.err.contains("Rows: \"T1\", \"TA1\", \"TB1\", \"TC1\""),
             unknown.err.constData());
    // Changes come in groups of four: page, row, field, value. Three words leave a group
    // unfinished, which is a usage error.
    QCOMPARE(Cli({"set", file, "reader1", "t1", "relay1action"}).exitCode, 2);
    // "set" works on files only, so a port as the source is a usage error as well.
    QCOMPARE(Cli({"set", "port:/dev/null", "reader1", "t1", "relay1action", "On"}).exitCode, 2);

    // Two groups in one call, the first in short form and the second with the full names.
    const SProgramRun done = Cli({"set", file, "-o", out, "reader1", "t1", "relay1action", "on",
                                  "Reader 1", "T1", "RELAY 1 If", "S1 = E1"});
    QCOMPARE(done.exitCode, 0);
    QCOMPARE(Bytes(file), before);
    // Read back with the program's own file reader, so the check covers the stored word and not
    // just what the tool reports.
    ConfigWords words{};
    QCOMPARE(CConfigFile::Read(out, words), EFileResult::Ok);
    QCOMPARE(words[10], quint16(0x0603));
  }

  void setTakesValuesThatLookLikeOptions() {
    const QString file = NewFile("led.4x10");
    // A value that starts with dashes is a value, not an option.
    const SNamedField *dashed = nullptr;
    // Keeps the first field that offers such a value. The pointer goes into the list from
    // NamedFields() and is used after the loop, so that list must live on.
    for (const SNamedField &f : NamedFields())
      for (const QString &choice : NamedFieldChoices(f))
        if (!dashed && choice.startsWith(QLatin1StringView("--")))
          dashed = &f;
    // The choices come from the program's own tables. If none of them starts with dashes there is
    // nothing to test, which is no failure.
    if (!dashed)
      QSKIP("no field offers a value with leading dashes");
    const QString value = NamedFieldChoices(*dashed).last();
    const SProgramRun run = Cli({"set", file, dashed->page, dashed->row, dashed->field, value});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    CCnfDoc doc;
    // Opened as a document, so the field is decoded from the saved file and compared with the text
    // that was given.
    QCOMPARE(CConfigFile::Open(file, doc), EFileResult::Ok);
    QCOMPARE(NamedFieldText(doc, *dashed), value);
  }

  void diffStatusesAndOutput() {
    const QString a = NewFile("a.4x10");
    const QString b = Path("b.4x10");
    // A file against itself: status 0 and no output at all, not even the column heads.
    SProgramRun same = Cli({"diff", a, a});
    QCOMPARE(same.exitCode, 0);
    QCOMPARE(same.out, QByteArray());
    // With -o the source stays as it was, so b is a with exactly one field changed.
    QCOMPARE(Cli({"set", a, "-o", b, "sensors", "closed2", "relay2if", "S2 = E2"}).exitCode, 0);
    const SProgramRun one = Cli({"diff", a, b});
    QCOMPARE(one.exitCode, 1);
    const QList<QByteArray> lines = one.out.trimmed().split('\n');
    // The heads and one difference. The heads name the files without their folders.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].simplified(), QByteArray("Page Row Field a.4x10 b.4x10"));
    QCOMPARE(lines[1].simplified(), QByteArray("Sensors Closed 2 RELAY 2 If Always S2 = E2"));
    const SProgramRun words = Cli({"diff", "--words", a, b});
    QCOMPARE(words.exitCode, 1);
    // The same change seen as words: the address, then the value in a and the value in b. "Always"
    // to "S2 = E2" turns word 48 from 0000 into 3000.
    QCOMPARE(words.out.trimmed().split('\n').last().simplified(), QByteArray("48 0000 3000"));
    // Status 2, not 1, so a script can tell files that differ from files that could not be
    // compared.
    QCOMPARE(Cli({"diff", a, Path("missing.4x10")}).exitCode, 2);
    QCOMPARE(Cli({"diff", a}).exitCode, 2);
  }

  void exportImportByteForByte() {
    const QString file = NewFile("round.4x10");
    // A value that a new file does not have. If export or import lost it, the result would match a
    // new file and not this one.
    QCOMPARE(Cli({"set", file, "reader3", "tb3", "relay4action", "Relay Time"}).exitCode, 0);
    const QString text = Path("round.txt");
    QCOMPARE(Cli({"export", file, "-o", text}).exitCode, 0);
    const SProgramRun toStdout = Cli({"export", file});
    // Without -o the same text goes to standard output, byte for byte.
    QCOMPARE(toStdout.out, Bytes(text));
    const QString back = Path("round-back.4x10");
    QCOMPARE(Cli({"import", text, "-o", back}).exitCode, 0);
    QCOMPARE(Bytes(back), Bytes(file));
  }

  void importRefusesWithTheLineAndWritesNothing() {
    const QString file = NewFile("damaged.4x10");
    const QString text = Path("damaged.txt");
    QCOMPARE(Cli({"export", file, "-o", text}).exitCode, 0);
    QByteArray data = Bytes(text);
    // Finds the first place where this field has this value; the export puts both in quotes with
    // one blank between them.
    const qsizetype at = data.indexOf("\"RELAY 1 If\" \"Always\"");
    QVERIFY(at > 0);
    // 21 is the length of the text searched for: 12 for the quoted field, 1 for the blank, 8 for
    // the quoted value.
    data.replace(at, 21, "\"RELAY 1 If\" \"Sometimes\"");
    const int line = int(data.left(at).count('\n')) + 1;
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    // Closed here so that the changed text is written out before the tool opens the file.
    f.close();
    const QString out = Path("damaged-out.4x10");
    const SProgramRun run = Cli({"import", text, "-o", out});
    QCOMPARE(run.exitCode, 1);
    // The message has to begin with the file and the line, so the user can go straight to the
    // damaged place.
    QVERIFY2(run.err.startsWith(QStringLiteral("%1, line %2: \"Sometimes\" is not offered")
                                    .arg(text)
                                    .arg(line)
                                    .toUtf8()),
             run.err.constData());
    QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(Cli({"import", text}).exitCode, 2); // -o is required
  }

  void againstTheSimulator() {
    // Without the program Start() could only fail, so the slot is skipped instead.
    if (!QFileInfo::exists(CSimProcess::Program()))
      QSKIP("the terminal simulator is not built");
    const QString started = NewFile("sim.4x10");
    // Two changes on different pages, which the comparison with a new file has to find again
    // below.
    QCOMPARE(Cli({"set", started, "reader2", "ta2", "relay3action", "off", "egress", "opened4",
                  "registration", "TRUE"})
                 .exitCode,
             0);
    CSimProcess sim;
    QVERIFY2(sim.Start({"--config", started, "--no-line-time"}), qPrintable(sim.ErrorText()));
    const QString port = QStringLiteral("port:") + sim.Device();

    // The terminal against the file it was started with, either way round.
    SProgramRun same = Cli({"diff", started, port});
    QVERIFY2(same.exitCode == 0, same.err.constData() + same.out);
    // --port stands for the terminal just as the "port:" form does, here with the file named last.
    QCOMPARE(Cli({"diff", "--port", sim.Device(), started}).exitCode, 0);

    // Against a new configuration: exactly what the simulator was started with.
    const QString fresh = NewFile("fresh.4x10");
    const SProgramRun differs = Cli({"diff", fresh, port});
    QCOMPARE(differs.exitCode, 1);
    const QList<QByteArray> lines = differs.out.trimmed().split('\n');
    // The heads and the two changes, nothing else.
    QCOMPARE(lines.size(), 3);
    // The file is the left side and the terminal the right, so the new file's "No effect" comes
    // before the "Off" that was set.
    QVERIFY(lines[1].simplified().startsWith("Reader 2 TA2 RELAY 3 Action No effect Off"));
    QVERIFY(lines[2].simplified().startsWith("Egress Opened 4 Registration"));

    // show and export read the terminal the same way; the text goes back into
    // the same file a read gives.
    const SProgramRun shown = Cli({"show", "--port", sim.Device(), "reader2"});
    QCOMPARE(shown.exitCode, 0);
    QVERIFY(shown.out.contains("TA2"));
    const QString read = Path("read.4x10");
    QCOMPARE(Cli({"read", "--port", sim.Device(), "-o", read}).exitCode, 0);
    const QString text = Path("sim.txt");
    // Export takes the terminal in its "port:" form, where show and read above use the --port
    // option.
    QCOMPARE(Cli({"export", port, "-o", text}).exitCode, 0);
    const QString back = Path("sim-back.4x10");
    QCOMPARE(Cli({"import", text, "-o", back}).exitCode, 0);
    QCOMPARE(Bytes(back), Bytes(read));
  }
};

// These tests work through child processes and files, so a core application is enough.
TCX_TEST_MAIN_CORE(TestCliPages)
#include "tst_clipages.moc"
