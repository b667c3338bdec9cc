#include "CliSandbox.h"
#include "SimProcess.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>

// Settings the Options dialog could not have stored count as not set in the
// command-line tool too: a retry count or pause out of range is the default,
// so no command hangs for hours or gives up at once.
class TestCliSettings : public QObject, public CCliSandbox {
  Q_OBJECT

  bool Settings(const QByteArray &lines) const {
    QFile conf(Path("config/Valdrane/Tcx4611.conf"));
    return QDir().mkpath(Path("config/Valdrane")) && conf.open(QIODevice::WriteOnly) &&
           conf.write("[Settings]\n" + lines) == lines.size() + 11;
  }

private slots:
  void outOfRangeSettingsAreTheDefaults_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<int>("exitCode");
    const QStringList silent{"--silent"};
    const QStringList threeFaults{"--fail-address", "30", "--fail-count", "3"};
    // Used as stored, each would wait for days; as the defaults (1000 ms
    // after each of 10 tries) the silent terminal is given up within seconds.
    QTest::newRow("pause of a day")
        << QByteArray("RetryCount=1\nRetryPause=100000000\n") << silent << 1;
    QTest::newRow("two billion retries")
        << QByteArray("RetryCount=2000000000\nRetryPause=1\n") << silent << 1;
    // Used as stored, no retry at all; the default 10 ride out three faults.
    QTest::newRow("negative count")
        << QByteArray("RetryCount=-7\nRetryPause=1\n") << threeFaults << 0;
    QTest::newRow("zero count") << QByteArray("RetryCount=0\nRetryPause=1\n") << threeFaults << 0;
    QTest::newRow("negative pause")
        << QByteArray("RetryCount=5\nRetryPause=-5\n") << threeFaults << 0;
  }
  void outOfRangeSettingsAreTheDefaults() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, simArgs);
    QFETCH(int, exitCode);
    QVERIFY(Settings(settings));
    CSimProcess sim;
    QVERIFY2(sim.Start(QStringList{"--no-line-time"} + simArgs), qPrintable(sim.ErrorText()));
    SProgramRun run{.program = QStringLiteral("tcx4611-cli"),
                    .args = {"read", "--port", sim.Device(), "-o", Path("read.4x10")},
                    .settingsHome = Path("config"),
                    .timeoutMs = 120000};
    run.Run();
    QVERIFY(sim.Stop());
    QVERIFY2(run.exitCode == exitCode, run.err.constData());
    QCOMPARE(QFileInfo::exists(Path("read.4x10")), exitCode == 0);
    QFile::remove(Path("read.4x10"));
  }
};

TCX_TEST_MAIN_CORE(TestCliSettings)
#include "tst_clisettings.moc"
