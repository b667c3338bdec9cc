#include "ProgramRun.h"
#include "TestMain.h"

#include "document/CConfigFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

// The editor and the simulator as they start from a shell: a file size limit
// fails a write instead of ending the program, non-regular files are refused,
// and the editor's help needs no display.
class TestPrograms : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  QString Path(const char *name) const { return m_dir.filePath(QLatin1StringView(name)); }

private slots:
  void editorHelpNeedsNoDisplay() {
    SProgramRun run{.program = QStringLiteral("Tcx4611"),
                    .args = {"--help"},
                    .unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}};
    QCOMPARE(run.Run(), 0);
    QVERIFY2(run.out.contains("Usage:"), run.err.constData());
  }

  // The help lands in a file under a 10-byte limit: the short write must not
  // kill the program with SIGXFSZ.
  void fileSizeLimitDoesNotKill_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("editor") << QStringLiteral("Tcx4611");
    QTest::newRow("simulator") << QStringLiteral("tcx4611-sim");
    QTest::newRow("command line") << QStringLiteral("tcx4611-cli");
  }
  void fileSizeLimitDoesNotKill() {
    QFETCH(QString, program);
    SProgramRun run{.program = program,
                    .args = {"--help"},
                    .fileSizeLimit = 10,
                    .stdoutFile = Path("help.txt")};
    // The editor and the simulator print their help through Qt; the command
    // line checks its standard output and says that the help was cut short.
    const bool checked = program == u"tcx4611-cli";
    QCOMPARE(run.Run(), checked ? 1 : 0);
    QCOMPARE(run.signal, 0);
    QCOMPARE(QFileInfo(Path("help.txt")).size(), 10);
    if (checked)
      QVERIFY2(run.err.contains("Standard output could not be written: File too large"),
               run.err.constData());
  }

  void simulatorSaveUnderALimitIsReported() {
    SProgramRun run{
        .program = QStringLiteral("tcx4611-sim"),
        .args = {"--no-line-time", "--exit-after-idle", "100", "--save", Path("sim.4x10")},
        .fileSizeLimit = 100};
    QCOMPARE(run.Run(), 1);
    QVERIFY2(run.err.contains("Cannot save the file"), run.err.constData());
  }

  void simulatorRefusesFilesThatAreNotFiles() {
    const QString fifo = Path("sim-fifo.4x10");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    SProgramRun config{.program = QStringLiteral("tcx4611-sim"),
                       .args = {"--no-line-time", "--config", fifo},
                       .timeoutMs = 5000};
    QCOMPARE(config.Run(), 1);
    QVERIFY2(config.err.contains("not a regular file"), config.err.constData());
    SProgramRun save{.program = QStringLiteral("tcx4611-sim"),
                     .args = {"--no-line-time", "--exit-after-idle", "100", "--save", fifo},
                     .timeoutMs = 5000};
    QCOMPARE(save.Run(), 1);
    QVERIFY2(save.err.contains("not a regular file"), save.err.constData());
    QVERIFY(!QFileInfo(fifo).isFile());
  }
};

TCX_TEST_MAIN_CORE(TestPrograms)
#include "tst_programs.moc"
