#include "pages/CFieldPage.h"

#include "forms/DialogUnits.h"
#include "pages/CBandIcon.h"
#include "resources/Strings.h"
#include "rules/RulesStringIds.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kRelayHeadIds[4] = {IDS_RELAY1_HEAD, IDS_RELAY2_HEAD, IDS_RELAY3_HEAD,
                                  IDS_RELAY4_HEAD};
constexpr int kTestId = 40608;

// The event rows of a page: the last rows, one per place of the layout.
size_t FirstEventRow(const SPageDef &def) { return def.rows.size() - def.eventLayout->rowY.size(); }

} // namespace

// The heads "RELAY 1" ... "Registration" over the columns, the row names,
// the bands of the input pages and the Test buttons of the direct commands.
void CFieldPage::BuildEventRows() {
  BuildBands();
  BuildHeads();
  BuildRowNames();
}

void CFieldPage::BuildHeads() {
  const SEventLayout &layout = *Definition().eventLayout;
  const CDialogUnits &du = Units();
  const auto &col = layout.columns;
  QWidget *form = Form();
  const QFontMetrics metrics(form->font());
  const int headHeight = du.Y(10);

  // A head as wide as its text, centred over [left, right) pixels.
  const auto centred = [&](int textId, int left, int right, int y) {
    auto *label = new QLabel(Str(textId), form);
    label->setAlignment(Qt::AlignCenter);
    const int needed = metrics.horizontalAdvance(label->text()) + 4;
    const int centre = (left + right) / 2;
    label->setGeometry(centre - needed / 2, y, needed, headHeight);
    return label;
  };

  // Relays 1 and 2 have an Action and an If column, relays 3 and 4 only Action.
  const std::array<std::pair<int, int>, 4> spans{{{kRelay1Action, kRelay1If},
                                                  {kRelay2Action, kRelay2If},
                                                  {kRelay3Action, kRelay3Action},
                                                  {kRelay4Action, kRelay4Action}}};
  int relay4Right = 0;
  for (int relay = 0; relay < 4; ++relay) {
    const SColumn &first = col[size_t(spans[size_t(relay)].first)];
    const SColumn &last = col[size_t(spans[size_t(relay)].second)];
    const int left = du.X(first.x - 1);
    const int right = du.X(last.x + last.width + 1);
    QLabel *head = centred(kRelayHeadIds[relay], left, right, du.Y(layout.headY));
    relay4Right = head->geometry().right() + 1;

    auto *frame = new QFrame(form);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    const int top = du.Y(layout.subHeadY - 3);
    frame->setGeometry(left, top, right - left, du.Y(layout.subHeadY + 10) - top);
    frame->lower();

    for (int c = spans[size_t(relay)].first; c <= spans[size_t(relay)].second; ++c) {
      const SColumn &column = col[size_t(c)];
      const bool condition = c == kRelay1If || c == kRelay2If;
      QLabel *sub = centred(condition ? IDS_IF_HEAD : IDS_ACTION_HEAD, du.X(column.x),
                            du.X(column.x + column.width), du.Y(layout.subHeadY));
      sub->setFixedHeight(du.Y(8));
    }
  }
  // Over its check box, but clear of the relay 4 head and inside the form
  // where a wide font would push it out.
  const SColumn &check = col[kRegistration];
  const int checkCentre = du.X(check.x) + du.X(check.width) / 2;
  QLabel *registration = centred(IDS_REGISTRATION, checkCentre, checkCentre, du.Y(layout.headY));
  QRect place = registration->geometry();
  // Two characters apart, so the two heads never read as one.
  place.moveLeft(std::max(place.left(), relay4Right + du.X(8)));
  if (place.right() >= form->width())
    place.moveRight(form->width() - 1);
  registration->setGeometry(place);
}

void CFieldPage::BuildBands() {
  const SBands *bands = Definition().eventLayout->bands;
  if (!bands)
    return;
  const CDialogUnits &du = Units();
  for (int y : bands->lineY) {
    auto *line = new QFrame(Form());
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(du.X(bands->lineX), du.Y(y) - 1, du.X(bands->lineLength), 2);
  }
  for (int band = 0; band < 4; ++band) {
    const int top = bands->lineY[size_t(band)];
    const int bottom = bands->lineY[size_t(band) + 1];
    auto *icon = new CBandIcon(band + 1, Form());
    icon->setObjectName(QStringLiteral("icon%1").arg(bands->iconIds[size_t(band)]));
    const int y = top + (bottom - top - bands->iconHeight) / 2;
    icon->setGeometry(du.Rect(bands->iconX, y, bands->iconWidth, bands->iconHeight));
  }
}

void CFieldPage::BuildRowNames() {
  const SPageDef &def = Definition();
  const SEventLayout &layout = *def.eventLayout;
  const CDialogUnits &du = Units();
  for (size_t r = FirstEventRow(def); r < def.rows.size(); ++r) {
    const SPageRow &row = def.rows[r];
    const int y = layout.rowY[r - FirstEventRow(def)];
    // The name ends where the row's first control begins.
    int end = layout.columns[0].x;
    for (const SPageField &field : row.fields)
      end = std::min(end, field.place.x);
    AddText(
        row.nameId,
        {.x = layout.nameX, .y = y, .width = end - layout.nameX - 2, .height = layout.cellHeight});
    if (row.testId) {
      auto *test = new QPushButton(Str(kTestId), Form());
      test->setObjectName(QString::number(row.testId));
      test->setAccessibleName(Str(row.nameId) + u' ' + test->text());
      const SColumn &column = layout.testColumn;
      test->setGeometry(du.Rect(column.x, y, column.width, layout.cellHeight));
      const int n = int(r - FirstEventRow(def)) + 1;
      connect(test, &QPushButton::clicked, this, [this, n] { OnTest(n); });
      // Tab reaches the button right after its row.
      QWidget::setTabOrder(FieldWidget(row.fields.back().id), test);
    }
  }
}
