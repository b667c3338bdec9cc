// The compare dialog as it opens, in every language: the heading whole, no
// row chosen for the user, and never in front of the field it shows.

#include "ScriptedPrompts.h"
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "shell/CCompareDlg.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/PlaceAside.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

// Checks the dialog on its own in each language, then opened from the main window over a field,
// and last the bare placement arithmetic of PlaceAside().
class TestCompareDialog : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // A file whose words differ from a new document's in the first event rows.
  QString OtherFile() {
    // Gives 24 words, from 10 to 56 in steps of two, a value of their own. An empty path means
    // saving failed, and the caller has to check for it.
    CCnfDoc other;
    other.NewImage();
    for (int word = 10; word <= 56; word += 2)
      other.SetValue(word, 0x37FF);
    const QString path = m_dir.filePath(QStringLiteral("entrance-door-north.4x10"));
    return CConfigFile::Save(path, other) == EFileResult::Ok ? path : QString();
  }

private slots:
  void opensWithItsHeadingWholeAndNothingChosen_data() {
    QTest::addColumn<QString>("language");
    for (const QString &language : ShippedLanguageFiles())
      QTest::newRow(qPrintable(LanguageTag(language))) << language;
  }
  void opensWithItsHeadingWholeAndNothingChosen() {
    QFETCH(QString, language);
    const CLanguageScope texts(language);
    QVERIFY(texts.Loaded());
    CCnfDoc doc;
    doc.NewImage();
    ConfigWords other{};
    for (int word = 10; word <= 56; word += 2)
      other[size_t(word)] = 0x37FF;
    // The long port path gives the heading a long source name to fit.
    CCompareDlg dialog(doc, other, QStringLiteral("terminal on /dev/serial/by-id/usb-FTDI-if00"),
                       nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QHeaderView *header = dialog.Table()->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
      const QString head = dialog.Table()->horizontalHeaderItem(c)->text();
      QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(head));
      // A column can have its full width and still run past the right edge of the table, so its
      // end is checked against the viewport as well.
      QVERIFY2(header->sectionViewportPosition(c) + header->sectionSize(c) <=
                   header->viewport()->width(),
               qPrintable(head + QStringLiteral(" is cut")));
    }
    QFont bold = dialog.font();
    bold.setBold(true);
    // The title is measured in bold, with 100 pixels on top for the rest of the title bar.
    QVERIFY(dialog.width() > QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100);
    // Without rows the selection would be empty in any case and the next check would prove
    // nothing.
    QVERIFY(dialog.Table()->rowCount() > 0);
    QVERIFY(dialog.Table()->selectedItems().isEmpty());
  }

  // Opened over the page, it moves aside when Enter takes the user to a field.
  void neverCoversTheFieldItShows() {
    const QString path = OtherFile();
    QVERIFY(!path.isEmpty());
    CCnfDoc doc;
    doc.NewImage();
    SetAppDoc(&doc);
    CScriptedPrompts prompts;
    {
      CMainFrame frame(doc);
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      // The path is handed over before the trigger, because the action runs, and asks for its
      // file, inside trigger().
      prompts.ThenFile(path);
      frame.Action(32850)->trigger();
      CCompareDlg *dialog = frame.CompareDialog();
      QVERIFY(dialog);
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      for (int row = 0; row < 3; ++row) {
        // Puts the dialog back over the middle in each round. Otherwise one that had moved aside
        // for an earlier row could pass without moving.
        dialog->move(frame.geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        QTest::qWait(20);
        dialog->Table()->setCurrentCell(row, 0);
        QTest::keyClick(dialog->Table(), Qt::Key_Return);
        // Asks the frame for its own focus widget, which it remembers even while the dialog is the
        // active window.
        QWidget *field = frame.focusWidget();
        // The tree does not count as a field. Comparing with a QByteArray compares the characters
        // and not the pointers.
        QVERIFY(field && field->metaObject()->className() != QByteArray("CLeftView"));
        const QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
        // Moving a window may take effect late, so the check is retried. The frame geometry is
        // used so that the title bar may not cover the field either.
        QTRY_VERIFY2(!dialog->frameGeometry().intersects(shown),
                     qPrintable(field->objectName() + QStringLiteral(" is covered")));
      }
      dialog->close();
    }
    SetAppDoc(nullptr);
  }

  void placeAsideKeepsTheFieldFree_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QPoint>("placed");
    // This field covers x 500 to 579 and y 300 to 319.
    const QRect field(500, 300, 80, 20);
    QTest::newRow("already free") << QRect(10, 10, 300, 200) << field << QPoint(10, 10);
    // Keeps x and goes 8 below the last row of the field: 319 + 8 = 327.
    QTest::newRow("below") << QRect(400, 250, 300, 200) << field << QPoint(400, 327);
    // Below would start at 627 and end past the screen height of 800, so it goes above: 600 - 200
    // - 8 = 392.
    QTest::newRow("above, no room below")
        << QRect(400, 450, 300, 200) << QRect(500, 600, 80, 20) << QPoint(400, 392);
    // At 1200 x 700 it fits on no side of the field, so it lands in the bottom right corner: 1280
    // - 1200 = 80 and 800 - 700 = 100.
    QTest::newRow("no side has room, far corner")
        << QRect(0, 0, 1200, 700) << QRect(100, 100, 80, 20) << QPoint(80, 100);
  }
  void placeAsideKeepsTheFieldFree() {
    QFETCH(QRect, window);
    QFETCH(QRect, field);
    QFETCH(QPoint, placed);
    QCOMPARE(PlaceAside(window, field, QRect(0, 0, 1280, 800)), placed);
  }
};

TCX_TEST_MAIN_LAPTOP(TestCompareDialog)
#include "tst_comparedialog.moc"
