/*
 * Pins the plain read and write of the configuration: which addresses go over the line, how words
 * are altered for sending, how often a failing address is tried and when a Cancel is answered. A
 * test fills document and terminal, hooks terminal calls by their logged text, runs the transfer
 * and compares the log. Terminal and user interface write to the same log, so the order between
 * their calls is checked as well. Many cases run in both directions, because read and write differ
 * in how they open, report and close.
 */
#include "LinkFixture.h"
#include "TestMain.h"
#include "link/Transfer.h"

#include <QSignalSpy>

class TestTransfer : public QObject {
  Q_OBJECT

private slots:
  void heldWords();
  void completeReadStoresTheRangeOnly();
  void writeSendsHeldWordsAndBitChange();
  void retries_data();
  void retries();
  void failureOrder_data();
  void failureOrder();
  void malformedWordIsAFailedRead();
  void cancelDuringRetriesIsAnsweredAfterTheAddress();
  void cancelThenYesStops_data();
  void cancelThenYesStops();
  void percentage();
  void percentText_data();
  void percentText();
  void openFailureTransfersNothing_data();
  void openFailureTransfersNothing();
};

namespace {
// Lets one test body cover both directions. The write is called without options, so no backup or
// verify reads appear in the log.
ETransferResult Run(SLinkFixture &f, bool write) {
  return write ? WriteTerminalConfiguration(f.doc, f.terminal, f.ui)
               : ReadTerminalConfiguration(f.doc, f.terminal, f.ui);
}
} // namespace

void TestTransfer::heldWords() {
  QList<int> held;
  // Goes through all 256 addresses, so an address wrongly treated as held outside the transferred
  // range would show up too.
  for (int a = 0; a < 256; ++a)
    if (IsSentAsHeld(a))
      held.append(a);
  QList<int> expected{74, 75, 76, 77, 98, 99, 108, 109};
  for (int a = 126; a <= 157; ++a)
    expected.append(a);
  for (int a = 162; a <= 170; ++a)
    expected.append(a);
  for (int a = 234; a <= 241; ++a)
    expected.append(a);
  QCOMPARE(held, expected);
  // At addresses that are not held, bit 15 is set and bit 14 cleared while the other fourteen bits
  // stay: FFFF becomes BFFF, 0000 becomes 8000 and 4123 becomes 8123. Address 170 is held, so 4123
  // passes unchanged.
  QCOMPARE(WordToSend(172, 0xFFFF), quint16(0xBFFF));
  QCOMPARE(WordToSend(10, 0x0000), quint16(0x8000));
  QCOMPARE(WordToSend(10, 0x4123), quint16(0x8123));
  QCOMPARE(WordToSend(170, 0x4123), quint16(0x4123));
}

void TestTransfer::completeReadStoresTheRangeOnly() {
  // A read has to leave the modified flag as it found it, so both starting states are tried.
  for (const bool modified : {false, true}) {
    SLinkFixture f;
    for (int a = 0; a < 256; ++a) {
      f.terminal.memory[a] = quint16(0xA000 + a);
      f.doc.SetEntry(a, QStringLiteral("1234"));
    }
    // Set after the entries are filled, so that filling them cannot disturb the starting state.
    // The spy is attached later still and counts only what the read emits.
    f.doc.SetModified(modified);
    QSignalSpy replaced(&f.doc, &CCnfDoc::ImageReplaced);

    QCOMPARE(ReadTerminalConfiguration(f.doc, f.terminal, f.ui), ETransferResult::Complete);

    for (int a = 0; a < 256; ++a) {
      const bool inRange = a >= 10 && a <= 241;
      QCOMPARE(f.doc.Entry(a),
               inRange ? CCnfDoc::FormatWord(quint16(0xA000 + a)) : QStringLiteral("1234"));
    }
    QCOMPARE(f.doc.IsModified(), modified);
    // One signal stands for the whole read, not one for each address.
    QCOMPARE(replaced.count(), 1);
    QStringList reads;
    for (int a = 10; a <= 241; ++a)
      reads.append(QStringLiteral("ReadAddress %1").arg(a));
    QCOMPARE(f.terminal.Calls("ReadAddress"), reads);
    // A read shows the wait cursor while it opens the link; the write's frame has no such entries.
    QCOMPARE(f.Frame(),
             (QStringList{"WaitCursor on", "OpenPort /dev/ttyS0", "BaudRate 9600", "Wait 1000",
                          "WaitCursor off", "ProgressBegin 153", "PrepareRead1", "PrepareRead2",
                          "ProgressClose", "ClosePort"}));
    QCOMPARE(f.ui.statusText, QStringLiteral("0"));
  }
}

void TestTransfer::writeSendsHeldWordsAndBitChange() {
  SLinkFixture f;
  for (int a = 0; a < 256; ++a)
    f.doc.SetValue(a, 0xFFFF);
  // One word with bit 15 clear and bit 14 set, so both changes show: 4321 goes out as 8321.
  f.doc.SetValue(10, 0x4321);

  QCOMPARE(WriteTerminalConfiguration(f.doc, f.terminal, f.ui), ETransferResult::Complete);

  const QStringList writes = f.terminal.Calls("WriteAddress");
  QCOMPARE(writes.size(), 232);
  QCOMPARE(writes.first(), QStringLiteral("WriteAddress 10 8321"));
  QVERIFY(writes.contains("WriteAddress 20 BFFF"));
  QVERIFY(writes.contains("WriteAddress 99 FFFF"));
  QVERIFY(writes.contains("WriteAddress 170 FFFF"));
  QVERIFY(writes.contains("WriteAddress 172 BFFF"));
  QCOMPARE(writes.last(), QStringLiteral("WriteAddress 241 FFFF"));
  // The addresses go out in ascending order without gaps, so address a sits at index a - 10.
  for (int a = 10; a <= 241; ++a)
    QVERIFY(writes[a - 10].startsWith(QStringLiteral("WriteAddress %1 ").arg(a)));
  QCOMPARE(f.Frame(), (QStringList{"OpenPort /dev/ttyS0", "BaudRate 9600", "Wait 1000",
                                   "ProgressBegin 141", "ProgressClose", "ClosePort"}));
  QVERIFY(f.ui.writeIcon);
  QVERIFY(!f.doc.IsModified());
}

void TestTransfer::retries_data() {
  QTest::addColumn<bool>("write");
  QTest::addColumn<int>("retryCount");
  QTest::addColumn<int>("failures");
  QTest::addColumn<bool>("complete");
  // The retry count does not include the first attempt. With a count of 3 there are at most four
  // attempts: three failures are followed by a fourth that succeeds, while a fourth failure ends
  // the transfer.
  QTest::addColumn<int>("attempts");
  for (const bool write : {false, true}) {
    const char *kind = write ? "write" : "read";
    QTest::addRow("%s: count 0, one failure ends", kind) << write << 0 << 1 << false << 1;
    QTest::addRow("%s: count 3, two failures", kind) << write << 3 << 2 << true << 3;
    QTest::addRow("%s: count 3, three failures", kind) << write << 3 << 3 << true << 4;
    QTest::addRow("%s: count 3, four failures", kind) << write << 3 << 4 << false << 4;
  }
}

void TestTransfer::retries() {
  QFETCH(bool, write);
  QFETCH(int, retryCount);
  QFETCH(int, failures);
  QFETCH(bool, complete);
  QFETCH(int, attempts);
  SLinkFixture f;
  f.doc.SetRetryCount(retryCount);
  f.terminal.FailAddress(50, failures);
  QStringList statusTexts;
  // Records the status text as each attempt is made. The write is hooked by its full text, which
  // relies on the fixture's word at address 50 going out as 8000.
  f.terminal.OnCall(
      write ? "WriteAddress 50 8000" : "ReadAddress 50",
      [&] { statusTexts.append(f.ui.statusText); }, 1);
  for (int n = 2; n <= attempts; ++n)
    f.terminal.OnCall(
        write ? "WriteAddress 50 8000" : "ReadAddress 50",
        [&] { statusTexts.append(f.ui.statusText); }, n);

  QCOMPARE(Run(f, write), complete ? ETransferResult::Complete : ETransferResult::Failed);

  const QString call = write ? "WriteAddress 50 8000" : "ReadAddress 50";
  QCOMPARE(f.log.count(call), attempts);
  // The status text shows the number of the retry under way.
  QStringList expected{"0"};
  for (int n = 1; n < attempts; ++n)
    expected.append(QString::number(n));
  QCOMPARE(statusTexts, expected);
  // The pause comes before a retry and not before the first attempt, so three attempts make two
  // waits.
  QCOMPARE(f.log.count("Wait 250"), attempts - 1);
  QCOMPARE(f.ui.Entries("Error").size(), complete ? 0 : 1);
  QCOMPARE(f.terminal.Calls(write ? "WriteAddress 51" : "ReadAddress 51").size(), complete ? 1 : 0);
  QVERIFY(!f.terminal.IsOpen());
  QVERIFY(!f.ui.progressOpen);
}

void TestTransfer::failureOrder_data() {
  QTest::addColumn<bool>("write");
  QTest::addColumn<QStringList>("tail");
  const QString error = "Error Some errors occured during the transmission. Try again!\n"
                        "The transfer failed at address 100.";
  // A read reports the error while the link is still open, whereas a write releases the link
  // first. Both close the progress window last.
  QTest::newRow("read") << false << QStringList{error, "ClosePort", "ProgressClose"};
  QTest::newRow("write") << true << QStringList{"ClosePort", error, "ProgressClose"};
}

void TestTransfer::failureOrder() {
  QFETCH(bool, write);
  QFETCH(QStringList, tail);
  SLinkFixture f;
  f.doc.SetRetryCount(2);
  // Address 100 and those after it keep failing, so the retries cannot rescue the transfer.
  f.terminal.FailFrom(100);
  QCOMPARE(Run(f, write), ETransferResult::Failed);
  QCOMPARE(f.log.mid(f.log.size() - 3), tail);
  QCOMPARE(f.terminal.Calls(write ? "WriteAddress 101" : "ReadAddress 101").size(), 0);
}

void TestTransfer::malformedWordIsAFailedRead() {
  SLinkFixture f;
  f.doc.SetRetryCount(0);
  f.doc.SetValue(40, 0x1111);
  f.terminal.memory[39] = 0x2222;
  // G is not a hexadecimal digit, so the answer counts as a failed read, and with no retries the
  // transfer ends there. Address 40 keeps its 1111, while 39, read just before, is already stored.
  f.terminal.addressTextOverride[40] = QStringLiteral("12G4");
  QCOMPARE(ReadTerminalConfiguration(f.doc, f.terminal, f.ui), ETransferResult::Failed);
  QCOMPARE(f.doc.Entry(40), QStringLiteral("1111"));
  QCOMPARE(f.doc.Entry(39), QStringLiteral("2222"));
}

void TestTransfer::cancelDuringRetriesIsAnsweredAfterTheAddress() {
  for (const bool write : {false, true}) {
    SLinkFixture f;
    f.terminal.FailAddress(50, 3);
    const QString call = write ? "WriteAddress 50 8000" : "ReadAddress 50";
    // Three failures and a success make four attempts, and Cancel comes during the second. The
    // question has to wait until address 50 is settled, and must still come before 51 is started.
    f.terminal.OnCall(
        call, [&] { f.ui.PressCancel(); }, 2);
    f.ui.answers = {false};

    QCOMPARE(Run(f, write), ETransferResult::Complete);

    const QString question = write ? "Ask Stop writing?" : "Ask Stop reading?";
    const QString next = write ? "WriteAddress 51 8000" : "ReadAddress 51";
    QCOMPARE(f.log.count(call), 4);
    QCOMPARE(f.ui.Entries("Ask"), QStringList{question});
    QVERIFY(f.IndexOf(question) > f.LastIndexOf(call));
    QVERIFY(f.IndexOf(question) < f.IndexOf(next));
  }
}

void TestTransfer::cancelThenYesStops_data() {
  QTest::addColumn<bool>("write");
  QTest::newRow("read") << false;
  QTest::newRow("write") << true;
}

void TestTransfer::cancelThenYesStops() {
  QFETCH(bool, write);
  SLinkFixture f;
  for (int a = 0; a < 256; ++a) {
    f.terminal.memory[a] = quint16(a);
    f.doc.SetEntry(a, QStringLiteral("ABCD"));
  }
  QSignalSpy replaced(&f.doc, &CCnfDoc::ImageReplaced);
  // ABCD already has bit 15 set and bit 14 clear, so it goes out unchanged and the hook's text
  // matches.
  f.terminal.OnCall(write ? "WriteAddress 30 ABCD" : "ReadAddress 30", [&] { f.ui.PressCancel(); });
  f.ui.answers = {true};

  QCOMPARE(Run(f, write), ETransferResult::Stopped);

  const QString question = write ? "Ask Stop writing?" : "Ask Stop reading?";
  // After a stop the window closes before the link, the reverse of the order after a failure.
  QCOMPARE(f.log.mid(f.log.size() - 3), (QStringList{question, "ProgressClose", "ClosePort"}));
  // The address being transferred when Cancel was pressed is still finished: 10 to 30 are 21
  // addresses.
  QCOMPARE(f.terminal.Calls(write ? "WriteAddress" : "ReadAddress").size(), 21);
  QVERIFY(!f.terminal.IsOpen());
  // The words read before the stop are in the document, but ImageReplaced belongs to a complete
  // read only.
  QCOMPARE(replaced.count(), 0);
  QVERIFY(!f.doc.IsModified());
  if (!write) {
    // A stopped read keeps what it read.
    QCOMPARE(f.doc.Entry(30), QStringLiteral("001E"));
    QCOMPARE(f.doc.Entry(31), QStringLiteral("ABCD"));
  }
}

void TestTransfer::percentage() {
  SLinkFixture f;
  QString atHalf;
  // After 116 addresses (10..125) the next read is that of 126.
  f.terminal.OnCall("ReadAddress 126", [&] { atHalf = f.ui.percent; });
  QCOMPARE(ReadTerminalConfiguration(f.doc, f.terminal, f.ui), ETransferResult::Complete);
  // The first entry is the text shown before any position is set, the second the one computed for
  // position 0.
  QCOMPARE(f.ui.percentHistory.first(), QStringLiteral(" 0 %"));
  QCOMPARE(f.ui.percentHistory.at(1), QStringLiteral("0%"));
  QCOMPARE(atHalf, QStringLiteral("50%"));
  QCOMPARE(f.ui.percentHistory.last(), QStringLiteral("100%"));
  QCOMPARE(f.ui.pos, 232);
}

void TestTransfer::percentText_data() {
  QTest::addColumn<int>("pos");
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<QString>("text");
  QTest::newRow("start") << 0 << 0 << 232 << "0%";
  // Fractions are cut off and not rounded: 3 of 232 is 1.29 percent, and 231 of 232 is 99.57 and
  // still reads 99%.
  QTest::newRow("one") << 3 << 0 << 232 << "1%";
  QTest::newRow("half") << 116 << 0 << 232 << "50%";
  QTest::newRow("last but one") << 231 << 0 << 232 << "99%";
  QTest::newRow("end") << 232 << 0 << 232 << "100%";
  // Twice the range would be 200 percent; a position past the end gives 0% instead.
  QTest::newRow("past the end") << 464 << 0 << 232 << "0%";
  // Measured from the low end: 60 - 10 is 50 of the 100 between 10 and 110.
  QTest::newRow("offset range") << 60 << 10 << 110 << "50%";
  // Low and high are equal, so there is no span to divide by, and the text falls back to 0%.
  QTest::newRow("empty range") << 5 << 5 << 5 << "0%";
}

void TestTransfer::percentText() {
  QFETCH(int, pos);
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(QString, text);
  QCOMPARE(ProgressPercentText(pos, low, high), text);
}

void TestTransfer::openFailureTransfersNothing_data() { cancelThenYesStops_data(); }

void TestTransfer::openFailureTransfersNothing() {
  QFETCH(bool, write);
  SLinkFixture f;
  f.terminal.openFails = true;
  QCOMPARE(Run(f, write), ETransferResult::LinkFailed);
  QStringList expected{"OpenPort /dev/ttyS0", "Error Unable to open COM port."};
  // The read's wait cursor is switched off again even though the link did not open, and only after
  // the error was shown.
  if (!write)
    expected = QStringList{"WaitCursor on"} + expected + QStringList{"WaitCursor off"};
  // Comparing the whole log also shows that no progress window was opened and that a port which
  // did not open is not closed.
  QCOMPARE(f.log, expected);
}

TCX_TEST_MAIN_CORE(TestTransfer)
#include "tst_transfer.moc"
