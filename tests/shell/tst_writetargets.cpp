/*
 * Crosses each writer with each bad target and runs the writer's menu command against it. A row
 * builds the target in a temporary folder, describes it and its surroundings, triggers the
 * command, then describes both again and compares. The prompts are scripted, so the refusal is
 * read from the recorded texts. The backup rows also need a simulated terminal and a data folder
 * of their own.
 */
#include "BadTargets.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "SimProcess.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "link/Backups.h"
#include "shell/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

// The editor's writers through their menu items: Save, Save As, Export
// report and the backup before Write configuration, over every place a file
// must not be written to. Each says why, naming the file, and leaves the
// place as it was.
class TestWriteTargets : public QObject {
  Q_OBJECT

  enum EWriter { Save, SaveAs, ExportReport, Backup };

private slots:
  void badTargetsAreRefusedAndKept_data() {
    QTest::addColumn<int>("writer");
    QTest::addColumn<int>("target");
    const char *names[] = {"Save", "Save As", "Export report", "backup"};
    // The enumerators index `names`, so both must keep the same order.
    for (int w = Save; w <= Backup; ++w)
      for (int t = 0; t < BadTargets().size(); ++t)
        QTest::addRow("%s, %s", names[w], BadTargets()[t].name) << w << t;
  }
  void badTargetsAreRefusedAndKept() {
    QFETCH(int, writer);
    QFETCH(int, target);
    const SBadTarget &bad = BadTargets()[target];
    if (writer == Backup && bad.kind == EBadTarget::Folder)
      QSKIP("a folder is what the backups belong in");
    QTemporaryDir row;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // BackupFolder() is expected under this folder, so the variable is set before the first call
    // to it. The skip above comes earlier, while the environment is still untouched.
    qputenv("XDG_DATA_HOME", QFile::encodeName(row.filePath(QStringLiteral("data"))));
    const QString around = writer == Backup ? QFileInfo(BackupFolder()).absolutePath() : row.path();
    QVERIFY(QDir().mkpath(around));
    const QString place = writer == Backup ? BackupFolder()
                          : writer == ExportReport
                              ? QDir(around).filePath(QStringLiteral("target.pdf"))
                              : QDir(around).filePath(QStringLiteral("target.4x10"));
    // A backup goes into a folder, so under the size limit `place` must be a real, usable folder;
    // MakeBadTarget would put a plain file there.
    const QString given = writer == Backup && bad.kind == EBadTarget::SizeLimit
                              ? (QDir().mkpath(place) ? place : QString())
                              : MakeBadTarget(bad.kind, place);
    QVERIFY(!given.isEmpty());
    const QString before = DescribeTarget(place) + u'|' + DescribeTarget(around);

    CCnfDoc doc;
    doc.NewImage();
    CMainFrame frame(doc);
    frame.SetLoggedIn(true);
    CScriptedPrompts prompts;
    prompts.AnswerQuestions(QMessageBox::No); // write without a backup? no
    prompts.AnswerFiles([&](bool) { return given; });
    CSimProcess sim;
    if (writer == Backup) {
      QVERIFY2(sim.Start({QStringLiteral("--no-line-time")}), qPrintable(sim.ErrorText()));
      doc.SetPort(sim.Device());
      doc.SetBaudRate(9600);
      doc.SetRetryPause(1);
    }
    if (writer == Save) {
      // Save gets its path from the document, not from a file prompt. The modified flag is set so
      // that the last check can see that a failed save keeps it.
      doc.SetPathName(given);
      doc.SetModified(true);
    }
    const int command = writer == Save           ? 57603
                        : writer == SaveAs       ? 57604
                        : writer == ExportReport ? 32961
                                                 : 32774;
    {
      // The limit ends with this block, so it covers the command and not the work after it.
      std::optional<CFileSizeLimit> limit;
      // Room for the serial port's lock file, none for a whole configuration.
      if (bad.kind == EBadTarget::SizeLimit)
        limit.emplace(300);
      frame.Action(command)->trigger();
    }
    if (writer == Backup)
      QVERIFY(sim.Stop());
    qputenv("XDG_DATA_HOME", oldData);

    // Described before the release, which changes a read-only folder's mode from 555 to 755 and
    // would show up as a difference.
    const QString after = DescribeTarget(place) + u'|' + DescribeTarget(around);
    ReleaseBadTarget(bad.kind, place);
    // A failed backup is reported as a question, whether to write without one; the other writers
    // report in a plain message box.
    const QStringList said = writer == Backup ? prompts.QuestionTexts() : prompts.MessageTexts();
    QVERIFY2(said.size() == 1,
             qPrintable((prompts.MessageTexts() + prompts.QuestionTexts()).join(u'|')));
    QVERIFY2(said[0].contains(QDir::toNativeSeparators(writer == Backup ? place : given)),
             qPrintable(said[0]));
    QVERIFY2(said[0].contains(QLatin1StringView(bad.reason)), qPrintable(said[0]));
    QCOMPARE(after, before);
    if (writer == Save)
      QVERIFY(doc.IsModified());
  }
};

TCX_TEST_MAIN(TestWriteTargets)
#include "tst_writetargets.moc"
