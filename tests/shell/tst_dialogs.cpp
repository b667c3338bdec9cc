/*
 * Drives the shell's small dialogs as a user would, by clicks and keys on their real controls,
 * then checks result, stored settings and messages. Controls are found by object name, which is
 * the number of the control as text. Scripted prompts record the messages in place of message
 * boxes, and the static port source is replaced per test and cleared afterwards, so tests do not
 * see each other's ports.
 */
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CSettings.h"
#include "shell/CAboutDlg.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CD_Options.h"
#include "shell/ShellPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

class TestDialogs : public QObject {
  Q_OBJECT

  std::unique_ptr<CScriptedPrompts> m_prompts;
  QStringList Messages() const { return m_prompts->MessageTexts(); }

  static void ClickOk(QDialog &dialog) {
    // "1" names the OK button and "2" Cancel. The QVERIFY here leaves only this helper, so a
    // caller runs on after a missing button with the failure already recorded.
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("1"));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
  }

private slots:
  // New prompts for each test, so Messages() starts empty and the counts below are absolute.
  void init() { m_prompts = std::make_unique<CScriptedPrompts>(); }
  void cleanup() {
    m_prompts.reset();
    CCommDialog::SetPortSource({});
  }

  void communicationRefusesAnEmptyChoice() {
    CCommDialog::SetPortSource([] { return QStringList(); });
    CSettings::SetInt(ESetting::AutoLoadDontAsk, 1);
    CCnfDoc doc;
    CCommDialog dialog(doc);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Communication"));
    dialog.show();
    ClickOk(dialog);
    // result() is Rejected from the start, so that check alone would also pass for a dialog that
    // had closed; being still visible shows that OK was refused.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(CSettings::Int(ESetting::AutoLoadDontAsk), 1);
  }

  void communicationPresetsAndStores() {
    // The ports come unsorted on purpose: the list must show ttyS0 first, yet preselect the
    // document's ttyUSB0.
    CCommDialog::SetPortSource([] {
      return QStringList({"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyUSB0"});
    });
    CSettings::SetInt(ESetting::AutoLoadDontAsk, 0);
    CCnfDoc doc;
    doc.SetPort(QStringLiteral("/dev/ttyUSB0"));
    doc.SetBaudRate(1200); // neither offered rate: 9600 is preselected
    CCommDialog dialog(doc);
    auto *ports = dialog.findChild<QComboBox *>(QStringLiteral("1068"));
    auto *bauds = dialog.findChild<QComboBox *>(QStringLiteral("1069"));
    auto *ask = dialog.findChild<QCheckBox *>(QStringLiteral("1018"));
    QCOMPARE(ports->count(), 3);
    QCOMPARE(ports->itemText(0), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(ports->currentText(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(bauds->currentText(), QStringLiteral("9600"));
    // The box asks the opposite of what the setting stores: setting 0 shows it checked, and
    // clearing it stores 1.
    QVERIFY(ask->isChecked());

    // Index 0 is the lower of the two rates, 4800, as Baud() confirms below.
    bauds->setCurrentIndex(0);
    ask->setChecked(false);
    dialog.show();
    ClickOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Port(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(dialog.Baud(), 4800);
    QCOMPARE(CSettings::Int(ESetting::AutoLoadDontAsk), 1);
    // The caller stores port and baud; the dialog leaves the document alone.
    QCOMPARE(doc.BaudRate(), 1200);
  }

  void communicationCancelChangesNothing() {
    CCommDialog::SetPortSource([] { return QStringList({"/dev/ttyS0"}); });
    CSettings::SetInt(ESetting::AutoLoadDontAsk, 0);
    CCnfDoc doc;
    CCommDialog dialog(doc);
    dialog.findChild<QCheckBox *>(QStringLiteral("1018"))->setChecked(false);
    dialog.show();
    // The box was cleared first, so the setting would be 1 by now if Cancel stored anything.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("2")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(CSettings::Int(ESetting::AutoLoadDontAsk), 0);
  }

  void communicationRefusesATypedDeviceThatDoesNotOpen() {
#ifdef Q_OS_WIN
    QSKIP("ports are chosen from the list on Windows");
#endif
    CCommDialog::SetPortSource([] { return QStringList(); });
    CCnfDoc doc;
    CCommDialog dialog(doc);
    auto *ports = dialog.findChild<QComboBox *>(QStringLiteral("1068"));
    // The list is empty, so the text can only come from typing; OK then has to try the device
    // before it accepts.
    ports->setEditText(QStringLiteral("/dev/no-such-tty"));
    dialog.show();
    ClickOk(dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(Messages().size(), 1);
    QVERIFY(Messages()[0].contains(QStringLiteral("/dev/no-such-tty")));
  }

  // A device typed once (the simulator's pseudo-terminal) stays in the list
  // for the rest of the session, also after another port was chosen.
  void communicationKeepsATypedDeviceForTheSession() {
#ifdef Q_OS_WIN
    QSKIP("ports are chosen from the list on Windows");
#else
    // A pseudo-terminal gives a device that really opens without any hardware. grantpt and
    // unlockpt must succeed before the other side can be opened, and O_NOCTTY keeps it from
    // becoming the test's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
    // The device lasts only while the master side is open. The guard closes it on every way out,
    // including a failed check.
    const auto closeMaster = qScopeGuard([master] { ::close(master); });
    const QString device = QString::fromLocal8Bit(ptsname(master));
    CCommDialog::SetPortSource([] { return QStringList({"/dev/ttyS0"}); });
    CCnfDoc doc;
    {
      CCommDialog dialog(doc);
      dialog.findChild<QComboBox *>(QStringLiteral("1068"))->setEditText(device);
      dialog.show();
      ClickOk(dialog);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.Port(), device);
    }
    // With another port in the document, the typed device can reach the next list only from what
    // the session remembered.
    doc.SetPort(QStringLiteral("/dev/ttyS0"));
    // The second round shows that pressing OK with ttyS0 chosen does not push the typed device out
    // of the list.
    for (int again = 0; again < 2; ++again) {
      CCommDialog dialog(doc);
      auto *ports = dialog.findChild<QComboBox *>(QStringLiteral("1068"));
      QCOMPARE(ports->currentText(), QStringLiteral("/dev/ttyS0"));
      QVERIFY(ports->findData(device) >= 0);
      dialog.show();
      ClickOk(dialog);
    }
#endif
  }

  // Both fields accept 1 to 65535. "1019" is the count and "1020" the pause; the focused column
  // names the field that must get the focus after a refusal and stays empty for accepted rows,
  // where it is not read.
  void optionsChecksItsFields_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("pause");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("focused");
    QTest::newRow("empty") << ""
                           << "1000" << false << "1019";
    QTest::newRow("letters") << "abc"
                             << "1000" << false << "1019";
    QTest::newRow("zero") << "0"
                          << "1000" << false << "1019";
    QTest::newRow("too big") << "65536"
                             << "1000" << false << "1019";
    QTest::newRow("pause zero") << "10"
                                << "0" << false << "1020";
    QTest::newRow("lowest") << "1"
                            << "1" << true << "";
    QTest::newRow("highest") << "65535"
                             << "65535" << true << "";
  }

  void optionsChecksItsFields() {
    QFETCH(QString, count);
    QFETCH(QString, pause);
    QFETCH(bool, accepted);
    QFETCH(QString, focused);
    CD_Options dialog(10, 1000);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    dialog.show();
    // Without an active window there is no focus widget, and the focus check below would read a
    // null pointer.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QLineEdit *>(QStringLiteral("1019"))->setText(count);
    dialog.findChild<QLineEdit *>(QStringLiteral("1020"))->setText(pause);
    ClickOk(dialog);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    if (accepted) {
      QCOMPARE(dialog.RetryCount(), count.toInt());
      QCOMPARE(dialog.RetryPause(), pause.toInt());
      QVERIFY(Messages().isEmpty());
    } else {
      // A refusal keeps the dialog open, gives exactly one message and moves the focus to the
      // wrong field.
      QVERIFY(dialog.isVisible());
      QCOMPARE(Messages().size(), 1);
      QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
  }

  void autoLoadKeepsTheBoxWhicheverButtonEndsIt() {
    CAutoLoadDlg dialog(QStringLiteral("Read?"), false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Read configuration?"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("1061"))->text(), QStringLiteral("Read?"));
    dialog.show();
    // Space toggles the box as a user would; the choice must still be readable after Cancel.
    QTest::keyClick(dialog.findChild<QCheckBox *>(QStringLiteral("1018")), Qt::Key_Space);
    QVERIFY(dialog.DontAsk());
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("2")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.DontAsk());
  }

  void aboutShowsTheShortVersion() {
    // The four comma-separated numbers become the first three joined by dots; the last is dropped.
    QCOMPARE(CAboutDlg::ShortVersion(QStringLiteral("1, 1, 0, 3")), QStringLiteral("1.1.0"));
    CAboutDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tcx4611"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("1021"))->text(), QStringLiteral("1.1.0"));
    for (const char *id : {"1022", "1023", "1024"})
      QVERIFY(dialog.findChild<QLabel *>(QLatin1StringView(id))->text().isEmpty());
  }
};

TCX_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
