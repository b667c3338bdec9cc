#include "pages/CRandomPage.h"

#include <QLabel>

namespace {

constexpr int kFrequencyLabelId = 40530;
constexpr int kActiveId = 40538;
constexpr int kFrequencyId = 1219;

// The slider's scale: values above it, percentages below, each centred on
// where the slider shows that value.
struct SMark {
  int textId;
  int value;
};
constexpr SMark kAbove[] = {{40531, 0}, {40532, 100}, {40533, 200}, {40534, 255}};
constexpr SMark kBelow[] = {{40535, 0}, {40536, 128}, {40537, 255}};

} // namespace

CRandomPage::CRandomPage(QWidget *parent) : CEventPage(*PageDef(kItemRandom), parent) {
  // The label takes two lines, broken at its first blank, beside the field.
  QLabel *label = AddText(kFrequencyLabelId, {.x = 3, .y = 11, .width = 41, .height = 18});
  QString text = label->text();
  if (const qsizetype blank = text.indexOf(u' '); blank > 0)
    text[blank] = u'\n';
  label->setText(text);
  label->setBuddy(FieldWidget(kFrequencyId));

  // The groove runs inside the slider, clear of the handle's half width.
  const SPageField *slider = FindField(Definition(), 1067);
  const int left = slider->place.x + 5;
  const int span = slider->place.width - 10;
  const auto mark = [&](const SMark &m, int y) {
    const int x = std::max(slider->place.x, left + span * m.value / 255 - 12);
    AddText(m.textId, {.x = x, .y = y, .width = 24, .height = 8}, Qt::AlignHCenter);
  };
  for (const SMark &m : kAbove)
    mark(m, 3);
  for (const SMark &m : kBelow)
    mark(m, 37);

  // "Active" over the check boxes, framed like the relays' sub-heads.
  const SEventLayout &layout = *Definition().eventLayout;
  AddFrame({.x = 13, .y = layout.subHeadY - 3, .width = 24, .height = 13});
  AddText(kActiveId, {.x = 13, .y = layout.subHeadY, .width = 24, .height = 8}, Qt::AlignHCenter);
}
