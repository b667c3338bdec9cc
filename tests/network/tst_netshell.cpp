/*
 * Drives the editor's windows without a user: scripted prompts answer its dialogs and collect its
 * messages, which the tests then check. The first tests cover choosing, refusing and storing a
 * port name and need no server. The last one starts a simulator behind each route and triggers the
 * menu actions in sequence on one document, so each step builds on the state the earlier ones
 * left. Its final check reads the file the simulator saved, which shows what really reached the
 * terminal.
 */
#include "NetFixtures.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "document/CSettings.h"
#include "link/Backups.h"
#include "link/Transfer.h"
#include "shell/CCommDialog.h"
#include "shell/CCompareDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CStatusPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

// Network ports where the editor chooses and shows its port, and the editor's
// own menus through ser2net and the simulator's TCP port.
class TestNetShell : public QObject {
  Q_OBJECT

  std::unique_ptr<CScriptedPrompts> m_prompts;

  static QComboBox *NetBox(QDialog &dialog) {
    return dialog.findChild<QComboBox *>(QStringLiteral("netPort"));
  }
  static void ClickOk(QDialog &dialog) {
    dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
  }
  // The answer to the Communication dialog: this network port, then OK.
  static CScriptedPrompts::DialogAnswer UseNetPort(const QString &port) {
    // The port is captured by value because the answer runs later, when the dialog opens.
    return [port](QDialog &dialog) {
      NetBox(dialog)->setEditText(port);
      ClickOk(dialog);
      return dialog.result();
    };
  }

private slots:
  // Runs before each test and each data row. Clearing the stored ports and fixing the device list
  // keeps the results independent of earlier tests and of the machine's own serial ports.
  void init() {
    m_prompts = std::make_unique<CScriptedPrompts>();
    CSettings::Remove(ESetting::RecentNetPorts);
    CSettings::Remove(ESetting::NetPort);
    CCommDialog::SetPortSource([] { return QStringList({"/dev/ttyS0"}); });
  }
  void cleanup() {
    m_prompts.reset();
    CCommDialog::SetPortSource({});
  }

  // A network port typed in is the choice, the devices' list is off meanwhile,
  // and the last five used come back, the latest first.
  void dialogTakesAndRemembersNetworkPorts() {
    CCnfDoc doc;
    doc.SetPort(QStringLiteral("/dev/ttyS0"));
    // Six ports are one more than the list keeps, so the oldest must drop out. The document stays
    // on its device throughout, which is why each new dialog starts with an empty network box.
    for (int n = 1; n <= 6; ++n) {
      CCommDialog dialog(doc);
      QVERIFY(NetBox(dialog)->currentText().isEmpty());
      auto *devices = dialog.findChild<QComboBox *>(QStringLiteral("1068"));
      QVERIFY(devices->isEnabled());
      const QString port = QStringLiteral("rfc2217://ts%1.example:400%1").arg(n);
      NetBox(dialog)->setEditText(port);
      QVERIFY(!devices->isEnabled());
      dialog.show();
      ClickOk(dialog);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.Port(), port);
    }
    const QStringList recent = CSettings::RecentNetPorts();
    QCOMPARE(recent.size(), CSettings::kRecentNetPorts);
    // Used in the order 1 to 6, the ports come back as 6, 5, 4, 3, 2; the first one is gone.
    QCOMPARE(recent.first(), QStringLiteral("rfc2217://ts6.example:4006"));
    QCOMPARE(recent.last(), QStringLiteral("rfc2217://ts2.example:4002"));

    // Preset from a document on a network port.
    doc.SetPort(QStringLiteral("tcp://10.1.2.3:4001"));
    CCommDialog dialog(doc);
    QCOMPARE(NetBox(dialog)->currentText(), QStringLiteral("tcp://10.1.2.3:4001"));
    // The document's port is not among the remembered ones, so it adds one entry to the list.
    QCOMPARE(NetBox(dialog)->count(), CSettings::kRecentNetPorts + 1);
    QVERIFY(!dialog.findChild<QComboBox *>(QStringLiteral("1068"))->isEnabled());
  }

  void dialogRefusesAMalformedName() {
    CCnfDoc doc;
    CCommDialog dialog(doc);
    NetBox(dialog)->setEditText(QStringLiteral("tcp://host"));
    // Shown first, so that being visible after OK proves the dialog refused to close.
    dialog.show();
    ClickOk(dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_prompts->MessageTexts().size(), 1);
    QVERIFY(m_prompts->MessageTexts()[0].contains(QStringLiteral("\"tcp://host\"")));
    QVERIFY(CSettings::RecentNetPorts().isEmpty());
  }

  void settingsKeepANetworkPort() {
    CSettings::SetComPort(QStringLiteral("rfc2217://[::1]:2217"));
    QCOMPARE(CSettings::ComPort(), QStringLiteral("rfc2217://[::1]:2217"));
    // A device chosen later must replace the network port, not be hidden by it.
    CSettings::SetComPort(QStringLiteral("/dev/ttyUSB2"));
    QCOMPARE(CSettings::ComPort(), QStringLiteral("/dev/ttyUSB2"));
  }

  // Communication, Status, Read, Compare with terminal, Write (with its
  // backup and verify) and Set time from the window's menus over each route.
  void menusThroughTheNetwork_data() {
    QTest::addColumn<QString>("route");
    for (const QString &route : SNetRoute::Names())
      QTest::newRow(qPrintable(route)) << route;
  }
  void menusThroughTheNetwork() {
    QFETCH(QString, route);
    if (!SNetRoute::Available(route))
      QSKIP("ser2net is not installed; scripts/install-deps.sh installs it");
    QTemporaryDir dir;
    ConfigWords held{};
    // Each word differs from the others, so a value read from a wrong address shows up: address 5
    // holds 0x0105.
    for (int a = 0; a < 256; ++a)
      held[size_t(a)] = quint16(0x0100 + a);
    const QString heldPath = dir.filePath(QStringLiteral("held.4x10"));
    const QString saved = dir.filePath(QStringLiteral("saved.4x10"));
    QCOMPARE(CConfigFile::Write(heldPath, held), EFileResult::Ok);
    // Declared after the temporary folder, so the route is torn down before the files it uses are
    // removed.
    SNetRoute net;
    QVERIFY2(net.Start(route, {QStringLiteral("--config"), heldPath, QStringLiteral("--save"),
                               saved, QStringLiteral("--firmware"), QStringLiteral("TR-4611 net"),
                               QStringLiteral("--clock"), QStringLiteral("2024-05-06 07:08:09")}),
             qPrintable(net.Error()));

    CCnfDoc doc;
    doc.NewImage();
    doc.SetRetryCount(3);
    doc.SetRetryPause(1);
    SetAppDoc(&doc);
    // A failed check returns from the function at once; the guard still clears the global pointer,
    // before the document it points to is destroyed.
    auto unset = qScopeGuard([] { SetAppDoc(nullptr); });
    CMainFrame frame(doc);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    m_prompts->AnswerQuestions(QMessageBox::Yes);
    // Looks at the script when called, so it also reports on the one put in place before Set time.
    const auto problems = [this] { return m_prompts->MessageTexts().join(u'\n'); };

    // The answer has to be queued before the action that opens the dialog.
    m_prompts->Then(UseNetPort(net.port));
    frame.Action(32778)->trigger(); // Communication...
    QCOMPARE(doc.Port(), net.port);
    CStatusPanel *panel = frame.StatusPanel();
    QCOMPARE(panel->FieldText(1002), net.port.section(QStringLiteral("://"), 1));
    QVERIFY(panel->Field(1002)->toolTip().contains(net.port));

    frame.Action(32771)->trigger(); // Status
    // Messages add up from step to step, so an empty list here and below means that no step so far
    // reported a problem.
    QVERIFY2(m_prompts->MessageTexts().isEmpty(), qPrintable(problems()));
    QCOMPARE(panel->FieldText(1003), QStringLiteral("TR-4611 net"));
    QCOMPARE(panel->Icon(), CStatusPanel::EIcon::Ok);

    frame.Action(32772)->trigger(); // Read configuration
    QVERIFY2(m_prompts->MessageTexts().isEmpty(), qPrintable(problems()));
    // The first and last words show that the read covered the transfer range to both ends.
    QCOMPARE(doc.Value(kTransferFirst), held[kTransferFirst]);
    QCOMPARE(doc.Value(kTransferLast), held[kTransferLast]);

    // The terminal as read: no difference; then one word edited, one.
    doc.SetValue(kTransferFirst, quint16(held[kTransferFirst] ^ 1));
    frame.Action(32851)->trigger(); // Compare with terminal...
    QVERIFY2(m_prompts->MessageTexts().isEmpty(), qPrintable(problems()));
    auto *compare = frame.findChild<CCompareDlg *>();
    QVERIFY(compare);
    QVERIFY(compare->Count() >= 1);

    frame.Action(32774)->trigger(); // Write configuration
    QVERIFY2(m_prompts->MessageTexts().isEmpty(), qPrintable(problems()));
    // The write backs the terminal up first (the editor's default).
    const QStringList backups =
        QDir(BackupFolder()).entryList({QStringLiteral("*.4x10")}, QDir::Files, QDir::Time);
    // Sorted by time, newest first, so the first entry is the backup of this write even if earlier
    // rows left theirs in the folder.
    QVERIFY(!backups.isEmpty());
    ConfigWords backedUp{};
    QCOMPARE(CConfigFile::Read(QDir(BackupFolder()).filePath(backups.first()), backedUp),
             EFileResult::Ok);
    // The backup must hold the word from before the edit, which proves it was taken ahead of the
    // write.
    QCOMPARE(backedUp[kTransferFirst], held[kTransferFirst]);
    // A fresh script, whose messages are those of Set time alone.
    m_prompts.reset();
    m_prompts = std::make_unique<CScriptedPrompts>();
    m_prompts->AnswerQuestions(QMessageBox::Yes);
    frame.Action(32780)->trigger(); // Set time
    QVERIFY2(m_prompts->MessageTexts().isEmpty(), qPrintable(problems()));
    // Status is asked again to refresh the panel. The simulator's clock was started on 2024-05-06,
    // shown as "06.05.24", so that date must be gone once the time is set.
    frame.Action(32771)->trigger();
    QVERIFY(!panel->FieldText(1004).contains(QStringLiteral("06.05.24")));

    // The simulator is stopped before its saved file is read.
    QVERIFY(net.sim.Stop());
    ConfigWords words{};
    QCOMPARE(CConfigFile::Read(saved, words), EFileResult::Ok);
    // The expected word goes through WordToSend, because what is sent for an address need not
    // equal the document's word.
    QCOMPARE(words[kTransferFirst], WordToSend(kTransferFirst, quint16(held[kTransferFirst] ^ 1)));
  }
};

TCX_TEST_MAIN(TestNetShell)
#include "tst_netshell.moc"
