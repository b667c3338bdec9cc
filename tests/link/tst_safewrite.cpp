/*
 * Checks a configuration write that first saves what the terminal holds and afterwards reads the
 * words back to compare them. Most tests give terminal and document different patterns, hook a
 * failure, a changed word or a Cancel onto a chosen call, run the write, and judge it by its
 * result, the report and the log that terminal and user interface share. Hooks count occurrences
 * of a call, which is how a test tells the backup's read pass from the verify's. Two tests near
 * the end go through WriteConfiguration with real windows instead.
 */
#include "LinkFixture.h"
#include "TestMain.h"
#include "document/CConfigFile.h"
#include "link/Backups.h"
#include "link/Transfer.h"
#include "link/WriteCheck.h"
#include "linkui/CProgressDlg.h"
#include "linkui/CWidgetLinkUi.h"
#include "linkui/TerminalCommands.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// The write's backup before and verify after, against the scripted terminal.
class TestSafeWrite : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // A terminal holding one pattern and a document holding another, so every
  // word changes.
  void Prepare(SLinkFixture &f) {
    // One retry means that an address has to fail twice before the transfer gives up on it.
    f.doc.SetRetryCount(1);
    for (int a = 0; a < 256; ++a) {
      // Address 10 holds 100A in the terminal and 201E in the document. The patterns cannot meet,
      // as the terminal's words end at 10FF and the document's begin at 2000.
      f.terminal.memory[size_t(a)] = quint16(0x1000 + a);
      f.doc.SetValue(a, quint16(0x2000 + 3 * a));
    }
  }
  // Turns both phases on. An empty folder selects the one below m_dir that cleanup removes, so no
  // backup is carried over into the next test.
  SWriteOptions Both(const QString &folder = QString()) {
    return {.backup = true,
            .verify = true,
            .backupFolder = folder.isEmpty() ? m_dir.filePath(QStringLiteral("backups")) : folder};
  }

private slots:
  void cleanup() { QDir(m_dir.filePath(QStringLiteral("backups"))).removeRecursively(); }

  void backupThenWriteThenVerify() {
    SLinkFixture f;
    Prepare(f);
    const auto before = f.terminal.memory;
    SWriteReport report;
    QCOMPARE(WriteTerminalConfiguration(f.doc, f.terminal, f.ui, Both(), &report),
             ETransferResult::Complete);

    // Three captions but one ProgressClose and one ClosePort: backup (40310), write (141) and
    // verify (40311) share a window and an open link. PrepareRead1 comes once for each read pass,
    // so its second call marks the moment between the last write and the verify; several tests
    // below hook onto it.
    QCOMPARE(f.Frame(), (QStringList{"OpenPort /dev/ttyS0", "BaudRate 9600", "Wait 1000",
                                     "ProgressBegin 40310", "PrepareRead1", "PrepareRead2",
                                     "ProgressBegin 141", "ProgressBegin 40311", "PrepareRead1",
                                     "PrepareRead2", "ProgressClose", "ClosePort"}));
    // All reads of the backup come before the first write, all of the verify after the last.
    const int firstWrite = f.IndexOf(
        QStringLiteral("WriteAddress 10 %1").arg(CCnfDoc::FormatWord(WordToSend(10, 0x201E))));
    const int lastWrite = f.log.indexOf(QRegularExpression(QStringLiteral("WriteAddress 241 .*")));
    QVERIFY(firstWrite > 0 && lastWrite > firstWrite);
    // 232 is the size of the transferred range, 241 - 10 + 1. No failure is set, so each pass
    // reads an address once.
    QCOMPARE(f.log.mid(0, firstWrite).filter(QRegularExpression("^ReadAddress ")).size(), 232);
    QCOMPARE(f.log.mid(lastWrite).filter(QRegularExpression("^ReadAddress ")).size(), 232);
    QCOMPARE(f.ui.percent, QStringLiteral("100%"));

    // The backup: what the terminal held in the range, the document's words outside it.
    QVERIFY(report.differences.isEmpty());
    QCOMPARE(QFileInfo(report.backupPath).absolutePath(), Both().backupFolder);
    QVERIFY(QFileInfo(report.backupPath).fileName().endsWith(QLatin1String("_ttyS0.4x10")));
    ConfigWords backup{};
    QCOMPARE(CConfigFile::Read(report.backupPath, backup), EFileResult::Ok);
    for (int a = 0; a < 256; ++a)
      QCOMPARE(backup[size_t(a)], a >= 10 && a <= 241 ? before[size_t(a)] : f.doc.Value(a));
    // The terminal ends up with the words as sent, which can differ from the document's: 201E at
    // address 10 goes out as A01E.
    for (int a = 10; a <= 241; ++a)
      QCOMPARE(f.terminal.memory[size_t(a)], WordToSend(a, f.doc.Value(a)));
    QVERIFY(f.ui.Entries(QStringLiteral("Error")).isEmpty());
  }

  // Options left at their defaults must give the very same log as the call without options, so the
  // extra phases cannot leak into a plain write.
  void optionsOffIsThePlainWrite() {
    SLinkFixture plain, off;
    Prepare(plain);
    Prepare(off);
    SWriteReport report;
    QCOMPARE(WriteTerminalConfiguration(plain.doc, plain.terminal, plain.ui),
             ETransferResult::Complete);
    QCOMPARE(WriteTerminalConfiguration(off.doc, off.terminal, off.ui, SWriteOptions{}, &report),
             ETransferResult::Complete);
    QCOMPARE(off.log, plain.log);
    QVERIFY(off.terminal.Calls("ReadAddress").isEmpty());
    QVERIFY(report.backupPath.isEmpty());
  }

  void failedBackupAsks_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::newRow("read fails, No") << false << false;
    QTest::newRow("read fails, Yes") << true << false;
    QTest::newRow("save fails, No") << false << true;
    QTest::newRow("save fails, Yes") << true << true;
  }
  // Crosses two ways of losing the backup with both answers. The user is asked once and gets no
  // error message besides. No ends the command before the first write; Yes carries on to a full
  // write, which counts as complete although there is no backup.
  void failedBackupAsks() {
    QFETCH(bool, answer);
    QFETCH(bool, saveFails);
    SLinkFixture f;
    Prepare(f);
    // A file where the folder should be: the backup cannot be saved.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    // Opening for writing creates the empty file, and the temporary object closes it again. The
    // folder asked for is a subfolder of this file, which cannot be created.
    QFile(blocked).open(QIODevice::WriteOnly);
    if (!saveFails)
      f.terminal.FailAddress(50, 2); // the first attempt and the one retry
    // The scripted answer to the one question that the run is expected to ask.
    f.ui.answers = {answer};
    SWriteReport report;
    const ETransferResult result = WriteTerminalConfiguration(
        f.doc, f.terminal, f.ui, Both(saveFails ? blocked + QStringLiteral("/sub") : QString()),
        &report);

    const QStringList asked = f.ui.Entries(QStringLiteral("AskDefaultNo"));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(saveFails ? QLatin1String("could not be saved")
                                         : QLatin1String("could not be read for a backup")),
             qPrintable(asked[0]));
    QVERIFY(asked[0].contains(QLatin1String("Write the configuration anyway")));
    QVERIFY(f.ui.Entries(QStringLiteral("Error")).isEmpty());
    QVERIFY(report.backupPath.isEmpty());
    QVERIFY(!f.terminal.IsOpen());
    QVERIFY(!f.ui.progressOpen);
    if (!answer) {
      QCOMPARE(result, ETransferResult::BackupFailed);
      QVERIFY(f.terminal.Calls("WriteAddress").isEmpty());
      // A failed read stops at its address; nothing after it is read.
      if (!saveFails)
        QCOMPARE(f.terminal.Calls("ReadAddress").last(), QStringLiteral("ReadAddress 50"));
    } else {
      QCOMPARE(result, ETransferResult::Complete);
      QCOMPARE(f.terminal.Calls("WriteAddress").size(), 232);
      // The write phase follows the answer directly; the backup is not tried a second time.
      QCOMPARE(f.IndexOf(QStringLiteral("ProgressBegin 141")), f.log.indexOf(asked[0]) + 1);
    }
    // Neither kind of failure may leave a file in the usual folder, whether or not the folder
    // itself was created.
    QVERIFY(!QDir(Both().backupFolder).exists() ||
            QDir(Both().backupFolder).entryList(QDir::Files).isEmpty());
  }

  void mismatchIsTheFailureItIs() {
    SLinkFixture f;
    Prepare(f);
    // The terminal changes two words after the write, before they are read back.
    f.terminal.OnCall(
        QStringLiteral("PrepareRead1"),
        [&] {
          // Runs at the second PrepareRead1, when the writes are done. At the first one the change
          // would only alter what the backup reads, and the write would then cover it up.
          f.terminal.memory[10] ^= 0x0001;
          f.terminal.memory[200] = 0x0000;
        },
        2);
    SWriteReport report;
    QCOMPARE(WriteTerminalConfiguration(f.doc, f.terminal, f.ui, Both(), &report),
             ETransferResult::Mismatch);
    const quint16 sent10 = WordToSend(10, f.doc.Value(10));
    QCOMPARE(report.differences.size(), 2);
    QCOMPARE(report.differences[0].address, 10);
    QCOMPARE(report.differences[0].sent, sent10);
    // A01E went out and A01F comes back. The lowest two bits go from 2 to 3, which is what the
    // message words as Relay Time and On.
    QCOMPARE(report.differences[0].readBack, quint16(sent10 ^ 1));
    QCOMPARE(report.differences[1].address, 200);
    QCOMPARE(report.differences[1].readBack, quint16(0));
    QCOMPARE(f.terminal.Calls("ReadAddress").size(), 2 * 232); // the verify reads to the end
    const QStringList errors = f.ui.Entries(QStringLiteral("Error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(
        errors[0].startsWith(QLatin1String("Error The terminal does not hold what was written.")));
    // In page terms: relay 1 of T1 went out as "Relay Time" (code 2) and came back as "On".
    QVERIFY2(errors[0].contains(
                 QLatin1String("Reader 1, T1, RELAY 1 Action: sent Relay Time, read back On")),
             qPrintable(errors[0]));
    // The message comes after the window has closed and the link is released.
    QVERIFY(f.IndexOf(QStringLiteral("ClosePort")) < f.log.indexOf(errors[0]));
    QVERIFY(!f.ui.progressOpen);
    QVERIFY(!report.backupPath.isEmpty()); // the backup stays for putting things right
  }

  // Words sent as held keep bits 14 and 15 (AUX "Active", LED 1 green, the
  // frequency, door 4's time): a terminal holding either bit other than sent
  // fails the verify like any other difference.
  void highBitsOfHeldWordsAreVerified_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("bit");
    QTest::newRow("AUX, bit 15") << 162 << 15;
    QTest::newRow("AUX, bit 14") << 162 << 14;
    QTest::newRow("LED, bit 15") << 74 << 15;
    QTest::newRow("LED, bit 14") << 74 << 14;
    QTest::newRow("frequency, bit 15") << 76 << 15;
    QTest::newRow("door open, bit 14") << 98 << 14;
  }
  void highBitsOfHeldWordsAreVerified() {
    QFETCH(int, address);
    QFETCH(int, bit);
    SLinkFixture f;
    Prepare(f);
    // Guards the data rows: at an address whose top two bits are rewritten for sending, the case
    // would say nothing about held words.
    QVERIFY(IsSentAsHeld(address));
    f.terminal.OnCall(
        QStringLiteral("PrepareRead1"),
        [&] { f.terminal.memory[size_t(address)] ^= quint16(1u << bit); }, 2);
    SWriteReport report;
    QCOMPARE(WriteTerminalConfiguration(f.doc, f.terminal, f.ui, Both(), &report),
             ETransferResult::Mismatch);
    QCOMPARE(report.differences.size(), 1);
    QCOMPARE(report.differences[0].address, address);
    // Address 162 goes out as 21E6 and, with bit 15 flipped, comes back as A1E6. A comparison that
    // masked the top two bits would miss this.
    QCOMPARE(report.differences[0].readBack, quint16(report.differences[0].sent ^ (1u << bit)));
    QCOMPARE(f.ui.Entries(QStringLiteral("Error")).size(), 1);
  }

  // A difference no field shows (the terminal set bit 14 of an event row) is
  // named by its address; a long list is cut.
  void mismatchLines() {
    CCnfDoc doc;
    doc.NewImage();
    // Sending clears bit 14 at address 10, so setting it in the word read back makes a real
    // difference.
    const quint16 sent = WordToSend(10, doc.Value(10));
    QCOMPARE(WriteMismatchLines(
                 doc, {{.address = 10, .sent = sent, .readBack = quint16(sent | 0x4000)}}),
             QStringList{QStringLiteral("Address 10: sent %1, read back %2")
                             .arg(CCnfDoc::FormatWord(sent), CCnfDoc::FormatWord(sent | 0x4000))});
    QList<SWordDifference> many;
    for (int a = 10; a < 10 + 2 * 30; a += 2) // thirty event rows, each relay 1 "Off"
      many.append({.address = a,
                   .sent = WordToSend(a, doc.Value(a)),
                   .readBack = quint16(WordToSend(a, doc.Value(a)) ^ 1)});
    // Flipping bit 0 turns relay 1 from code 0, No effect, into code 1, Off, at each of the
    // addresses 10, 12 and so on up to 68.
    const QString text = WriteMismatchText(doc, many);
    QCOMPARE(text.count(QLatin1String(": sent No effect, read back Off")), kMismatchLinesShown);
    // The closing figure counts lines and not words. A word can differ in more than one field and
    // so take several lines, hence the check for at least 30.
    const qsizetype lines = WriteMismatchLines(doc, many).size();
    QVERIFY(lines >= 30);
    QVERIFY(text.endsWith(QStringLiteral("... and %1 more.").arg(lines - kMismatchLinesShown)));
  }

  void failedReadBackIsNotSuccess() {
    SLinkFixture f;
    Prepare(f);
    // Five failures outlast the single retry. They are set up only when the verify begins, so the
    // backup's read of address 120 still succeeds.
    f.terminal.OnCall(
        QStringLiteral("PrepareRead1"), [&] { f.terminal.FailAddress(120, 5); }, 2);
    // Has a result of its own, apart from Failed and Mismatch: all words were written, but what
    // the terminal now holds is unknown.
    QCOMPARE(WriteTerminalConfiguration(f.doc, f.terminal, f.ui, Both()),
             ETransferResult::VerifyFailed);
    QCOMPARE(f.terminal.Calls("WriteAddress").size(), 232);
    QCOMPARE(f.terminal.Calls("ReadAddress").last(), QStringLiteral("ReadAddress 120"));
    const QStringList errors = f.ui.Entries(QStringLiteral("Error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains(QLatin1String("reading it back failed")));
    QVERIFY(!f.terminal.IsOpen());
    QVERIFY(!f.ui.progressOpen);
  }

  // Without a backup the only PrepareRead1 belongs to the verify, and the frame goes straight from
  // opening the link to the write's caption.
  void verifyAlone() {
    SLinkFixture f;
    Prepare(f);
    SWriteReport report;
    QCOMPARE(WriteTerminalConfiguration(f.doc, f.terminal, f.ui,
                                        {.backup = false, .verify = true, .backupFolder = {}},
                                        &report),
             ETransferResult::Complete);
    QCOMPARE(f.Frame(), (QStringList{"OpenPort /dev/ttyS0", "BaudRate 9600", "Wait 1000",
                                     "ProgressBegin 141", "ProgressBegin 40311", "PrepareRead1",
                                     "PrepareRead2", "ProgressClose", "ClosePort"}));
    QVERIFY(report.backupPath.isEmpty());
  }

  void cancel_data() {
    QTest::addColumn<QString>("at"); // the call after which Cancel is pressed
    // Selects the pass: address 60 is read first for the backup and a second time for the verify.
    QTest::addColumn<int>("nth");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("result");
    const QString verifying = QStringLiteral(
        "Ask Stop verifying? The configuration has been written, but it is not checked yet.");
    QTest::newRow("verify, Yes") << "ReadAddress 60" << 2 << true << verifying << 232
                                 << int(ETransferResult::Stopped);
    QTest::newRow("verify, No") << "ReadAddress 60" << 2 << false << verifying << 232
                                << int(ETransferResult::Complete);
    QTest::newRow("backup, Yes") << "ReadAddress 60" << 1 << true << "Ask Stop writing?" << 0
                                 << int(ETransferResult::Stopped);
  }
  // Cancel is pressed inside the read of address 60 and answered before 61. In the verify, 61 has
  // then been read once, by the backup, if the answer is Yes, and twice if it is No.
  void cancel() {
    QFETCH(QString, at);
    QFETCH(int, nth);
    QFETCH(bool, stop);
    QFETCH(QString, question);
    QFETCH(int, writes);
    QFETCH(int, result);
    SLinkFixture f;
    Prepare(f);
    f.terminal.OnCall(
        at, [&] { f.ui.PressCancel(); }, nth);
    f.ui.answers = {stop};
    QCOMPARE(int(WriteTerminalConfiguration(f.doc, f.terminal, f.ui, Both())), result);
    QCOMPARE(f.ui.Entries(QStringLiteral("Ask")), QStringList{question});
    // Stopping in the backup leaves the terminal untouched, while stopping in the verify comes
    // after all 232 words have gone out. The two questions are worded differently for that reason.
    QCOMPARE(f.terminal.Calls("WriteAddress").size(), writes);
    // Answered before the next address: 61 is read only when going on.
    QCOMPARE(f.terminal.Calls("ReadAddress 61").size(), nth - (stop ? 1 : 0));
    QVERIFY(f.ui.Entries(QStringLiteral("Error")).isEmpty());
    QVERIFY(!f.terminal.IsOpen());
    QVERIFY(!f.ui.progressOpen);
  }

  // The name starts with date and time, largest unit first, so sorting by name sorts by age. The
  // port follows without its leading /dev/, and characters that could separate folders or a drive
  // become underscores.
  void backupNames_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("name");
    QTest::newRow("device") << "/dev/ttyUSB0"
                            << "2026-03-04_05-06-07_ttyUSB0.4x10";
    QTest::newRow("pseudo-terminal") << "/dev/pts/3"
                                     << "2026-03-04_05-06-07_pts_3.4x10";
    QTest::newRow("windows") << "COM3"
                             << "2026-03-04_05-06-07_COM3.4x10";
    // The leading dot is replaced as well as the slashes, so ../../x becomes _._.._x and the file
    // stays inside the backup folder.
    QTest::newRow("climbing out") << "../../x"
                                  << "2026-03-04_05-06-07__._.._x.4x10";
    QTest::newRow("separators") << "a\\b:c"
                                << "2026-03-04_05-06-07_a_b_c.4x10";
  }
  void backupNames() {
    QFETCH(QString, port);
    QFETCH(QString, name);
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    QCOMPARE(BackupFileName(when, port), name);
    QVERIFY(!name.contains(QLatin1Char('/')));
  }

  void newestFiftyKept() {
    const QString folder = m_dir.filePath(QStringLiteral("backups"));
    QDir().mkpath(folder);
    QStringList made;
    for (int i = 0; i < 53; ++i) {
      // One name per day, each at noon. The dates are in the names only; the files themselves are
      // all created now.
      const QDateTime when(QDate(2025, 1, 1).addDays(i), QTime(12, 0));
      made.append(BackupFileName(when, QStringLiteral("COM1")));
      QFile(QDir(folder).filePath(made.last())).open(QIODevice::WriteOnly);
    }
    // Files of the user's own in the folder are not backups and stay.
    QFile(QDir(folder).filePath(QStringLiteral("mine.4x10"))).open(QIODevice::WriteOnly);
    ConfigWords words = CCnfDoc::DefaultImage();
    QString detail;
    const QString path = SaveBackup(folder, words, QStringLiteral("COM1"), &detail);
    QVERIFY2(!path.isEmpty(), qPrintable(detail));
    const QString again = SaveBackup(folder, words, QStringLiteral("COM1"), &detail);
    QVERIFY(again != path); // two in one second both stay
    QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Fails if the user's file was pruned, and otherwise takes it out of the count that follows.
    QVERIFY(left.removeOne(QStringLiteral("mine.4x10")));
    // The one just taken and the newest 50 others.
    QCOMPARE(left.size(), kBackupsKept + 1);
    QVERIFY(left.contains(QFileInfo(path).fileName()));
    QVERIFY(left.contains(QFileInfo(again).fileName()));
    // The first save keeps itself and 50 of the 53 dated files, dropping numbers 0 to 2. The
    // second counts the first save among its 50 others and drops number 3. That leaves 49 dated
    // files and two saves, 51 in all.
    for (int i = 0; i < 4; ++i)
      QVERIFY(!left.contains(made[i]));
    QVERIFY(left.contains(made[4]));
  }

  // The editor's window through the phases: one window, the caption of each
  // phase, the main window disabled throughout.
  void progressWindowShowsEachPhase() {
    QMainWindow main;
    main.show();
    CCnfDoc doc;
    doc.SetPort(QStringLiteral("/dev/ttyS1"));
    doc.SetRetryCount(0);
    CScriptedTerminal terminal;
    QStringList captions;
    QList<CProgressDlg *> windows;
    bool enabled = false;
    // Runs inside a terminal call, because WriteConfiguration returns only when the window is gone
    // again. The enabled flag sticks once the main window has been seen enabled at one of the
    // looks.
    auto look = [&] {
      CProgressDlg *dlg = main.findChild<CProgressDlg *>();
      windows.append(dlg);
      captions.append(dlg ? dlg->windowTitle() : QString());
      enabled = enabled || main.isEnabled();
    };
    terminal.OnCall(QStringLiteral("ReadAddress 10"), look, 1);
    terminal.OnCall(QStringLiteral("WriteAddress 10 8000"), look);
    terminal.OnCall(QStringLiteral("ReadAddress 10"), look, 2);
    // A zero at address 10 is sent as 8000, the word the second hook waits for. With another value
    // the writing phase would not be recorded.
    doc.SetValue(10, 0);
    QVERIFY(WriteConfiguration(&main, doc, terminal, Both()));
    QCOMPARE(captions, (QStringList{"Backing up the terminal's configuration",
                                    "Writing configuration", "Verifying the configuration"}));
    QVERIFY(windows[0] && windows[0] == windows[1] && windows[1] == windows[2]);
    QVERIFY(!enabled);
    QVERIFY(main.isEnabled());
  }

  // Enter on the question after a failed backup must not write.
  void failedBackupDefaultsToNo() {
    QMainWindow main;
    main.show();
    CCnfDoc doc;
    doc.SetPort(QStringLiteral("/dev/ttyS1"));
    doc.SetRetryCount(0);
    CScriptedTerminal terminal;
    // No retries are allowed, so one failed read is enough to lose the backup.
    terminal.FailAddress(30, 1);
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer poll;
    // WriteConfiguration blocks while the message box is up, so the box has to be answered from a
    // timer that its event loop keeps serving. Ticks before the box appears do nothing.
    connect(&poll, &QTimer::timeout, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      // Stopped before the key press, so that a later tick cannot answer another box. The default
      // button is read first too, while the box is still open.
      poll.stop();
      defaultButton = box->standardButton(box->defaultButton());
      QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    QVERIFY(!WriteConfiguration(&main, doc, terminal, Both()));
    QCOMPARE(defaultButton, QMessageBox::No);
    QVERIFY(terminal.Calls("WriteAddress").isEmpty());
    QVERIFY(main.isEnabled());
  }
};

TCX_TEST_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
