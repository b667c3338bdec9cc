/*
 * Drives the Options dialog and compares what it shows with what is stored. WithOptions answers
 * the frame's menu command with a lambda that works on the live dialog, and the tests copy values
 * out of it to check once it has closed. Stored settings and the folder opener outlive a single
 * test, so the tests put them in a known state first. The folder button is tested on a dialog
 * built directly.
 */
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CSettings.h"
#include "link/Backups.h"
#include "shell/CD_Options.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// The write's safety in the Options dialog, opened from the menu as the user
// opens it.
class TestWriteSafety : public QObject {
  Q_OBJECT

  // Runs `act` on the Options dialog opened from the menu, then presses OK.
  static void WithOptions(CMainFrame &frame, const std::function<void(CD_Options &)> &act) {
    CScriptedPrompts prompts;
    // The answer runs while trigger() below is still executing, so the locals captured by `act`
    // are alive. Showing the dialog lays out its widgets, which gives the sizes that click
    // positions are computed from.
    prompts.Then([&](QDialog &d) {
      auto &dialog = static_cast<CD_Options &>(d);
      dialog.show();
      act(dialog);
      QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("1")), Qt::LeftButton);
      return dialog.result();
    });
    frame.Action(32831)->trigger();
    // Exactly one dialog may have come up. A failed check here returns from this helper only, not
    // from the test that called it.
    QCOMPARE(prompts.dialogs, QStringList{QStringLiteral("CD_Options")});
  }

private slots:
  // QtTest runs this after each test function. The opener is static and the one set below captures
  // locals of its test, so it must not outlive them.
  void cleanup() { CD_Options::SetFolderOpener({}); }

  void checkBoxesFollowTheSettings() {
    CSettings::Remove(ESetting::BackupBeforeWrite);
    CSettings::Remove(ESetting::VerifyWrite);
    CCnfDoc doc;
    CMainFrame frame(doc);
    bool backup = false, verify = false;
    QString backupText, verifyText;
    // Both on by default; clearing one stores it, and the next opening shows it.
    WithOptions(frame, [&](CD_Options &dialog) {
      auto *b = dialog.findChild<QCheckBox *>(QStringLiteral("BackupBeforeWrite"));
      auto *v = dialog.findChild<QCheckBox *>(QStringLiteral("VerifyWrite"));
      backup = b->isChecked();
      verify = v->isChecked();
      backupText = b->text();
      verifyText = v->text();
      // Clicks near the left edge, because a check box reacts only on its indicator and label, and
      // the middle of a wide one can miss both.
      QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(6, v->height() / 2));
    });
    QVERIFY(backup && verify);
    QCOMPARE(backupText, QStringLiteral("&Back up the terminal before writing"));
    QCOMPARE(verifyText, QStringLiteral("&Verify after writing"));
    QCOMPARE(CSettings::Int(ESetting::VerifyWrite), 0);
    QCOMPARE(CSettings::Int(ESetting::BackupBeforeWrite), 1);
    WithOptions(frame, [&](CD_Options &dialog) {
      backup = dialog.BackupBeforeWrite();
      verify = dialog.VerifyWrite();
    });
    QVERIFY(backup && !verify);
  }

  // A stored count or pause the dialog could not have stored counts as not
  // set: the dialog opened from the menu shows the defaults.
  void outOfRangeRetriesAreNotUsed_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("shownCount");
    QTest::addColumn<QString>("shownPause");
    QTest::newRow("huge") << "2000000000"
                          << "100000000"
                          << "10"
                          << "1000";
    QTest::newRow("negative") << "-7"
                              << "-1"
                              << "10"
                              << "1000";
    QTest::newRow("zero") << "0"
                          << "0"
                          << "10"
                          << "1000";
    QTest::newRow("past the dialog's end") << "65536"
                                           << "65536"
                                           << "10"
                                           << "1000";
    QTest::newRow("not a number") << "many"
                                  << "1e3"
                                  << "10"
                                  << "1000";
    // Together the rows mark the range: 0 and 65536 fall back to 10 and 1000, while a count of
    // 65535 and a pause of 1 are shown as stored.
    QTest::newRow("in range") << "65535"
                              << "1"
                              << "65535"
                              << "1";
  }
  void outOfRangeRetriesAreNotUsed() {
    QFETCH(QString, count);
    QFETCH(QString, pause);
    QFETCH(QString, shownCount);
    QFETCH(QString, shownPause);
    // Stored as raw text, so that a value such as "many" can be set at all, and before the
    // document and frame exist, so that neither can have read an older value.
    CSettings::SetRaw(QStringLiteral("Settings/RetryCount"), count);
    CSettings::SetRaw(QStringLiteral("Settings/RetryPause"), pause);
    CCnfDoc doc;
    CMainFrame frame(doc);
    QString countText, pauseText;
    WithOptions(frame, [&](CD_Options &dialog) {
      countText = dialog.findChild<QLineEdit *>(QStringLiteral("1019"))->text();
      pauseText = dialog.findChild<QLineEdit *>(QStringLiteral("1020"))->text();
    });
    QCOMPARE(countText, shownCount);
    QCOMPARE(pauseText, shownPause);
    // After OK the document holds the count the dialog showed: a stored -7 gives 10 here.
    QCOMPARE(doc.RetryCount(), shownCount.toInt());
    CSettings::Remove(ESetting::RetryCount);
    CSettings::Remove(ESetting::RetryPause);
  }

  void buttonOpensTheBackupsFolder_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("not shown") << false;
  }
  void buttonOpensTheBackupsFolder() {
    QFETCH(bool, shown);
    CScriptedPrompts prompts;
    QStringList opened;
    // Takes the place of really opening a folder: it records the request and reports success or
    // failure as the row says.
    CD_Options::SetFolderOpener([&](const QString &folder) {
      opened << folder;
      return shown;
    });
    CD_Options dialog(10, 1000);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OpenBackupsFolder")),
                      Qt::LeftButton);
    QCOMPARE(opened, QStringList{BackupFolder()});
    QVERIFY(QFileInfo(BackupFolder()).isDir());
    const QStringList messages = prompts.MessageTexts();
    // Success is silent; a failure gives one message, which must name the folder.
    QCOMPARE(messages.size(), shown ? 0 : 1);
    if (!shown)
      QVERIFY(messages[0].contains(QDir::toNativeSeparators(BackupFolder())));
  }
};

TCX_TEST_MAIN(TestWriteSafety)
#include "tst_writesafety.moc"
