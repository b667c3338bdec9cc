#include "LinkFixture.h"
#include "TestMain.h"

#include "document/CConfigFile.h"
#include "link/DirectCommand.h"
#include "link/TerminalClock.h"
#include "link/TerminalStatus.h"
#include "link/Transfer.h"

#include <memory>

// Every terminal command against every way a line fails: each ends as a
// failure with the user told once, the link closed, and nothing of the
// terminal's answer taken into the image.
class TestFailingTerminals : public QObject {
  Q_OBJECT

  struct SFailing {
    QStringList log;
    CCnfDoc doc;
    std::unique_ptr<CScriptedTerminal> terminal;
    CScriptedLinkUi ui{&log};
    explicit SFailing(const QString &kind) {
      doc.NewImage();
      doc.SetPort(QStringLiteral("/dev/ttyS0"));
      doc.SetBaudRate(9600);
      doc.SetRetryCount(2);
      doc.SetRetryPause(0);
      if (kind == u"unreachable")
        terminal = std::make_unique<CUnreachableTerminal>(&log);
      else if (kind == u"silent")
        terminal = std::make_unique<CSilentTerminal>(&log);
      else if (kind == u"busy")
        terminal = std::make_unique<CBusyTerminal>(&log);
      else
        terminal = std::make_unique<CGarbageTerminal>(&log);
    }
    int Errors() const { return int(ui.Entries(QStringLiteral("Error")).size()); }
  };

private slots:
  void everyCommandFails_data() {
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"unreachable", "silent", "busy", "garbage"})
      QTest::newRow(kind) << QString::fromLatin1(kind);
  }
  void everyCommandFails() {
    QFETCH(QString, kind);
    const bool opens = kind != u"unreachable";
    {
      SFailing f(kind);
      const ConfigWords before = CConfigFile::Words(f.doc);
      const ETransferResult read = ReadTerminalConfiguration(f.doc, *f.terminal, f.ui);
      QCOMPARE(read, opens ? ETransferResult::Failed : ETransferResult::LinkFailed);
      QCOMPARE(f.Errors(), 1);
      QVERIFY(!f.terminal->IsOpen());
      // The first address never came through, so the image is as it was.
      QVERIFY(CConfigFile::Words(f.doc) == before);
      QVERIFY(!f.doc.IsModified());
    }
    if (kind != u"garbage") { // a write does not read words back
      SFailing f(kind);
      QCOMPARE(WriteTerminalConfiguration(f.doc, *f.terminal, f.ui),
               opens ? ETransferResult::Failed : ETransferResult::LinkFailed);
      QCOMPARE(f.Errors(), 1);
      QVERIFY(!f.terminal->IsOpen());
    }
    if (kind == u"garbage")
      return; // status, clock and commands do not read words
    {
      SFailing f(kind);
      const SStatusReport report = FetchTerminalStatus(f.doc, *f.terminal, f.ui);
      QVERIFY(!report.ok);
      QCOMPARE(report.linkOpened, opens);
      QVERIFY(!f.terminal->IsOpen());
    }
    {
      SFailing f(kind);
      QCOMPARE(SetTerminalClock(f.doc, *f.terminal, f.ui, false),
               opens ? EClockResult::Failed : EClockResult::LinkFailed);
      QCOMPARE(f.Errors(), 1);
      QVERIFY(!f.terminal->IsOpen());
    }
    {
      SFailing f(kind);
      QVERIFY(TestDirectCommandRow(f.doc, *f.terminal, f.ui, 1) != 0);
      QCOMPARE(f.Errors(), 1);
      QVERIFY(!f.terminal->IsOpen());
    }
  }
};

TCX_TEST_MAIN_CORE(TestFailingTerminals)
#include "tst_failingterminals.moc"
