// The page-term texts against the real page widgets, over the whole page
// list: what show prints is what the pages show, and what set writes is what
// the same edit in the page writes.

#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"
#include "rules/PageNames.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSet>

namespace {

QWidget *Control(CCommonView *page, int id) {
  const QList<QWidget *> found = page->Form()->findChildren<QWidget *>(QString::number(id));
  for (QWidget *w : found)
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w))
      return w;
  return nullptr;
}

// The text a control shows, check boxes as their state's text.
QString ShownText(QWidget *control) {
  if (auto *box = qobject_cast<QCheckBox *>(control))
    return QLatin1StringView(box->isChecked() ? "TRUE" : "FALSE");
  return static_cast<QLineEdit *>(control)->text();
}

// The user's edit: a click for a check box, the chosen or typed text for the
// cells and fields (a label cell or an editor sets the text of the item
// chosen in its menu, which the page stores on the text's change).
void Edit(QWidget *control, const QString &text) {
  if (auto *box = qobject_cast<QCheckBox *>(control)) {
    if (ShownText(box) != text)
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    return;
  }
  static_cast<QLineEdit *>(control)->setText(text);
}

ConfigWords VariedImage() {
  QRandomGenerator random(4611);
  ConfigWords words{};
  for (quint16 &w : words)
    w = quint16(random.bounded(0x10000));
  return words;
}

void Load(CCnfDoc &doc, const ConfigWords &words) {
  for (int a = 0; a < 256; ++a)
    doc.SetValue(a, words[size_t(a)]);
  doc.SetModified(false);
}

} // namespace

class TestPageWidgets : public QObject {
  Q_OBJECT

  std::unique_ptr<CCnfDoc> m_doc;

  // The pages the factory builds, by item; the others are left out.
  std::unique_ptr<CCommonView> Page(int item) {
    std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
    if (page->TitleId() == 0)
      return nullptr;
    page->resize(page->Form()->size() + QSize(4, 4));
    page->show();
    return page;
  }

private slots:
  void init() {
    m_doc = std::make_unique<CCnfDoc>();
    m_doc->NewImage();
    SetAppDoc(m_doc.get());
  }
  void cleanup() {
    SetAppDoc(nullptr);
    m_doc.reset();
  }

  void showMatchesThePages_data() {
    QTest::addColumn<bool>("varied");
    QTest::newRow("default image") << false;
    QTest::newRow("varied image") << true;
  }

  void showMatchesThePages() {
    QFETCH(bool, varied);
    if (varied)
      Load(*m_doc, VariedImage());
    QSet<int> compared;
    int item = -1;
    std::unique_ptr<CCommonView> page;
    for (const SNamedField &field : NamedFields()) {
      if (field.item != item) {
        item = field.item;
        page = Page(item);
      }
      if (!page)
        continue;
      QWidget *control = Control(page.get(), field.controlId);
      QVERIFY2(control, qPrintable(field.page + u'/' + field.row + u'/' + field.field));
      QCOMPARE(ShownText(control), NamedFieldText(*m_doc, field));
      compared.insert(item);
    }
    QVERIFY(!m_doc->IsModified());
    QVERIFY2(compared.size() >= 15, qPrintable(QString::number(compared.size())));
  }

  // Every field, set to another offered text both ways, over a varied image so
  // that the rows' other bits count too.
  void setWritesWhatThePageWrites() {
    const ConfigWords start = VariedImage();
    int item = -1;
    std::unique_ptr<CCommonView> page;
    int edits = 0;
    for (const SNamedField &field : NamedFields()) {
      if (field.item != item) {
        item = field.item;
        Load(*m_doc, start);
        page = Page(item);
        if (page)
          page->OnUpdate();
      }
      if (!page)
        continue;
      QWidget *control = Control(page.get(), field.controlId);
      QVERIFY(control);
      const QStringList offered = NamedFieldChoices(field);
      QVERIFY2(!offered.isEmpty(), qPrintable(field.field));
      const QString now = NamedFieldText(*m_doc, field);
      const QString text = offered[(offered.indexOf(now) + 1) % offered.size()];

      CCnfDoc expected;
      Load(expected, CConfigFile::Words(*m_doc));
      QVERIFY(SetNamedField(expected, field, text));
      Edit(control, text);
      const QString where = field.page + u'/' + field.row + u'/' + field.field + u'=' + text;
      QVERIFY2(m_doc->IsModified(), qPrintable(where));
      for (int a = 0; a < 256; ++a)
        if (m_doc->Value(a) != expected.Value(a))
          QFAIL(qPrintable(QStringLiteral("%1: word %2 is %3 after the edit, %4 after set")
                               .arg(where)
                               .arg(a)
                               .arg(m_doc->Entry(a), expected.Entry(a))));
      QCOMPARE(ShownText(control), text);
      ++edits;
    }
    QVERIFY(edits > 100);
  }

  void refusedValuesChangeNothing() {
    const ConfigWords start = VariedImage();
    Load(*m_doc, start);
    for (const SNamedField &field : NamedFields()) {
      for (const QString &bad : {QStringLiteral("no such text"), QString(), QStringLiteral(" ")}) {
        if (NamedFieldChoices(field).contains(bad))
          continue;
        QVERIFY(!SetNamedField(*m_doc, field, bad));
      }
    }
    QCOMPARE(CConfigFile::Words(*m_doc), start);
  }
};

TCX_TEST_MAIN(TestPageWidgets)
#include "tst_pagewidgets.moc"
