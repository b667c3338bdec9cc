#include "FakeTerminal.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "link/widgets/TerminalCommands.h"
#include "resources/Strings.h"
#include "shell/CAboutDlg.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CD_Options.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CStatusPanel.h"

#include <QDir>
#include <QDockWidget>

// Saves the shell's pictures for the documentation when TCX_SCREENSHOTS names
// a folder (scripts/screenshots.sh); skipped otherwise.
class TestScreenshots : public QObject {
  Q_OBJECT

  QString m_folder;

  void Save(QWidget *widget, const char *name) {
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QTest::qWait(50);
    const QString path = QDir(m_folder).filePath(QLatin1StringView(name) + QStringLiteral(".png"));
    QVERIFY(widget->grab().save(path));
  }

  // What Status shows for the fake terminal; the real command when it can
  // reach the terminal, else the same texts put together here.
  static SStatusReport StatusOf(CFakeTerminal &terminal, CCnfDoc &doc) {
    SStatusReport report = RunStatus(nullptr, doc, terminal);
    if (report.linkOpened)
      return report;
    report.checkTime = QStringLiteral("14:05:09");
    report.linkOpened = true;
    report.ok = true;
    report.texts = {terminal.StatusFirmware(),
                    terminal.StatusDateTime(),
                    terminal.StatusDayOfWeek(),
                    terminal.StatusBuffered(),
                    QStringLiteral("10000101"),
                    QString::number(terminal.StatusResets()),
                    QString::number(terminal.StatusFatalResets()),
                    QStringLiteral("Gre")};
    return report;
  }

private slots:
  void initTestCase() {
    m_folder = qEnvironmentVariable("TCX_SCREENSHOTS");
    if (m_folder.isEmpty())
      QSKIP("TCX_SCREENSHOTS is not set");
    QDir().mkpath(m_folder);
  }

  void shell() {
    CCnfDoc doc;
    doc.NewImage();
    SetAppDoc(&doc);
    doc.SetPort(QStringLiteral("/dev/ttyUSB0"));
    doc.SetBaudRate(9600);
    {
      CMainFrame frame(doc);
      frame.ShowPortAndBaud();
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      Save(&frame, "main-window");

      CFakeTerminal terminal;
      frame.StatusPanel()->ShowStatus(StatusOf(terminal, doc));
      frame.LeftView()->setCurrentItem(frame.LeftView()->FindText(QStringLiteral("AUX")));
      Save(&frame, "main-window-status");
      Save(frame.StatusDock(), "status-panel");
      frame.hide();
    }

    CCommDialog::SetPortSource([] {
      return QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"});
    });
    {
      CCommDialog comm(doc);
      Save(&comm, "dialog-communication");
    }
    CCommDialog::SetPortSource({});
    {
      CD_Options options(doc.RetryCount(), doc.RetryPause());
      Save(&options, "dialog-options");
    }
    {
      CAutoLoadDlg ask(Str(205).replace(QStringLiteral("COM %d"), QStringLiteral("ttyUSB0")),
                       false);
      Save(&ask, "dialog-read-configuration");
    }
    {
      CAboutDlg about;
      Save(&about, "dialog-about");
    }
    SetAppDoc(nullptr);
  }
};

TCX_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
