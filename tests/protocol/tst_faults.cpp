#include "TestMain.h"

#include "sim/FaultCampaign.h"

#include <cstdio>

// A million faults of every kind, on requests and replies, through the
// editor's component and the simulated terminal on a virtual clock: no word
// taken as read or written may differ from the terminal's.
class TestFaults : public QObject {
  Q_OBJECT

private slots:
  void noSilentCorruption_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
    QTest::newRow("version 3, block writes") << 3;
  }
  void noSilentCorruption() {
    QFETCH(int, version);
    const SCampaignResult r = RunFaultCampaign(SCampaign{.version = version});
    std::printf("version %d: %lld faults injected (", version, qlonglong(r.Injected()));
    for (int kind = 1; kind < kFaultKinds; ++kind)
      std::printf("%s%s %lld", kind > 1 ? ", " : "", FaultName(EFault(kind)),
                  qlonglong(r.faults[size_t(kind)]));
    std::printf("), %lld exchanges, %lld words read, %lld written, %lld failed attempts, "
                "%lld addresses failed past the retries, longest run of failures without a "
                "fault of their own %d, %lld s on the virtual clock: %lld silent corruptions\n",
                qlonglong(r.exchanges), qlonglong(r.wordsRead), qlonglong(r.wordsWritten),
                qlonglong(r.failedAttempts), qlonglong(r.failedAddresses), r.longestCleanFailureRun,
                qlonglong(r.virtualMs / 1000), qlonglong(r.silentCorruptions));
    std::fflush(stdout);
    QVERIFY(r.Injected() >= 1000000);
    QCOMPARE(r.silentCorruptions, qint64(0));
    // A jam never outlasts one retry.
    QVERIFY(r.longestCleanFailureRun <= 1);
  }
};

TCX_TEST_MAIN_CORE(TestFaults)
#include "tst_faults.moc"
