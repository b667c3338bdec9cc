/*
 * Drives the transfer progress window by itself, with a real main window as its owner and no
 * terminal behind it. Each test starts with a freshly shown main window, creates the dialog on
 * that window's central child, and checks what creating, cancelling, stepping and closing do to
 * the dialog and to its owner. Controls are looked up by their numeric ids, after Create has been
 * called. The dialog's own Close ends it; asking the window to close only raises the cancel
 * request.
 */
#include "TestMain.h"
#include "forms/DialogUnits.h"
#include "linkui/CProgressDlg.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

class TestProgressDlg : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void disablesAndEnablesItsOwner();
  void leavesAnAlreadyDisabledOwnerDisabled();
  void cancelRaisesTheRequestWithoutClosing();
  void itemsAndCaption();
  void percentage();

private:
  QMainWindow *m_main = nullptr;
  QWidget *m_child = nullptr;
};

namespace {
// The decimal id is the control's object name. An id that is absent, or that belongs to another
// widget type, gives a null pointer.
template <typename T> T *Item(QWidget *dlg, int id) {
  return dlg->findChild<T *>(QString::number(id));
}
} // namespace

void TestProgressDlg::init() {
  m_main = new QMainWindow;
  m_child = new QWidget;
  // The main window takes ownership of the child here, so cleanup has only the main window to
  // delete.
  m_main->setCentralWidget(m_child);
  m_main->resize(600, 400);
  m_main->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestProgressDlg::cleanup() {
  delete m_main;
  m_main = nullptr;
}

void TestProgressDlg::disablesAndEnablesItsOwner() {
  // The guarded pointer turns null when the dialog is deleted, which is how the last check sees
  // that Close also destroys it.
  QPointer<CProgressDlg> dlg = new CProgressDlg;
  // The dialog is given the child, yet it is the top-level window around the child that gets
  // disabled.
  QVERIFY(dlg->Create(m_child));
  QVERIFY(!m_main->isEnabled());
  QVERIFY(dlg->isVisible());
  QVERIFY(dlg->isEnabled());
  QVERIFY(Item<QPushButton>(dlg, CProgressDlg::IDC_CANCEL)->isEnabled());
  QVERIFY(!dlg->isModal());
  dlg->Close();
  QVERIFY(m_main->isEnabled());
  QVERIFY(!dlg->isVisible());
  // The deletion may wait for the event loop, so the check is repeated while events are processed.
  QTRY_VERIFY(dlg.isNull());
}

void TestProgressDlg::leavesAnAlreadyDisabledOwnerDisabled() {
  m_main->setEnabled(false);
  auto *dlg = new CProgressDlg;
  QVERIFY(dlg->Create(m_child));
  // The dialog records whether it did the disabling itself; without that, Close would enable an
  // owner that was disabled for another reason.
  QVERIFY(!dlg->DisabledOwner());
  dlg->Close();
  QVERIFY(!m_main->isEnabled());
}

void TestProgressDlg::cancelRaisesTheRequestWithoutClosing() {
  auto *dlg = new CProgressDlg;
  QVERIFY(dlg->Create(m_child));
  QVERIFY(!dlg->CheckCancel());
  QTest::mouseClick(Item<QPushButton>(dlg, CProgressDlg::IDC_CANCEL), Qt::LeftButton);
  QVERIFY(dlg->isVisible());
  QVERIFY(dlg->CheckCancel());
  QVERIFY(!dlg->CheckCancel()); // the check clears the request
  // Escape and the window's close button ask the same and do not close either.
  QTest::keyClick(dlg, Qt::Key_Escape);
  QVERIFY(dlg->isVisible());
  QVERIFY(dlg->CheckCancel());
  // This is QWidget's close, the path of the window's close button, and not the dialog's own Close
  // used at the end.
  dlg->close();
  QVERIFY(dlg->isVisible());
  QVERIFY(dlg->CheckCancel());
  dlg->Close();
}

void TestProgressDlg::itemsAndCaption() {
  for (const auto &[captionId, caption] :
       {std::pair{103, "Transmit configuration"}, std::pair{153, "Reading configuration"}}) {
    // Caption 103 is left to the default argument, so the first round also pins the default
    // caption.
    auto *dlg = captionId == 103 ? new CProgressDlg : new CProgressDlg(captionId);
    QVERIFY(dlg->Create(m_child));
    QCOMPARE(dlg->windowTitle(), QString::fromLatin1(caption));
    const CDialogUnits du(dlg->font());
    // The form's size, wider where a caption needs it (tst_dialoglayout).
    QVERIFY(dlg->width() >= du.X(154));
    QCOMPARE(dlg->height(), du.Y(60));
    QVERIFY(Item<QLabel>(dlg, CProgressDlg::IDC_ICON)->pixmap().size() == QSize(32, 32));
    QCOMPARE(Item<QLabel>(dlg, CProgressDlg::IDC_RETRIES_LABEL)->text(),
             QStringLiteral("Retries:"));
    QCOMPARE(Item<QLabel>(dlg, CProgressDlg::IDC_STATUS)->text(), QStringLiteral("0"));
    dlg->SetStatus(QStringLiteral("3"));
    QCOMPARE(Item<QLabel>(dlg, CProgressDlg::IDC_STATUS)->text(), QStringLiteral("3"));
    QVERIFY(Item<QProgressBar>(dlg, CProgressDlg::IDC_PROGRESS));
    dlg->Close();
  }
}

void TestProgressDlg::percentage() {
  auto *dlg = new CProgressDlg;
  QVERIFY(dlg->Create(m_child));
  QLabel *percent = Item<QLabel>(dlg, CProgressDlg::IDC_PERCENT);
  QProgressBar *bar = Item<QProgressBar>(dlg, CProgressDlg::IDC_PROGRESS);
  QVERIFY(percent->alignment() & Qt::AlignRight);
  // The text before any position is set has blanks around the zero; the first SetPos replaces it
  // with the computed form.
  QCOMPARE(percent->text(), QStringLiteral(" 0 %"));
  dlg->SetRange(0, 232);
  dlg->SetStep(1);
  dlg->SetPos(0);
  QCOMPARE(percent->text(), QStringLiteral("0%"));
  // 116 steps of 1 in a range of 232 are exactly half.
  for (int i = 0; i < 116; ++i)
    dlg->StepIt();
  QCOMPARE(percent->text(), QStringLiteral("50%"));
  QCOMPARE(bar->value(), 116);
  dlg->SetPos(232);
  QCOMPARE(percent->text(), QStringLiteral("100%"));
  QCOMPARE(bar->value(), 232);
  dlg->Close();
}

TCX_TEST_MAIN(TestProgressDlg)
#include "tst_progressdlg.moc"
