/*
 * Clicks through the write options as a user would, then checks the stored settings, the opened
 * folder and the messages. The main window's menu action leads to a CScriptedPrompts object, which
 * hands the dialog to the test instead of running it modally. The folder button is tested on a
 * dialog built directly, with a replaced folder opener that cleanup takes out again after each
 * test function and data row.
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
#include <QPushButton>

// The write's safety in the Options dialog, opened from the menu as the user
// opens it.
class TestWriteSafety : public QObject {
  Q_OBJECT

  // Runs `act` on the Options dialog opened from the menu, then presses OK.
  static void WithOptions(CMainFrame &frame, const std::function<void(CD_Options &)> &act) {
    // Has to exist before the action is triggered: its constructor installs it as the prompt
    // service, and leaving this function restores the previous one.
    CScriptedPrompts prompts;
    prompts.Then([&](QDialog &d) {
      auto &dialog = static_cast<CD_Options &>(d);
      // The scripted service does not show the dialog itself. Showing it lays out the child
      // widgets, so that clicks land on their real sizes.
      dialog.show();
      act(dialog);
      QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("1")), Qt::LeftButton);
      // The click on OK has set the result, which goes back to the caller as if a modal run had
      // ended.
      return dialog.result();
    });
    frame.Action(32831)->trigger();
    // Exactly one dialog of this class: none at all, or a second one, fails here too.
    QCOMPARE(prompts.dialogs, QStringList{QStringLiteral("CD_Options")});
  }

private slots:
  void cleanup() { CD_Options::SetFolderOpener({}); }

  void checkBoxesFollowTheSettings() {
    CSettings::Remove(ESetting::BackupBeforeWrite);
    CSettings::Remove(ESetting::VerifyWrite);
    CCnfDoc doc;
    CMainFrame frame(doc);
    // Copied out of the dialog, because a failed check inside the lambda would leave only the
    // lambda and not the test.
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
      // Clicks near the left edge, on the box itself; the centre of a wide widget may lie beyond
      // its label.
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

  void buttonOpensTheBackupsFolder_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("not shown") << false;
  }
  void buttonOpensTheBackupsFolder() {
    QFETCH(bool, shown);
    CScriptedPrompts prompts;
    QStringList opened;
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
    // A refused opening gives one message. This check returns on any other count, so the list is
    // not empty when its first text is read below.
    QCOMPARE(messages.size(), shown ? 0 : 1);
    if (!shown)
      QVERIFY(messages[0].contains(QDir::toNativeSeparators(BackupFolder())));
  }
};

TCX_TEST_MAIN(TestWriteSafety)
#include "tst_writesafety.moc"
