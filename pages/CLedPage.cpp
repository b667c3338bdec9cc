#include "pages/CLedPage.h"

#include "forms/DialogUnits.h"
#include "pages/CLampIcon.h"

namespace {

constexpr int kRedLampId = 170;
constexpr int kGreenLampId = 171;

} // namespace

CLedPage::CLedPage(QWidget *parent) : CFieldPage(*PageDef(kItemLed), parent) {
  // Each LED is a group: its name, an etched frame, and a lamp over each cell.
  for (const SPageRow &row : Definition().rows) {
    const SPlace &red = row.fields.front().place;
    const int left = red.x - 3;
    const int top = red.y - 30;
    AddText(row.nameId, {.x = left + 3, .y = top, .width = 60, .height = 9});
    // The right groups' cells reach the form's edge: their frame is narrower.
    AddFrame({.x = left ? left + 2 : 0, .y = top + 10, .width = left ? 99 : 101, .height = 34});
    for (const SPageField &cell : row.fields) {
      const bool isRed = &cell == &row.fields.front();
      auto *lamp = new CLampIcon(isRed ? QColor(220, 30, 30) : QColor(30, 180, 50), Form());
      lamp->setObjectName(QStringLiteral("icon%1").arg(isRed ? kRedLampId : kGreenLampId));
      lamp->setGeometry(Units().Rect(cell.place.x + cell.place.width / 2 - 5, top + 15, 10, 10));
    }
  }
}
