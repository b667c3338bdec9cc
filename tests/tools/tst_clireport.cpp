#include "CliSandbox.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"

#include <QDir>
#include <QFile>

// How the command line comes to its report: the command, never a file's name,
// brings the report's module and the GUI platform, and without the module
// the PDF report says why while the other commands go on.
class TestCliReport : public QObject, public CCliSandbox {
  Q_OBJECT

  QString m_file; // a configuration file named "report"

private slots:
  void initTestCase() {
    QVERIFY(WriteSettings());
    m_file = Path(QStringLiteral("report"));
    QCOMPARE(CConfigFile::Write(m_file, CCnfDoc::DefaultImage()), EFileResult::Ok);
  }

  // A platform that cannot start here: a command that made a GUI
  // application would abort.
  void fileNamedReportNeedsNoDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("words") << QStringList{QStringLiteral("words"), m_file};
    QTest::newRow("show") << QStringList{QStringLiteral("show"), m_file, QStringLiteral("LED")};
    QTest::newRow("export") << QStringList{QStringLiteral("export"), m_file};
    QTest::newRow("help report") << QStringList{QStringLiteral("help"), QStringLiteral("report")};
  }
  void fileNamedReportNeedsNoDisplay() {
    QFETCH(QStringList, args);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "xcb");
    SProgramRun run{.program = QStringLiteral("tcx4611-cli"),
                    .args = args,
                    .settingsHome = Path(QStringLiteral("config")),
                    .unset = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")}};
    run.Run();
    qputenv("QT_QPA_PLATFORM", platform);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(!run.out.isEmpty());
  }

  void withoutTheModule() {
    // The tool alone in a folder: neither beside it nor in a program folder
    // next to it is there a module.
    const QString alone = Path(QStringLiteral("alone/bin/tcx4611-cli"));
    QVERIFY(QDir().mkpath(QFileInfo(alone).path()));
    QVERIFY(
        QFile::copy(QDir(SProgramRun::BinDir()).filePath(QStringLiteral("tcx4611-cli")), alone));
    const QString pdf = Path(QStringLiteral("alone.pdf"));
    SProgramRun run{.program = alone,
                    .args = {QStringLiteral("report"), m_file, QStringLiteral("-o"), pdf},
                    .settingsHome = Path(QStringLiteral("config"))};
    QCOMPARE(run.Run(), 1);
    QVERIFY2(run.err.contains("The report module ") && run.err.contains("tcx_clireport") &&
                 run.err.contains("write the report as HTML"),
             run.err.constData());
    QVERIFY(!QFileInfo::exists(pdf));

    const QString html = Path(QStringLiteral("alone.html"));
    run.args = QStringList{QStringLiteral("report"), m_file, QStringLiteral("-o"), html};
    QVERIFY2(run.Run() == 0, run.err.constData());
    QVERIFY(QFileInfo(html).size() > 1000);
  }
};

TCX_TEST_MAIN(TestCliReport)
#include "tst_clireport.moc"
