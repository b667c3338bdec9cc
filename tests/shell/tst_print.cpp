/*
 * Presses Ctrl+P in a real main window and checks both outcomes of loading the print module: the
 * preview dialog, or one critical message with the reason. SetPrintModuleFolder() decides which
 * module is found, the program's own folder or a temporary one holding an unsuitable file under
 * the module's name. The scripted prompts answer the preview and record the messages, so they must
 * be set up before the key is pressed. The preview's page count is compared with the same report
 * laid out directly into a PDF in memory.
 */
#include "ProgramRun.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "print/PrintModuleApi.h"
#include "report/ReportContent.h"
#include "report/ReportStringIds.h"
#include "reportrender/ReportRender.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"
#include "shell/CMainFrame.h"
#include "shell/PrintModule.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

// Print... through the main window: the preview comes from the print module
// beside the program, and a module that cannot be used is reported.
class TestPrint : public QObject {
  Q_OBJECT

  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CScriptedPrompts> m_prompts;
  std::unique_ptr<CMainFrame> m_frame;

  // Ctrl+P, as the user asks for Print...
  void PressPrint() {
    m_frame->show();
    m_frame->activateWindow();
    // A failed check here leaves only this helper; the calling test goes on to its own checks.
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    QTest::keyClick(m_frame.get(), Qt::Key_P, Qt::ControlModifier);
  }

  static QString BinFile(const QString &name) { return QDir(SProgramRun::BinDir()).filePath(name); }

private slots:
  void init() {
    m_doc = std::make_unique<CCnfDoc>();
    m_doc->NewImage();
    SetAppDoc(m_doc.get());
    m_prompts = std::make_unique<CScriptedPrompts>();
    m_frame = std::make_unique<CMainFrame>(*m_doc);
  }

  void cleanup() {
    // The folder is a setting outside the test object, so it is reset for the next test.
    SetPrintModuleFolder({});
    m_frame.reset();
    m_prompts.reset();
    SetAppDoc(nullptr);
    m_doc.reset();
  }

  void printShowsThePreviewOfTheModule() {
    SetPrintModuleFolder(SProgramRun::BinDir());
    // Filled by the answer below and checked after it: QCOMPARE returns without a value, which a
    // function returning int does not allow.
    QString title, docName;
    QMarginsF margins;
    // The two counts start out different, so an answer that gives up early cannot make them look
    // equal.
    int previewPages = 0, reportPages = -1;
    m_prompts->Then([&](QDialog &dialog) {
      auto *preview = qobject_cast<QPrintPreviewDialog *>(&dialog);
      auto *view = dialog.findChild<QPrintPreviewWidget *>();
      if (!preview || !view)
        return int(QDialog::Rejected);
      title = preview->windowTitle();
      QPrinter *printer = preview->printer();
      docName = printer->docName();
      margins = printer->pageLayout().margins(QPageLayout::Millimeter);
      // The preview asks for the sheets as it would before showing them.
      view->updatePreview();
      previewPages = view->pageCount();
      // The report laid out on the same sheets by itself.
      QBuffer pdf;
      // The PDF goes to memory, and the buffer has to be open before the writer paints into it.
      pdf.open(QIODevice::WriteOnly);
      QPdfWriter writer(&pdf);
      // Resolution and page layout are taken from the preview's printer. With other values the
      // lines and pages would break elsewhere and the counts could not be compared.
      writer.setResolution(printer->resolution());
      writer.setPageLayout(printer->pageLayout());
      const SReportInput report = MakeReport(*m_doc, {}, QDateTime::currentDateTime());
      reportPages = PaintReport(writer, ReportHtml(report), ReportHeader(report));
      // The preview is left without printing.
      return int(QDialog::Rejected);
    });
    PressPrint();
    QCOMPARE(m_prompts->dialogs, QStringList{QStringLiteral("QPrintPreviewDialog")});
    QVERIFY(m_prompts->messages.isEmpty());
    QCOMPARE(title, Str(IDS_REPORT_TITLE));
    QCOMPARE(docName, Str(IDS_REPORT_TITLE));
    QCOMPARE(margins, QMarginsF(15, 15, 15, 15));
    // More than one page is required, or the comparison below would say little about page breaks.
    QVERIFY(previewPages > 1);
    QCOMPARE(previewPages, reportPages);
  }

  void unusableModuleIsReported_data() {
    QTest::addColumn<QString>("source"); // copied in as the module; empty for none
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("reason"); // the message's reason; empty for QLibrary's own
    QTest::newRow("missing") << QString() << int(IDS_PRINT_MODULE_MISSING) << QString();
    // A text file under the module's name: it is there, but the system cannot load it.
    QTest::newRow("not a library") << QStringLiteral(TCX_SOURCE_DIR "/README.md")
                                   << int(IDS_PRINT_MODULE_NOT_LOADED) << QString();
    // This library is expected to fail at the lookup of its entry points, and the reason must name
    // the version symbol.
    QTest::newRow("no entry points")
        << BinFile(QStringLiteral("../testlibs/noexport.so")) << int(IDS_PRINT_MODULE_NOT_LOADED)
        << Str(IDS_PRINT_MODULE_NO_ENTRY).arg(QLatin1StringView(kPrintVersionSymbol));
    QTest::newRow("another version") << BinFile(QStringLiteral("../testlibs/print_version0.so"))
                                     << int(IDS_PRINT_MODULE_VERSION) << QString();
  }
  void unusableModuleIsReported() {
    QFETCH(QString, source);
    QFETCH(int, id);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    // Whatever the row supplies is copied under the file name the program looks for; with no
    // source the folder stays empty.
    const QString path = folder.filePath(PrintModuleFileName());
    if (!source.isEmpty())
      QVERIFY(QFile::copy(source, path));
    SetPrintModuleFolder(folder.path());
    PressPrint();
    QVERIFY(m_prompts->dialogs.isEmpty());
    QCOMPARE(m_prompts->messages.size(), 1);
    const CScriptedPrompts::SMessage message = m_prompts->messages[0];
    QCOMPARE(message.icon, QMessageBox::Critical);
    QCOMPARE(message.parent, m_frame.get());
    const QString shown = QDir::toNativeSeparators(path);
    if (id == IDS_PRINT_MODULE_MISSING) {
      QCOMPARE(message.text, Str(id).arg(shown));
    } else if (id == IDS_PRINT_MODULE_VERSION) {
      // Each arg() fills the lowest mark left: the path, then the 0 this module reports, then the
      // version the program expects.
      QCOMPARE(message.text, Str(id).arg(shown).arg(0).arg(kPrintModuleVersion));
    } else if (!reason.isEmpty()) {
      QCOMPARE(message.text, Str(id).arg(shown, reason));
    } else {
      // QLibrary's reason differs between systems, so only the text before it is compared, and
      // more than 10 further characters must follow. This relies on the reason standing at the end
      // of the message.
      const QString head = Str(id).arg(shown, QString());
      QVERIFY2(message.text.startsWith(head), qPrintable(message.text));
      QVERIFY2(message.text.size() > head.size() + 10, qPrintable(message.text));
    }
    // Printing again once the module is in place works.
    SetPrintModuleFolder(SProgramRun::BinDir());
    m_prompts->Then(CScriptedPrompts::Reject());
    PressPrint();
    QCOMPARE(m_prompts->dialogs, QStringList{QStringLiteral("QPrintPreviewDialog")});
  }
};

TCX_TEST_MAIN(TestPrint)
#include "tst_print.moc"
