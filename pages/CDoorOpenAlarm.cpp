/*
 * Puts two frames around the door page's parts and labels each time field. The base constructor
 * has already placed the event cells, so this one adds only what surrounds them.
 */
#include "pages/CDoorOpenAlarm.h"

#include "forms/DialogUnits.h"
#include "resources/Strings.h"

#include <QGroupBox>
#include <QLabel>

namespace {

constexpr int kTimesFrameId = 40524;
constexpr int kActionFrameId = 40525;
constexpr int kUnitId = 40526;
constexpr int kHintId = 40527;

} // namespace

CDoorOpenAlarm::CDoorOpenAlarm(QWidget *parent) : CEventPage(*PageDef(kItemDoorOpen), parent) {
  const CDialogUnits &du = Units();
  QWidget *form = Form();

  auto *times = new QGroupBox(Str(kTimesFrameId), form);
  times->setGeometry(du.Rect(3, 3, 177, 75));
  auto *rows = new QGroupBox(Str(kActionFrameId), form);
  rows->setGeometry(du.Rect(3, 81, 363, 99));

  for (const SPageField &field : Definition().rows.front().fields) {
    const int y = field.place.y;
    QLabel *name = AddText(field.nameId, {.x = 9, .y = y, .width = 26});
    name->setBuddy(FieldWidget(field.id));
    AddText(kUnitId, {.x = 83, .y = y, .width = 18});
    AddText(kHintId, {.x = 103, .y = y, .width = 74});
  }
  // Created after the cells, the frames would lie over them and take their clicks; lowering puts
  // them underneath.
  rows->lower();
  times->lower();
}
