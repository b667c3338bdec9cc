/*
 * Builds one page definition in code, hands it straight to CFieldPage and checks controls against
 * image words. For each test, init makes a fresh document, presets its words, registers it with
 * SetAppDoc, then loads and shows the page; cleanup undoes this in reverse order. The tests find
 * controls by number and read words through m_doc, so loads covers the way from word to screen,
 * stores the way back, and resets both at once.
 */
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "pages/CFieldPage.h"
#include "resources/Strings.h"
#include "rules/RulesStringIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

// A page that only this test's own page list holds, drawn, loaded, stored and
// reset by the same code as every page of the program: what adding a page
// takes is one entry of a page list.
class TestOwnPage : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void renders();
  void loads();
  void stores();
  void resets();

private:
  // The result is null unless exactly one T bears the number as its object name, so a doubled id
  // counts as not found.
  template <typename T> T *Control(int id) const {
    const QList<T *> found = m_page->Form()->findChildren<T *>(QString::number(id));
    return found.size() == 1 ? found.front() : nullptr;
  }

  std::unique_ptr<CCnfDoc> m_doc;
  std::unique_ptr<CScriptedPrompts> m_prompts;
  std::unique_ptr<CFieldPage> m_page;
};

namespace {

// Words 108 and 109 belong to the page. Word 107 before them has no field here and serves as a
// guard that stores and resets must leave alone.
constexpr qint16 kRowWord = 108;
constexpr qint16 kSettingsWord = 109;
constexpr int kNumber = 2001;
constexpr int kSlider = 2002;
constexpr int kPercent = 2003;
constexpr int kFlag = 2004;
constexpr std::array<int, kEventColumnCount> kRowIds{2010, 2011, 2012, 2013, 2014, 2015, 2016};
constexpr int kCaptionId = 40530; // "Random frequency"
constexpr int kRelayOff = 32783;  // relay action menu: code 1

// A number with a slider and a percentage and a flag in one word, one event
// row in another, a caption and a frame: each kind of the table once.
std::vector<SPageDef> OwnPageList() {
  SEventLayout layout{
      .headY = 33,
      .subHeadY = 48,
      .columns = {{{24, 45}, {72, 36}, {115, 45}, {163, 36}, {206, 45}, {258, 45}, {309, 12}}},
      .rowY = {62}};
  SPageDef page{.item = 90,
                .key = "own",
                .className = "COwnPage",
                .titleId = 154,
                .templateId = 990,
                .width = 349,
                .height = 80};
  // Number and flag share word 109: the number takes the high byte, hence its max of 255, and the
  // flag bit 0. Slider and percentage are views of the number's field without a word of their own.
  page.rows.push_back(
      {.nameId = 40700,
       .fields = {{.id = kNumber,
                   .nameId = 40700,
                   .word = kSettingsWord,
                   .bits = Bits::kHighByte,
                   .kind = EFieldKind::Number,
                   .max = 255,
                   .entry = ENumberEntry::Clamp,
                   .place = {.x = 45, .y = 6, .width = 27},
                   .views = {{.id = kSlider,
                              .nameId = 40701,
                              .kind = EFieldView::Slider,
                              .place = {.x = 81, .y = 3, .width = 198, .height = 24}},
                             {.id = kPercent,
                              .nameId = 40702,
                              .kind = EFieldView::Percent,
                              .place = {.x = 282, .y = 6, .width = 40, .height = 9}}}},
                  {.id = kFlag,
                   .nameId = 40538,
                   .word = kSettingsWord,
                   .bits = {.shift = 0, .width = 1},
                   .kind = EFieldKind::Check,
                   .place = {.x = 330, .y = 6, .width = 12}}}});
  page.rows.push_back({.nameId = 40470, .fields = EventRowFields(kRowWord, kRowIds, layout, 62)});
  page.eventLayout = layout;
  page.decorations = {
      {.textId = kCaptionId, .place = {.x = 3, .y = 6, .width = 40}},
      {.kind = EDecoration::Frame, .place = {.x = 1, .y = 1, .width = 347, .height = 28}}};
  return {page};
}

const SPageDef &OwnPage() {
  static const std::vector<SPageDef> list = OwnPageList();
  return list.front();
}

} // namespace

void TestOwnPage::init() {
  m_doc = std::make_unique<CCnfDoc>();
  m_doc->NewImage();
  // 0x8001 is number 128 with the flag set. 0x050B holds action code 3 in bits 0 and 1, condition
  // code 2 in bits 9 and 10, and the check box in bit 8.
  m_doc->SetValue(kSettingsWord, 0x8001);
  m_doc->SetValue(kRowWord, 0x050B);
  m_doc->SetValue(kRowWord - 1, 0x1234);
  m_doc->SetModified(false);
  SetAppDoc(m_doc.get());
  m_prompts = std::make_unique<CScriptedPrompts>();
  m_page = std::make_unique<CFieldPage>(OwnPage());
  // The page is constructed directly, so its first load has to be asked for here; loads() relies
  // on it.
  m_page->OnUpdate();
  m_page->resize(m_page->Form()->size() + QSize(4, 4));
  m_page->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestOwnPage::cleanup() {
  // The page goes before the document it works on, and the application's pointer is cleared before
  // that document is freed.
  m_page.reset();
  m_prompts.reset();
  SetAppDoc(nullptr);
  m_doc.reset();
}

void TestOwnPage::renders() {
  QCOMPARE(m_page->ClassName(), QStringLiteral("COwnPage"));
  QCOMPARE(m_page->TitleId(), 154);
  const QRect form = m_page->Form()->rect();
  // A widget can count as visible while lying outside the form, so its geometry is checked as
  // well.
  for (int id : {kNumber, kSlider, kPercent, kFlag, kRowIds[0], kRowIds[6]}) {
    QWidget *widget = m_page->FieldWidget(id);
    QVERIFY2(widget && widget->isVisible(), qPrintable(QString::number(id)));
    QVERIFY(form.contains(widget->geometry()));
  }
  QStringList texts;
  for (const QLabel *label : m_page->Form()->findChildren<QLabel *>())
    if (label->isVisible())
      texts << label->text();
  for (int id : {kCaptionId, int(IDS_RELAY1_HEAD), int(IDS_REGISTRATION), 40470})
    QVERIFY2(texts.contains(Str(id)), qPrintable(Str(id)));
}

void TestOwnPage::loads() {
  QCOMPARE(Control<QLineEdit>(kNumber)->text(), QStringLiteral("128"));
  QCOMPARE(Control<QSlider>(kSlider)->value(), 128);
  // 128 / 255 is 50.2%.
  QCOMPARE(Control<QLabel>(kPercent)->text(), QStringLiteral("50.2%"));
  QVERIFY(Control<QCheckBox>(kFlag)->isChecked());
  QCOMPARE(Control<CLabelEdit>(kRowIds[0])->text(), QStringLiteral("On"));
  QCOMPARE(Control<CLabelEdit>(kRowIds[1])->text(), QStringLiteral("S1 = 1"));
  QVERIFY(Control<QCheckBox>(kRowIds[6])->isChecked());
  QVERIFY(!m_doc->IsModified());
}

void TestOwnPage::stores() {
  auto *number = Control<QLineEdit>(kNumber);
  number->setFocus();
  number->selectAll();
  // The word is checked while the field still has the focus, so the store may not wait until it is
  // left. 64 is 0x40 in the high byte; the flag keeps the low byte at 01.
  QTest::keyClicks(number, QStringLiteral("64"));
  QCOMPARE(m_doc->Entry(kSettingsWord), QStringLiteral("4001"));
  QCOMPARE(Control<QSlider>(kSlider)->value(), 64);
  QVERIFY(m_doc->IsModified());

  // 200 is 0xC8, and 200 / 255 gives 78.4%. Number field and label show the same bits, so the
  // slider has to bring them along.
  Control<QSlider>(kSlider)->setValue(200);
  QCOMPARE(m_doc->Entry(kSettingsWord), QStringLiteral("C801"));
  QCOMPARE(number->text(), QStringLiteral("200"));
  QCOMPARE(Control<QLabel>(kPercent)->text(), QStringLiteral("78.4%"));

  QTest::mouseClick(Control<QCheckBox>(kFlag), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(kSettingsWord), QStringLiteral("C800"));

  // Code 1 replaces code 3 in the low two bits: 050B becomes 0509, with condition and check box
  // kept.
  m_prompts->AnswerMenus(CScriptedPrompts::Choose(kRelayOff));
  QTest::mouseClick(Control<CLabelEdit>(kRowIds[0]), Qt::LeftButton);
  QCOMPARE(m_doc->Entry(kRowWord), QStringLiteral("0509"));
  QCOMPARE(m_doc->Entry(kRowWord - 1), QStringLiteral("1234"));
}

void TestOwnPage::resets() {
  m_page->ResetToDefaults();
  QVERIFY(m_doc->IsModified());
  QCOMPARE(m_doc->Entry(kSettingsWord), QStringLiteral("0000"));
  QCOMPARE(m_doc->Entry(kRowWord), QStringLiteral("0000"));
  QCOMPARE(m_doc->Entry(kRowWord - 1), QStringLiteral("1234"));
  // The controls are read without another OnUpdate, so the reset itself must refresh them.
  QCOMPARE(Control<QLineEdit>(kNumber)->text(), QStringLiteral("0"));
  QCOMPARE(Control<QSlider>(kSlider)->value(), 0);
  QCOMPARE(Control<CLabelEdit>(kRowIds[0])->text(), QStringLiteral("No effect"));
  QVERIFY(!Control<QCheckBox>(kFlag)->isChecked());
}

TCX_TEST_MAIN(TestOwnPage)
#include "tst_ownpage.moc"
