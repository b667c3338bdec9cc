/*
 * Builds the pages and measures the resulting widgets, first against general rules of legibility
 * and then against fixed places in dialog units. One document with varied contents is set up
 * before the first test and shared by all of them; the tests only read it through the pages.
 * layout() runs for each pair of shipped language and page, loads the language before creating the
 * page, and checks bounds, overlaps and text widths in pixels. The two place tests convert their
 * tables with the font of the form under test and expect exact pixel positions.
 */
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "forms/DialogUnits.h"
#include "pages/CBandIcon.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"
#include "resources/Strings.h"
#include "rules/PageList.h"
#include "rules/Vocabulary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// Every page's form as it comes out of the dialog units with the default
// font, in every shipped language: nothing outside the form, no two controls
// on top of each other, no text cut off. With TCX_SCREENSHOT_DIR set, the
// pages are also saved there.
class TestLayout : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void layout_data();
  void layout();
  void placesInDialogUnits_data();
  void placesInDialogUnits();
  void settingsPagePlaces();

private:
  // Created in initTestCase() and deleted in cleanupTestCase(), so it outlives the pages, which
  // are locals of the tests.
  CCnfDoc *m_doc = nullptr;
};

void TestLayout::initTestCase() {
  m_doc = new CCnfDoc;
  m_doc->NewImage();
  // A varied image, so the screenshots show every kind of label.
  for (int w = 10; w <= 232; w += 2)
    m_doc->SetValue(w, quint16((w * 0x2F1B) & 0x37FF));
  // The single settings have to follow the loop above, which writes the even words from 10 to 232
  // and would overwrite this one and others such as 74 and 76.
  m_doc->SetValue(98, 0xA3C7);
  // Settings words as a user would give them: LEDs, random frequency 128 with
  // T1 and T3 active, relay times 1, 8, 128 and 4 seconds, eight time setup
  // records, AUX devices and their ID events.
  m_doc->SetValue(74, 0xC6E1);
  // The high byte 80 is the frequency 128; bits 0 and 2 of the low byte are T1 and T3.
  m_doc->SetValue(76, 0x8005);
  // One hex digit per relay from the lowest up, each a power of two: 0, 3, 7, 2 give 1, 8, 128 and
  // 4 seconds.
  m_doc->SetValue(99, 0x2730);
  // A record takes four words, so record 1 fills 126 to 129 and record 8 fills 154 to 157. Records
  // 2 and 8 carry A5 in some bytes, which makes the pages show that case beside ordinary dates.
  for (int n = 1; n <= 8; ++n) {
    const int s = 126 + 4 * (n - 1);
    const int year = n == 8 ? 0xA5 : 6;
    const int month = n == 8 ? 0xA5 : n;
    const int day = 10 + n;
    const int hour = 5 + 2 * n;
    const int minute = 15 * (n % 4);
    const int weekday = n == 2 ? 0xA5 : n % 7;
    m_doc->SetValue(s, quint16(year << 8 | month));
    m_doc->SetValue(s + 1, quint16(day << 8 | hour));
    m_doc->SetValue(s + 2, quint16(minute << 8 | weekday));
    // The last word holds the sum of the six bytes, cut to 8 bits, and its complement. Record 1
    // adds 6 + 1 + 11 + 7 + 15 + 1 = 41, giving 29D6; record 8 adds up to hex 172, is cut to 72
    // and gives 728D.
    const int sum = (year + month + day + hour + minute + weekday) & 0xFF;
    m_doc->SetValue(s + 3, quint16(sum << 8 | (sum ^ 0xFF)));
  }
  // Fills words 162 to 169 and 234 to 241. Bit 15 means not active, so entries 3 and 6 show a
  // clear box and the others a checked one. For k = 3 the words are 937B and A382.
  for (int k = 1; k <= 8; ++k) {
    const int active = k % 3 == 0 ? 0x8000 : 0;
    m_doc->SetValue(161 + k,
                    quint16(active | (0x10 + k) << 8 | (k % 8) << 5 | (k % 4) << 3 | k % 8));
    m_doc->SetValue(233 + k, quint16(active | (0x20 + k) << 8 | (k + 5) << 4 | (k - 1) % 4));
  }
  m_doc->SetModified(false);
  SetAppDoc(m_doc);
}

void TestLayout::cleanupTestCase() {
  SetAppDoc(nullptr);
  delete m_doc;
}

// Makes one row per language and page, so a failure names both. Entries without a page are left
// out, as there is no form to create for them.
void TestLayout::layout_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("item");
  QTest::addColumn<QString>("name");
  for (const QString &language : ShippedLanguageFiles())
    for (const SPageDef &page : PageList())
      if (page.item != kNoPage)
        QTest::addRow("%s %s", qPrintable(LanguageTag(language)), page.key)
            << language << page.item << QString::fromLatin1(page.key);
}

namespace {

// Only a group box or an exact QFrame may hold other controls. QLabel derives from QFrame, so
// without the exclusion a label covering another control would pass as its frame.
bool IsContainer(const QWidget *w) {
  return qobject_cast<const QGroupBox *>(w) ||
         (qobject_cast<const QFrame *>(w) && !qobject_cast<const QLabel *>(w) &&
          w->metaObject() == &QFrame::staticMetaObject);
}

// Names a widget in failure messages by class, object name and text; the text stays empty for
// widgets that are neither labels nor buttons.
QString Describe(const QWidget *w) {
  QString text;
  if (auto *label = qobject_cast<const QLabel *>(w))
    text = label->text();
  else if (auto *button = qobject_cast<const QAbstractButton *>(w))
    text = button->text();
  return QStringLiteral("%1 '%2' '%3'")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

} // namespace

void TestLayout::layout() {
  QFETCH(QString, language);
  QFETCH(int, item);
  QFETCH(QString, name);
  // Has to come before the page is created, so that the form takes its texts from this language,
  // and has to live until the checks are done, since they look up strings too.
  const CLanguageScope texts(language);
  QVERIFY(texts.Loaded());
  std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
  QWidget *form = page->Form();
  page->resize(form->size() + QSize(4, 4));
  page->show();
  QVERIFY(QTest::qWaitForWindowExposed(page.get()));

  const QImage shot = page->grab().toImage();
  QVERIFY(!shot.isNull());
  const QString dir = qEnvironmentVariable("TCX_SCREENSHOT_DIR");
  const QString tag = LanguageTag(language);
  // English pages keep the short name, other languages add their tag in lower case, so the
  // pictures of one page do not overwrite each other.
  const QString file = tag == QStringLiteral("English")
                           ? QStringLiteral("page-%1.png").arg(name)
                           : QStringLiteral("page-%1-%2.png").arg(name, tag.toLower());
  if (!dir.isEmpty())
    QVERIFY(shot.save(QDir(dir).filePath(file)));

  // Hidden controls are left out, since they cannot cover anything. Direct children are enough
  // because their geometry is in the coordinates of the form.
  QList<QWidget *> controls;
  for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(form))
      controls << child;
  // A form that came out nearly empty would pass all the loops below without checking anything.
  QVERIFY(controls.size() >= 12);

  const QRect bounds = form->rect();
  for (QWidget *w : controls)
    QVERIFY2(bounds.contains(w->geometry()), qPrintable(Describe(w) + " leaves the form"));

  // A band icon's square reaches under the row names; only its digit must
  // stay clear of them.
  const auto drawn = [](const QWidget *w) {
    // DigitRect() is relative to the icon and is moved by the icon's position to compare with the
    // geometry of its siblings.
    if (auto *icon = qobject_cast<const CBandIcon *>(w))
      return icon->DigitRect().translated(icon->pos());
    return w->geometry();
  };
  for (int i = 0; i < controls.size(); ++i) {
    for (int j = i + 1; j < controls.size(); ++j) {
      const QRect a = drawn(controls[i]);
      const QRect b = drawn(controls[j]);
      // Neighbours that merely touch do not intersect: a control at x 0 with width 10 ends at
      // pixel 9, and the next may start at 10.
      if (!a.intersects(b))
        continue;
      // A frame or group box holds what stands inside it.
      const bool nested = (IsContainer(controls[i]) && a.contains(b)) ||
                          (IsContainer(controls[j]) && b.contains(a));
      QVERIFY2(nested, qPrintable(Describe(controls[i]) + " overlaps " + Describe(controls[j])));
    }
  }

  const QFontMetrics metrics(form->font());
  // The last relay head and "Registration" keep at least a character apart.
  const auto head = [&](int id) -> const QLabel * {
    for (QWidget *w : controls)
      if (auto *label = qobject_cast<const QLabel *>(w); label && label->text() == Str(id))
        return label;
    return nullptr;
  };
  if (const QLabel *relay4 = head(40463), *registration = head(40464); relay4 && registration) {
    // The visible text is measured instead of the label, which may be wider. Half the text width
    // on each side of the centre gives its edges, which holds as long as the headings are centred.
    const int relay4Right =
        relay4->geometry().center().x() + metrics.horizontalAdvance(relay4->text()) / 2;
    const int registrationLeft =
        registration->geometry().center().x() - metrics.horizontalAdvance(registration->text()) / 2;
    // Four horizontal dialog units are one average character width.
    QVERIFY2(registrationLeft - relay4Right >= CDialogUnits(form->font()).X(4),
             qPrintable(QStringLiteral("only %1 px between \"%2\" and \"%3\"")
                            .arg(registrationLeft - relay4Right)
                            .arg(relay4->text(), registration->text())));
  }
  for (QWidget *w : controls) {
    if (auto *label = qobject_cast<QLabel *>(w)) {
      QVERIFY2(label->sizeHint().width() <= label->width() + 1,
               qPrintable(Describe(w) + " is cut off"));
      QVERIFY2(metrics.height() <= label->height(), qPrintable(Describe(w) + " is too low"));
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
      // A check box also needs room for its indicator, which its size hint includes; for other
      // buttons the text plus 8 pixels of border is enough.
      if (!qobject_cast<QCheckBox *>(w))
        QVERIFY2(metrics.horizontalAdvance(button->text()) + 8 <= button->width(),
                 qPrintable(Describe(w) + " is cut off"));
      else
        QVERIFY2(button->sizeHint().width() <= button->width() + 2,
                 qPrintable(Describe(w) + " is cut off"));
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
      // Frame and margins of a line edit take about 6 pixels; a label cell
      // must show every label of its set whole.
      if (auto *cell = qobject_cast<CLabelEdit *>(w)) {
        // The width is taken over all four label codes, not just the one shown, because the user
        // can switch the cell to any of them.
        int widest = 0;
        for (int code = 0; code < 4; ++code)
          widest = std::max(widest, metrics.horizontalAdvance(LabelText(cell->Set(), code)));
        QVERIFY2(widest + 6 <= cell->width(), qPrintable(Describe(w) + " cuts its longest label"));
      }
      QVERIFY2(metrics.height() + 4 <= edit->height(), qPrintable(Describe(w) + " is too low"));
    }
  }
}

namespace {

// The forms' sizes, columns (x and width of relay 1 Action, relay 1 If, relay 2
// Action, relay 2 If, relay 3 Action, relay 4 Action; x of the check box) and
// row tops, in dialog units, as the forms are drawn.
struct SForm {
  QSize size;
  std::array<std::pair<int, int>, 6> cells;
  int checkX;
  QList<int> rows;
};

// Used by all four reader pages. The first cell of the first row, for example, lies at 24, 30 and
// is 45 units wide.
const SForm kReader{{349, 89},
                    {{{24, 45}, {72, 36}, {115, 45}, {163, 36}, {206, 45}, {258, 45}}},
                    309,
                    {30, 45, 60, 75}};
// The rows come in pairs, 15 units apart within a pair and 21 or 22 to the next.
const SForm kInputs{{371, 182},
                    {{{54, 42}, {99, 33}, {141, 42}, {186, 33}, {228, 42}, {279, 42}}},
                    327,
                    {37, 52, 73, 88, 110, 125, 147, 162}};

} // namespace

// Lets a QVariant carry the form, which a QtTest data column of this type needs. The macro has to
// stand at global scope, outside the unnamed namespace, and before the first use as a column.
Q_DECLARE_METATYPE(SForm)

void TestLayout::placesInDialogUnits_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<SForm>("form");
  for (int reader = 0; reader < 4; ++reader)
    QTest::addRow("reader %d", reader + 1) << reader << kReader;
  QTest::newRow("sensors") << 4 << kInputs;
  QTest::newRow("egress") << 5 << kInputs;
  QTest::newRow("forced entry")
      << 8
      << SForm{{377, 89},
               {{{57, 46}, {105, 33}, {145, 46}, {193, 33}, {233, 46}, {285, 46}}},
               339,
               {30, 45, 60, 75}};
  QTest::newRow("environment")
      << 9
      << SForm{{369, 118},
               {{{51, 46}, {99, 33}, {139, 46}, {187, 33}, {227, 46}, {279, 46}}},
               330,
               {30, 45, 60, 75, 90, 105}};
  QTest::newRow("door open")
      << 10
      << SForm{{368, 182},
               {{{37, 46}, {85, 36}, {127, 46}, {175, 36}, {218, 46}, {270, 46}}},
               324,
               {117, 132, 147, 162}};
}

// Compares sets of places, so the order in which the cells were created does not matter. The
// counts are checked first; together with a match for each expected place they rule out extra or
// misplaced cells.
void TestLayout::placesInDialogUnits() {
  QFETCH(int, item);
  QFETCH(SForm, form);
  std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
  const CDialogUnits du(page->Form()->font());
  QCOMPARE(page->Form()->size(), QSize(du.X(form.size.width()), du.Y(form.size.height())));

  QList<QRect> cells;
  for (CLabelEdit *cell : page->Form()->findChildren<CLabelEdit *>())
    cells << cell->geometry();
  // Packs a position into one number, x times 1000 plus y, so a box at 300, 45 becomes 300045.
  // This stays unambiguous while y is below 1000.
  QList<int> boxes;
  for (QCheckBox *box : page->Form()->findChildren<QCheckBox *>())
    boxes << box->x() * 1000 + box->y();
  QCOMPARE(cells.size(), 6 * form.rows.size());
  QCOMPARE(boxes.size(), form.rows.size());
  for (int y : form.rows) {
    for (const auto &[x, width] : form.cells)
      QVERIFY2(cells.contains(du.Rect(x, y, width, 12)),
               qPrintable(QStringLiteral("no cell at %1, %2").arg(x).arg(y)));
    QVERIFY2(boxes.contains(du.X(form.checkX) * 1000 + du.Y(y)),
             qPrintable(QStringLiteral("no check box at %1").arg(y)));
  }
  // The door page has four more entry fields above its rows, 14 units apart at y 18, 32, 46 and
  // 60, with ids from 1063 on.
  if (item == 10) {
    for (int door = 0; door < 4; ++door) {
      auto *edit = page->Form()->findChild<QLineEdit *>(QString::number(1063 + door));
      QCOMPARE(edit->geometry(), du.Rect(37, 18 + 14 * door, 40, 12));
    }
  }
}

void TestLayout::settingsPagePlaces() {
  // Where the random event, relay time and LED forms put their controls.
  struct SPlaceCase {
    int item;
    int id;
    int x;
    int y;
    int width;
    // Most controls are one row high; the slider 1067 and the percentage label 1459 give their own
    // height.
    int height = 12;
  };
  const SPlaceCase places[] = {
      {7, 1219, 45, 15, 27},  {7, 1067, 81, 12, 198, 24}, {7, 1459, 40, 30, 40, 9},
      {7, 1039, 39, 81, 45},  {7, 1040, 87, 81, 36},      {7, 1041, 130, 81, 45},
      {7, 1042, 178, 81, 36}, {7, 1043, 221, 81, 45},     {7, 1044, 273, 81, 45},
      {7, 1053, 39, 112, 45}, {7, 1062, 87, 111, 36},     {7, 1063, 178, 111, 36},
      {7, 1058, 39, 126, 45}, {14, 1019, 36, 6, 24},      {14, 1023, 36, 21, 24},
      {14, 1024, 36, 36, 24}, {14, 1025, 36, 51, 24},     {6, 1195, 3, 33, 46},
      {6, 1196, 54, 33, 46},  {6, 1198, 102, 33, 46},     {6, 1197, 153, 33, 46},
      {6, 1199, 3, 87, 46},   {6, 1091, 54, 87, 46},      {6, 1200, 102, 87, 46},
      {6, 1095, 153, 87, 46},
  };
  // Each place gets a new page, so its dialog units come from the font of the very form being
  // measured.
  for (const SPlaceCase &place : places) {
    std::unique_ptr<CCommonView> page(CreatePage(place.item, nullptr));
    const CDialogUnits du(page->Form()->font());
    auto *control = page->Form()->findChild<QWidget *>(QString::number(place.id));
    QVERIFY(control);
    QCOMPARE(control->geometry(), du.Rect(place.x, place.y, place.width, place.height));
  }
  // The "Active" boxes and the registration boxes of rows T1..T4.
  std::unique_ptr<CCommonView> random(CreatePage(7, nullptr));
  const CDialogUnits du(random->Form()->font());
  // The index r is the row T1 to T4 in both lists. The Active boxes have consecutive ids from
  // 1221, while the registration boxes do not and need a list. Only the top left corner is
  // compared for them, not the size.
  const int rows[] = {81, 96, 112, 126};
  const int registrations[] = {1045, 1052, 1057, 1066};
  for (int r = 0; r < 4; ++r) {
    QCOMPARE(random->Form()->findChild<QCheckBox *>(QString::number(1221 + r))->pos(),
             QPoint(du.X(19), du.Y(rows[r])));
    QCOMPARE(random->Form()->findChild<QCheckBox *>(QString::number(registrations[r]))->pos(),
             QPoint(du.X(324), du.Y(rows[r])));
  }
  QCOMPARE(random->Form()->size(), QSize(du.X(363), du.Y(140)));
}

TCX_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
