/*
 * Lays out the relay time form: row names from the base page, then a seconds text beside each
 * row's first field.
 */
#include "pages/CRelayTimePage.h"

namespace {

constexpr int kSecondsId = 40554;

} // namespace

CRelayTimePage::CRelayTimePage(QWidget *parent) : CFieldPage(*PageDef(kItemRelayTime), parent) {
  AddRowNames(6);
  for (const SPageRow &row : Definition().rows) {
    const SPlace &field = row.fields.front().place;
    // Starts 3 units right of the field; the width below ends 2 short of the form's.
    const int x = field.x + field.width + 3;
    AddText(kSecondsId, {.x = x, .y = field.y, .width = Definition().width - x - 2});
  }
}
