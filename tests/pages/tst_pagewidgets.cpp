/*
 * Fills a document image with varied values, makes it the application's document, then builds each
 * item's page widget and compares its texts with those for the same image. QtTest runs init and
 * cleanup around every data row, so no row sees another's image.
 */
#include "PageWidgetTexts.h"
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"
#include "rules/PageList.h"

// Every page widget shows the texts that the Qt Core page texts give for the
// same image.
class TestPageWidgets : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void widgetsShowThePageTexts_data();
  void widgetsShowThePageTexts();

private:
  std::unique_ptr<CCnfDoc> m_doc;
};

void TestPageWidgets::init() {
  m_doc = std::make_unique<CCnfDoc>();
  m_doc->NewImage();
  // The cast wraps large sums: address 239 gets 70009 - 65536 = 4473.
  for (int a = 10; a <= 241; ++a)
    m_doc->SetValue(a, quint16(0x1111 * (a % 15) + 37 * a));
  for (int a = 126; a <= 157; a += 4) {
    m_doc->SetValue(a, 0x0305);
    m_doc->SetValue(a + 1, 0x0C11);
    m_doc->SetValue(a + 2, 0x2AA5);
  }
  // Cleared after the filling, so the test's last check speaks only of the page.
  m_doc->SetModified(false);
  SetAppDoc(m_doc.get());
}

void TestPageWidgets::cleanup() {
  // Detached before the document is freed, so no dead pointer stays behind.
  SetAppDoc(nullptr);
  m_doc.reset();
}

void TestPageWidgets::widgetsShowThePageTexts_data() {
  QTest::addColumn<int>("item");
  for (int item : PageItems())
    QTest::newRow(qPrintable(QString::number(item))) << item;
}

void TestPageWidgets::widgetsShowThePageTexts() {
  QFETCH(int, item);
  std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
  // The page's own widget, not the empty page.
  QCOMPARE(page->ClassName(), QLatin1StringView(PageDef(item)->className));
  QCOMPARE(page->TitleId(), PageDef(item)->titleId);
  const QString differs = PageShowsTexts(*page, item, *m_doc);
  QVERIFY2(differs.isEmpty(), qPrintable(differs));
  QVERIFY(!m_doc->IsModified());
}

TCX_TEST_MAIN(TestPageWidgets)
#include "tst_pagewidgets.moc"
