/*
 * Opens the main window as on a first start and checks its size, its tree width, its pages and
 * where dialogs appear over it. init() clears the saved placement and tree width before each row,
 * so a test that needs a saved value writes it itself, and Show() then returns a window that has
 * finished its first showing. The last test goes through close and reopen to see that a chosen
 * size survives.
 */
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CSettings.h"
#include "pages/CCommonView.h"
#include "shell/CAboutDlg.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CD_Options.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"

#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

// The first minutes on a 1280 x 800 screen: the first start opens at a size
// that shows the widest page whole and the tree's items unclipped, in every
// shipped language; a placement the user chose is kept afterwards.
class TestFirstOpen : public QObject {
  Q_OBJECT

  CCnfDoc m_doc;

  // Returns null when the window is not exposed or does not report its first showing, so each
  // caller checks the result before using it.
  std::unique_ptr<CMainFrame> Show() {
    auto frame = std::make_unique<CMainFrame>(m_doc);
    // The spy is attached before show(), or a signal sent during showing would be missed.
    QSignalSpy shown(frame.get(), &CMainFrame::FirstShown);
    frame->show();
    // Waits only if the signal has not come yet, because wait() looks for a further one and would
    // run into its timeout.
    if (!QTest::qWaitForWindowExposed(frame.get()) || (shown.isEmpty() && !shown.wait()))
      return nullptr;
    return frame;
  }

private slots:
  void init() {
    m_doc.NewImage();
    SetAppDoc(&m_doc);
    // Sizes left by an earlier row, such as the 900 x 620 of the last test, would otherwise decide
    // how this one opens.
    CSettings::Remove(ESetting::Placement);
    CSettings::Remove(ESetting::LeftView);
  }
  void cleanup() { SetAppDoc(nullptr); }

  void everyPageAndItemShowsWhole_data() {
    QTest::addColumn<QString>("language");
    for (const QString &language : ShippedLanguageFiles())
      QTest::newRow(qPrintable(LanguageTag(language))) << language;
  }
  void everyPageAndItemShowsWhole() {
    QFETCH(QString, language);
    const CLanguageScope texts(language);
    QVERIFY(texts.Loaded());
    const std::unique_ptr<CMainFrame> frame = Show();
    QVERIFY(frame);
    // The available geometry leaves out panels and docks, so the window has to fit into what the
    // desktop really offers.
    QVERIFY(frame->screen()->availableGeometry().contains(frame->geometry()));

    CLeftView *tree = frame->LeftView();
    QVERIFY(!tree->horizontalScrollBar()->isVisible());
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      const QRect item = tree->visualItemRect(*it);
      // Items under a closed branch have an empty rectangle and pass. right() is the last pixel of
      // the item, so it has to be less than the viewport width.
      QVERIFY2(item.isEmpty() || item.right() < tree->viewport()->width(),
               qPrintable((*it)->text(0) + QStringLiteral(" is cut")));
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      tree->setCurrentItem(*it);
      // Lets pending events run, so that the page for the new item is laid out before its scroll
      // bars are looked at.
      QTest::qWait(0);
      const CCommonView *page = frame->Page();
      QVERIFY2(!page->horizontalScrollBar()->isVisible() && !page->verticalScrollBar()->isVisible(),
               qPrintable((*it)->text(0) + QStringLiteral(" does not show whole")));
    }
  }

  // A width saved in another language (or one the user dragged narrow) is
  // widened until every item shows; a wider one is the user's and stays.
  void savedTreeWidthFitsTheLanguageInUse_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("extra"); // saved width against the whole width
    for (const QString &language : ShippedLanguageFiles()) {
      // With a whole width of 240, a saved 170 has to open at 240, while a saved 300 stays 300.
      QTest::addRow("%s narrower", qPrintable(LanguageTag(language))) << language << -70;
      QTest::addRow("%s wider", qPrintable(LanguageTag(language))) << language << 60;
    }
  }
  void savedTreeWidthFitsTheLanguageInUse() {
    QFETCH(QString, language);
    QFETCH(int, extra);
    const CLanguageScope texts(language);
    QVERIFY(texts.Loaded());
    int whole = 0;
    {
      // Measures the whole width in the loaded language. The probe is gone before the setting is
      // written, so nothing it does can replace the saved value.
      CMainFrame probe(m_doc);
      whole = probe.LeftView()->WholeSize().width();
    }
    CSettings::SetInt(ESetting::LeftView, whole + extra);
    const std::unique_ptr<CMainFrame> frame = Show();
    QVERIFY(frame);
    QCOMPARE(frame->LeftView()->width(), extra < 0 ? whole : whole + extra);
  }

  // Start-up's question and the other dialogs stand over the middle of the
  // main window, wherever it is.
  void dialogsOpenCentredOverTheWindow() {
    const std::unique_ptr<CMainFrame> frame = Show();
    QVERIFY(frame);
    // Moves the window after it has opened, so the dialogs have to follow its present place.
    frame->move(40, 30);
    QTest::qWait(20);
    const QList<std::function<QDialog *()>> dialogs = {
        [&] { return new CAutoLoadDlg(QStringLiteral("Read configuration?"), false, frame.get()); },
        [&] { return new CCommDialog(m_doc, frame.get()); },
        [&] { return new CD_Options(10, 1000, frame.get()); },
        [&] { return new CAboutDlg(frame.get()); },
    };
    for (const auto &make : dialogs) {
      // Deleted at the end of each round, before the frame that is its parent.
      const std::unique_ptr<QDialog> dialog(make());
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
      const QPoint offset = dialog->frameGeometry().center() - frame->frameGeometry().center();
      // The two distances are added: an offset of 5 and -3 gives 8 and passes, 5 and 4 gives 9 and
      // fails.
      QVERIFY2(offset.manhattanLength() <= 8,
               qPrintable(QStringLiteral("%1 is off by %2, %3")
                              .arg(QString::fromLatin1(dialog->metaObject()->className()))
                              .arg(offset.x())
                              .arg(offset.y())));
    }
  }

  void placementIsKeptAfterwards() {
    std::unique_ptr<CMainFrame> frame = Show();
    QVERIFY(frame);
    frame->resize(900, 620);
    QTest::qWait(20);
    // The size has to be saved by the time close() returns. In the next assignment Show() builds
    // the second window before the first is deleted, so saving in the destructor would come too
    // late.
    QVERIFY(frame->close());
    frame = Show();
    QVERIFY(frame);
    QCOMPARE(frame->size(), QSize(900, 620));
  }
};

TCX_TEST_MAIN_LAPTOP(TestFirstOpen)
#include "tst_firstopen.moc"
