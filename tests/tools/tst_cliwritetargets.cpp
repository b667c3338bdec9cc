#include "BadTargets.h"
#include "CliSandbox.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"

#include <QDir>
#include <QFile>

// Every command of the tool that writes a file, over every place a file must
// not be written to: each refuses with the file's name and the reason, exits
// 1, and leaves the place as it was.
class TestCliWriteTargets : public QObject, public CCliSandbox {
  Q_OBJECT

  struct SWriter {
    const char *name;
    const char *targetName;
    bool terminal;    // talks to the simulator
    QStringList args; // "TARGET", "IMAGE", "TEXT", "PORT" are filled in
  };
  static const QList<SWriter> &Writers() {
    static const QList<SWriter> writers = {
        {"new", "target.4x10", false, {"new", "--force", "TARGET"}},
        {"read", "target.4x10", true, {"read", "--port", "PORT", "-o", "TARGET"}},
        {"set",
         "target.4x10",
         false,
         {"set", "IMAGE", "-o", "TARGET", "reader1", "t1", "relay1action", "on"}},
        {"export", "target.txt", false, {"export", "IMAGE", "-o", "TARGET"}},
        {"import", "target.4x10", false, {"import", "TEXT", "-o", "TARGET", "--force"}},
        {"report PDF", "target.pdf", false, {"report", "IMAGE", "-o", "TARGET"}},
        {"report HTML", "target.html", false, {"report", "IMAGE", "-o", "TARGET"}},
        // The target is the backups folder.
        {"write's backup", "backups", true, {"write", "IMAGE", "--port", "PORT"}},
    };
    return writers;
  }

private slots:
  void initTestCase() {
    QVERIFY(WriteSettings());
    QCOMPARE(CConfigFile::Write(Path("image.4x10"), CCnfDoc::DefaultImage()), EFileResult::Ok);
    SProgramRun text{.program = QStringLiteral("tcx4611-cli"),
                     .args = {"export", Path("image.4x10"), "-o", Path("image.txt")}};
    QCOMPARE(text.Run(), 0);
  }

  void badTargetsAreRefusedAndKept_data() {
    QTest::addColumn<int>("writer");
    QTest::addColumn<int>("target");
    for (int w = 0; w < Writers().size(); ++w)
      for (int t = 0; t < BadTargets().size(); ++t)
        QTest::addRow("%s, %s", Writers()[w].name, BadTargets()[t].name) << w << t;
  }
  void badTargetsAreRefusedAndKept() {
    QFETCH(int, writer);
    QFETCH(int, target);
    const SWriter &w = Writers()[writer];
    const SBadTarget &bad = BadTargets()[target];
    const bool backups = w.args.first() == u"write";
    if (backups && bad.kind == EBadTarget::Folder)
      QSKIP("a folder is what the backups belong in");

    // A folder of the row's own, so a left-over file shows too.
    const QString row = Path(QStringLiteral("row-%1-%2").arg(writer).arg(target));
    const QString data = row + QStringLiteral("/data");
    const QString around = backups ? data + QStringLiteral("/Valdrane/Tcx4611") : row;
    QVERIFY(QDir().mkpath(around));
    const QString place = QDir(around).filePath(QLatin1StringView(w.targetName));
    // Under a size limit the backups folder is a plain one: the backup's file fails.
    const QString given = backups && bad.kind == EBadTarget::SizeLimit
                              ? (QDir().mkpath(place) ? place : QString())
                              : MakeBadTarget(bad.kind, place);
    QVERIFY(!given.isEmpty());
    const QString before = DescribeTarget(place) + u'|' + DescribeTarget(around);

    CSimProcess sim;
    if (w.terminal)
      QVERIFY2(sim.Start({"--no-line-time"}), qPrintable(sim.ErrorText()));
    QStringList args;
    for (const QString &arg : w.args)
      args << (arg == u"TARGET"  ? given
               : arg == u"IMAGE" ? Path("image.4x10")
               : arg == u"TEXT"  ? Path("image.txt")
               : arg == u"PORT"  ? sim.Device()
                                 : arg);
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    SProgramRun run{.program = QStringLiteral("tcx4611-cli"),
                    .args = args,
                    .fileSizeLimit = bad.kind == EBadTarget::SizeLimit ? 100 : -1,
                    .settingsHome = Path("config"),
                    .timeoutMs = 60000};
    run.Run();
    qputenv("XDG_DATA_HOME", oldData);
    if (w.terminal)
      QVERIFY(sim.Stop());

    const QString after = DescribeTarget(place) + u'|' + DescribeTarget(around);
    ReleaseBadTarget(bad.kind, place);
    QVERIFY2(run.exitCode == 1, run.err.constData());
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(err.contains(QDir::toNativeSeparators(backups ? place : given)), qPrintable(err));
    QVERIFY2(err.contains(QLatin1StringView(bad.reason)), qPrintable(err));
    // Without a backup nothing is sent, and the message names the way round.
    if (backups)
      QVERIFY2(err.contains("--no-backup"), qPrintable(err));
    QCOMPARE(after, before);
  }
};

TCX_TEST_MAIN_CORE(TestCliWriteTargets)
#include "tst_cliwritetargets.moc"
