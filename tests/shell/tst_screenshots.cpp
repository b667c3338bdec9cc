/*
 * Builds the main window, its dialogs and the print preview with fixed sample data and saves each
 * as a PNG. Save() shows a widget, lets it paint and grabs it; menus and modal dialogs need their
 * own handling because they are separate windows or block the caller. The picture folder is read
 * once in initTestCase(), and without it the whole class is skipped. Tests that use the
 * application-wide document point it at a local one, so the windows are closed in an inner block
 * and the pointer is cleared before that document goes away.
 */
#include "ModalWindows.h"
#include "ProgramRun.h"
#include "ScriptedTerminal.h"
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "app/CD_LogIn.h"
#include "app/CD_Password.h"
#include "app/CLangDialog.h"
#include "app/CRLang.h"
#include "document/CCnfDoc.h"
#include "document/CSettings.h"
#include "linkui/CProgressDlg.h"
#include "linkui/TerminalCommands.h"
#include "pages/CCommonView.h"
#include "resources/Strings.h"
#include "shell/CAboutDlg.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CD_Options.h"
#include "shell/CEditHistory.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CStatusPanel.h"
#include "shell/ReportCommands.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

// Saves the shell's pictures for the documentation when TCX_SCREENSHOTS names
// a folder (scripts/screenshots.sh); skipped otherwise.
class TestScreenshots : public QObject {
  Q_OBJECT

  QString m_folder;

  // Pictures are taken with grab(), which renders the widget itself, without the window manager's
  // frame. A failed check leaves only this function, and the calling test goes on to the next
  // picture.
  void Save(QWidget *widget, const char *name) {
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    // Being exposed does not mean that all layout and repaint events are done; the short wait lets
    // them run.
    QTest::qWait(50);
    const QString path = QDir(m_folder).filePath(QLatin1StringView(name) + QStringLiteral(".png"));
    QVERIFY(widget->grab().save(path));
  }

private slots:
  // QSKIP in initTestCase() skips every test of the class, so the others need not check the
  // folder.
  void initTestCase() {
    m_folder = qEnvironmentVariable("TCX_SCREENSHOTS");
    if (m_folder.isEmpty())
      QSKIP("TCX_SCREENSHOTS is not set");
    // Creates missing parent folders as well, and does no harm if the folder is already there.
    QDir().mkpath(m_folder);
  }

  void shell() {
    CCnfDoc doc;
    doc.NewImage();
    SetAppDoc(&doc);
    doc.SetPort(QStringLiteral("/dev/ttyUSB0"));
    doc.SetBaudRate(9600);
    // The first start: the size that shows the widest page, a tree that shows
    // every item whole.
    CSettings::Remove(ESetting::LeftView);
    // With the stored tree and window placement removed, the size in the picture does not depend
    // on earlier runs.
    CSettings::Remove(ESetting::Placement);
    {
      // The inner block destroys the window before `doc`, which it was built on, and before
      // SetAppDoc(nullptr) at the end.
      CMainFrame frame(doc);
      frame.ShowPortAndBaud();
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      Save(&frame, "main-window");

      // What the real Status command makes of a terminal's answer.
      CScriptedTerminal terminal;
      terminal.firmware = QStringLiteral("4611 V2.07");
      terminal.dateTime = QStringLiteral("18.12.26 14:05");
      terminal.dipSwitch = 0x85;
      // The real command runs against the scripted answers, so the panel shows what the program
      // makes of them and not a report filled in by hand.
      const SStatusReport report = RunStatus(&frame, doc, terminal);
      QVERIFY(report.linkOpened && report.ok);
      frame.StatusPanel()->ShowStatus(report);
      frame.LeftView()->setCurrentItem(frame.LeftView()->FindText(QStringLiteral("AUX")));
      Save(&frame, "main-window-status");

      // A page of event rows, and what the last command did.
      doc.SetValue(10, 0x050B);
      doc.SetValue(12, 0x1355);
      doc.SetValue(14, 0x2E3A);
      // The words are stored before this page is selected, so it comes up with them.
      frame.LeftView()->setCurrentItem(frame.LeftView()->FindText(QStringLiteral("Reader 1")));
      frame.ShowOutcome(Str(40172).arg(QStringLiteral("ttyUSB0")).arg(232), 0);
      QTest::qWait(50);
      Save(&frame, "main-window-reader1");
      Save(frame.StatusDock(), "status-panel");

      // The Edit menu after a change of a cell, named as the page names it.
      frame.activateWindow();
      // The cell can take focus and keys only in an active window.
      QVERIFY(QTest::qWaitForWindowActive(&frame));
      auto *cell = frame.Page()->Form()->findChild<QLineEdit *>(QStringLiteral("1039"));
      QVERIFY(cell);
      cell->setFocus();
      QTest::keyClick(cell, Qt::Key_Down);
      // Settle() closes the change into one undo command at once, so that the Edit menu already
      // names it when it opens.
      frame.History()->Settle();
      // The Edit menu is taken by position, the second in the bar, so this depends on the order of
      // the menus.
      QAction *editItem = frame.menuBar()->actions().at(1);
      QMenu *edit = editItem->menu();
      // popup() returns at once, where exec() would block until the menu closed. The position is
      // the lower left corner of the menu's title, in screen coordinates.
      edit->popup(
          frame.menuBar()->mapToGlobal(frame.menuBar()->actionGeometry(editItem).bottomLeft()));
      QVERIFY(QTest::qWaitForWindowExposed(edit));
      QTest::qWait(50);
      // The window's area on the screen, used to turn the menu's screen position into one inside
      // the picture.
      const QRect frameArea(frame.mapToGlobal(QPoint(0, 0)), frame.size());
      QPixmap picture(frameArea.size());
      QPainter painter(&picture);
      painter.drawPixmap(0, 0, frame.grab());
      // The menu is a window of its own and is missing from frame.grab(), so it is painted on top.
      // With the frame at (100, 50) and the menu at (130, 85), it lands at (30, 35).
      painter.drawPixmap(edit->geometry().topLeft() - frameArea.topLeft(), edit->grab());
      // The painter has to let go of the pixmap before it is saved.
      painter.end();
      QVERIFY(picture.save(QDir(m_folder).filePath(QStringLiteral("menu-edit.png"))));
      edit->close();
      frame.hide();
    }

    // A fixed list keeps the ports of the machine that runs this out of the picture.
    CCommDialog::SetPortSource([] {
      return QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"});
    });
    {
      CCommDialog comm(doc);
      Save(&comm, "dialog-communication");
    }
    // The port source is static and would otherwise stay in force for later dialogs.
    CCommDialog::SetPortSource({});
    {
      CD_Options options(doc.RetryCount(), doc.RetryPause());
      Save(&options, "dialog-options");
    }
    {
      // The text carries the mark "COM %d", which is replaced as a whole by the port's name.
      CAutoLoadDlg ask(Str(205).replace(QStringLiteral("COM %d"), QStringLiteral("ttyUSB0")),
                       false);
      Save(&ask, "dialog-read-configuration");
    }
    {
      CAboutDlg about;
      Save(&about, "dialog-about");
    }
    {
      CProgressDlg progress(153);
      progress.SetRange(10, 241);
      // Position 126 is 116 steps into a range of 231, so the picture shows a transfer about half
      // done.
      progress.SetPos(126);
      Save(&progress, "dialog-progress");
    }
    {
      CD_LogIn login;
      Save(&login, "dialog-login");
    }
    {
      CD_Password password;
      Save(&password, "dialog-password");
    }
    {
      // The English library beside the program, as a user's folder holds it.
      QTemporaryDir folder;
      // The library is copied alone into a new folder, so the scan finds no other language there.
      const QString library = QDir(qEnvironmentVariable("TCX_BIN_DIR")).filePath("english.so");
      QFile::copy(library, QDir(folder.path()).filePath(QStringLiteral("english.so")));
      CRLang languages;
      // The folder is handed over with a trailing slash, which QTemporaryDir::path() does not add.
      languages.ScanAndLoad(folder.path() + QLatin1Char('/'), QStringLiteral("English"));
      {
        // The dialog is built on `languages`, so its block ends before Release() is called.
        CLangDialog language(languages, true);
        Save(&language, "dialog-language");
      }
      languages.Release();
    }
    SetAppDoc(nullptr);
  }

  // The main window in each translation, at its first-start size.
  void languages_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    // The name becomes the picture's file name, and translatedDialogs() takes its language tag
    // from the end of it.
    QTest::newRow("German") << "German.txt"
                            << "main-window-de";
    QTest::newRow("French") << "French.txt"
                            << "main-window-fr";
  }
  void languages() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    // Made before the document and the window and destroyed after them, so the window is built
    // with the translated texts.
    const CLanguageScope texts(QStringLiteral(TCX_SOURCE_DIR "/resources/lang/") + file);
    QVERIFY(texts.Loaded());
    CSettings::Remove(ESetting::LeftView);
    CSettings::Remove(ESetting::Placement);
    CCnfDoc doc;
    doc.NewImage();
    SetAppDoc(&doc);
    doc.SetPort(QStringLiteral("/dev/ttyUSB0"));
    doc.SetBaudRate(9600);
    // The same three words as in the Reader 1 picture, stored at 42 to 46 instead of 10 to 14.
    doc.SetValue(42, 0x050B);
    doc.SetValue(44, 0x1355);
    doc.SetValue(46, 0x2E3A);
    {
      CMainFrame frame(doc);
      frame.ShowPortAndBaud();
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      CScriptedTerminal terminal;
      terminal.firmware = QStringLiteral("4611 V2.07");
      terminal.dateTime = QStringLiteral("18.12.26 14:05");
      terminal.dipSwitch = 0x85;
      frame.StatusPanel()->ShowStatus(RunStatus(&frame, doc, terminal));
      // Found by number and not by text as in shell(), because the tree's texts are translated
      // here.
      frame.LeftView()->setCurrentItem(frame.LeftView()->FindItem(4)); // sensors
      frame.ShowOutcome(Str(40175).arg(QStringLiteral("tuer1.4x10")), 0);
      QTest::qWait(50);
      Save(&frame, qPrintable(name));
    }
    SetAppDoc(nullptr);
  }

  // The save question, the file dialog and the Options dialog in each
  // translation, with Qt's own texts in that language too.
  void translatedDialogs_data() { languages_data(); }
  void translatedDialogs() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    // For "main-window-de" the last hyphen starts "-de", so the pictures are named like
    // dialog-file-de.png.
    const QString tag = name.mid(name.lastIndexOf(u'-')); // "-de"
    const CLanguageScope texts(QStringLiteral(TCX_SOURCE_DIR "/resources/lang/") + file);
    QVERIFY(texts.Loaded());
    QTemporaryDir folder;
    for (const char *example : {"door1.4x10", "lobby.4x10", "warehouse.4x10"}) {
      QFile touch(QDir(folder.path()).filePath(QLatin1StringView(example)));
      // Opening for writing creates the empty file, which is enough to give the file dialog
      // something to list.
      QVERIFY(touch.open(QIODevice::WriteOnly));
    }
    // Points the remembered folder at the sample files, so that the file dialog shows them and not
    // a folder of this machine.
    CSettings::SetRaw(QStringLiteral("Recent File List/Folder"), folder.path());
    CCnfDoc doc;
    doc.NewImage();
    SetAppDoc(&doc);
    {
      CMainFrame frame(doc);
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      // trigger() does not return while its dialog is open, so the picture is taken by the second
      // function, which WithModalWindow() runs on the open window. The result is false if no
      // window came up, and the check then names the picture.
      auto shoot = [&](int command, const QString &shot) {
        const bool opened = WithModalWindow(
            [&] { frame.Action(command)->trigger(); },
            [&](QWidget *window) {
              // Only the file dialog gets a fixed size; for the other windows the cast gives null
              // and they keep their own.
              if (auto *dialog = qobject_cast<QFileDialog *>(window))
                dialog->resize(760, 460);
              QTest::qWait(50);
              QVERIFY(window->grab().save(QDir(m_folder).filePath(shot + tag + ".png")));
            });
        QVERIFY2(opened, qPrintable(shot));
      };
      shoot(57604, QStringLiteral("dialog-file")); // Save As...
      shoot(32831, QStringLiteral("dialog-options"));
      doc.SetValue(10, 0x050B);
      // The changed flag is what makes New ask whether to save; without it there would be no
      // question to picture.
      doc.SetModified(true);
      shoot(57600, QStringLiteral("dialog-save-question")); // New, with changes
      doc.SetModified(false);
    }
    SetAppDoc(nullptr);
  }

  // The report in the print preview, with a status fetched and a few edits.
  void printPreview() {
    // The preview is made straight from a report, without a main window, so the application-wide
    // document is not set here.
    CCnfDoc doc;
    doc.NewImage();
    doc.SetValue(10, 0x050B);
    doc.SetValue(12, 0x0201);
    // All times and texts are fixed, and MakeReport() is given its date below, so the report does
    // not change with the day it is made.
    const SReportStatus status{.fetched = QDateTime(QDate(2026, 12, 18), QTime(9, 31, 5)),
                               .texts = {.firmware = QStringLiteral("TR-4611 v2.07"),
                                         .dateTime = QStringLiteral("2026.12.18 09:31"),
                                         .dayOfWeek = QStringLiteral("4"),
                                         .buffered = QStringLiteral("12"),
                                         .dipSwitch = QStringLiteral("80"),
                                         .resets = QStringLiteral("3"),
                                         .fatalResets = QStringLiteral("0"),
                                         .language = QStringLiteral("English")}};
    const SReportInput report = MakeReport(doc, QStringLiteral("/home/operator/Lobby.4x10"),
                                           QDateTime(QDate(2026, 12, 18), QTime(9, 40)), status);
    QString error;
    // The result is null if the preview could not be made, and `error` then says why. It has no
    // parent, so the unique_ptr is its owner.
    const std::unique_ptr<QDialog> dialog =
        MakeReportPreview(report, SProgramRun::BinDir(), nullptr, &error);
    QVERIFY2(dialog, qPrintable(error));
    auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog.get());
    QVERIFY(preview);
    // Set explicitly, so that the pages do not follow the paper size of the machine's default
    // printer.
    preview->printer()->setPageSize(QPageSize(QPageSize::A4));
    preview->resize(1100, 760);
    Save(preview, "print-preview");
    // Two sheets of pages side by side.
    if (auto *view = preview->findChild<QPrintPreviewWidget *>()) {
      view->setViewMode(QPrintPreviewWidget::FacingPagesView);
      view->setCurrentPage(2);
    }
    Save(preview, "print-preview-pages");
  }
};

TCX_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
