/*
 * Builds a page of event rows from a definition and keeps it in step with the configuration image.
 * On load, the document's words are unpacked into m_rows and pushed into the cells. An edit goes
 * the other way: the whole page is pulled into m_rows, then the edited row's word is packed, or
 * each row's word in turn where the definition asks for that. Change signals raised while
 * UpdateData runs are ignored, and a refused store puts the edited row back from its word.
 */
#include "pages/CEventPage.h"

#include "document/CCnfDoc.h"
#include "pages/CBandIcon.h"
#include "resources/Strings.h"
#include "rules/cells/CLabelEdit.h"
#include "rules/cells/DialogUnits.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kRelayHeadIds[4] = {40460, 40461, 40462, 40463};
constexpr int kRegistrationId = 40464;
constexpr int kActionId = 40465;
constexpr int kIfId = 40466;
constexpr int kTestId = 40608;

// Which cell of SEventRowTexts a column feeds, in column order.
constexpr EEventColumn kCellColumns[6] = {kRelay1Action, kRelay1If,     kRelay2Action,
                                          kRelay2If,     kRelay3Action, kRelay4Action};

// Returns a reference, so one mapping serves both reading the cells and filling them. `cell` is a
// position from 0 to 5 in kCellColumns, not a column number; the default case is relay 4's action.
QString &RowText(SEventRowTexts &row, int cell) {
  switch (kCellColumns[cell]) {
  case kRelay1If: return row.condition1;
  case kRelay2If: return row.condition2;
  case kRelay1Action: return row.actions[0];
  case kRelay2Action: return row.actions[1];
  case kRelay3Action: return row.actions[2];
  default: return row.actions[3];
  }
}

} // namespace

CEventPage::CEventPage(const SEventPage &def, QWidget *parent)
    : CCommonView(def.templateId, def.titleId, parent, def.layout.width, def.layout.height),
      m_def(def), m_rows(def.rows.size()), m_cells(def.rows.size()) {
  // m_cells already has its full size here, which BuildRow needs because it fills the entry at its
  // index. The cells stay empty until OnUpdate loads them.
  AddTitleCaption(def.titleLabelId);
  BuildBands();
  BuildHeads();
  for (int i = 0; i < int(def.rows.size()); ++i)
    BuildRow(i);
}

void CEventPage::BuildHeads() {
  const SEventPageLayout &layout = m_def.layout;
  const CDialogUnits &du = Units();
  const auto &col = layout.columns;
  QWidget *form = Form();
  const QFontMetrics metrics(form->font());
  const int headHeight = du.Y(10);

  // A head as wide as its text, centred over [left, right) pixels.
  const auto centred = [&](int textId, int left, int right, int y) {
    auto *label = new QLabel(Str(textId), form);
    label->setAlignment(Qt::AlignCenter);
    // Four spare pixels keep the text off the label's edges. A 30 pixel text over 100 to 160 gets
    // a width of 34 and starts at 130 - 17 = 113.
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
    // QRect::right() is the last pixel inside, so one more gives the first free pixel. Each pass
    // overwrites the value, and relay 4's is the one left after the loop.
    relay4Right = head->geometry().right() + 1;

    auto *frame = new QFrame(form);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    const int top = du.Y(layout.subHeadY - 3);
    frame->setGeometry(left, top, right - left, du.Y(layout.subHeadY + 10) - top);
    frame->lower();

    // Runs twice for relays 1 and 2 and once for 3 and 4, whose span starts and ends on the same
    // column. This relies on each If column directly following its Action column in EEventColumn.
    for (int c = spans[size_t(relay)].first; c <= spans[size_t(relay)].second; ++c) {
      const SColumn &column = col[size_t(c)];
      const bool condition = c == kRelay1If || c == kRelay2If;
      QLabel *sub = centred(condition ? kIfId : kActionId, du.X(column.x),
                            du.X(column.x + column.width), du.Y(layout.subHeadY));
      sub->setFixedHeight(du.Y(8));
    }
  }
  // Over its check box, but clear of the relay 4 head and inside the form
  // where a wide font would push it out.
  const SColumn &check = col[kRegistration];
  const int checkCentre = du.X(check.x) + du.X(check.width) / 2;
  // With left and right equal, the head is centred on one point and may be wider than the check
  // box column.
  QLabel *registration = centred(kRegistrationId, checkCentre, checkCentre, du.Y(layout.headY));
  QRect place = registration->geometry();
  place.moveLeft(std::max(place.left(), relay4Right + du.X(1)));
  // The form's edge is checked last, so it wins when there is too little room for both limits.
  if (place.right() >= form->width())
    place.moveRight(form->width() - 1);
  registration->setGeometry(place);
}

// Draws the separator lines and a numbered icon between each pair of neighbouring lines, so four
// icons need five line positions. A page whose layout has no bands gets neither.
void CEventPage::BuildBands() {
  const SBands *bands = m_def.layout.bands;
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
    // Centres the icon in its band, in dialog units: between lines at 20 and 60, an icon 20 high
    // starts at 20 + (40 - 20) / 2 = 30.
    const int y = top + (bottom - top - bands->iconHeight) / 2;
    icon->setGeometry(du.Rect(bands->iconX, y, bands->iconWidth, bands->iconHeight));
  }
}

void CEventPage::BuildRow(int index) {
  const SEventRow &row = m_def.rows[size_t(index)];
  const SEventPageLayout &layout = m_def.layout;
  const CDialogUnits &du = Units();
  const int y = layout.rowY[size_t(index)];
  const int height = layout.cellHeight;
  QWidget *form = Form();
  const QString name = Str(row.nameId);

  auto *label = new QLabel(name, form);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setGeometry(du.Rect(layout.nameX, y, layout.columns[0].x - layout.nameX - 2, height));

  SRowCells &cells = m_cells[size_t(index)];
  for (int c = 0; c < 6; ++c) {
    const EEventColumn column = kCellColumns[c];
    CLabelEdit *cell = nullptr;
    if (column == kRelay1If)
      cell = new CYellowEdit(1, form);
    else if (column == kRelay2If)
      cell = new CYellowEdit(2, form);
    else
      cell = new CExEdit(form);
    // Ids and geometry are looked up by column, while m_cells is filled by position in
    // kCellColumns; mixing the two would tie a cell to the wrong text.
    cell->setObjectName(QString::number(row.ids[size_t(column)]));
    cell->setAccessibleName(name);
    const SColumn &geometry = layout.columns[size_t(column)];
    cell->setGeometry(du.Rect(geometry.x, y, geometry.width, height));
    // textChanged also fires when the program calls setText, so code that fills cells must run
    // inside UpdateData or block the signals.
    connect(cell, &QLineEdit::textChanged, this, [this, index] { OnRowEdited(index); });
    cells.cells[size_t(c)] = cell;
  }
  auto *box = new QCheckBox(form);
  box->setObjectName(QString::number(row.ids[kRegistration]));
  box->setAccessibleName(name + u' ' + Str(kRegistrationId));
  const SColumn &check = layout.columns[kRegistration];
  box->setGeometry(du.Rect(check.x, y, check.width, height));
  // clicked, unlike toggled, is not raised by setChecked, so filling the box from code starts no
  // store.
  connect(box, &QCheckBox::clicked, this, [this, index] { OnRowEdited(index); });
  cells.registration = box;

  if (row.testId) {
    auto *test = new QPushButton(Str(kTestId), form);
    test->setObjectName(QString::number(row.testId));
    test->setAccessibleName(name + u' ' + test->text());
    const SColumn &column = layout.testColumn;
    test->setGeometry(du.Rect(column.x, y, column.width, height));
    // Test numbers count from 1, row indexes from 0.
    const int n = index + 1;
    connect(test, &QPushButton::clicked, this, [this, n] { OnTest(n); });
  }
}

void CEventPage::OnRowEdited(int index) {
  if (IsExchanging())
    return;
  bool stored = true;
  if (!m_def.storesAllRows) {
    stored = StoreRow(m_def.rows[size_t(index)].word);
  } else {
    // The assignment inside the condition is intended: it keeps the result for the check below and
    // ends the loop at the first refusal.
    for (const SEventRow &row : m_def.rows)
      if (!(stored = StoreRow(row.word)))
        break;
  }
  if (!stored)
    RestoreRow(index);
}

// BeginStore first pulls every control into m_rows, so one refused entry anywhere on the page
// stops this row's store too. Only the word asked for is then written. False means that nothing
// was written to it.
bool CEventPage::StoreRow(qint16 wordIndex) {
  CCnfDoc *doc = BeginStore();
  if (!doc)
    return false;
  for (size_t i = 0; i < m_def.rows.size(); ++i) {
    if (m_def.rows[i].word == wordIndex) {
      doc->SetValue(wordIndex, PackEventRow(m_rows[i]));
      break;
    }
  }
  return true;
}

void CEventPage::RestoreRow(int index) {
  // A refused store wrote nothing; the row goes back to what its word holds,
  // so that the page never shows a setting that a save would not keep. Only
  // this row: the refused entry elsewhere stays for the user to correct.
  const CCnfDoc *doc = AppDoc();
  if (!doc)
    return;
  SEventRowTexts &row = m_rows[size_t(index)];
  row = UnpackEventRow(*doc, m_def.rows[size_t(index)].word);
  SRowCells &cells = m_cells[size_t(index)];
  for (int c = 0; c < 6; ++c) {
    // This runs outside UpdateData, so IsExchanging is false and an unblocked setText would start
    // another store from a half-restored row.
    const QSignalBlocker blocker(cells.cells[size_t(c)]);
    cells.cells[size_t(c)]->setText(RowText(row, c));
  }
  cells.registration->setChecked(row.registered);
}

void CEventPage::OnUpdate() {
  if (const CCnfDoc *doc = AppDoc()) {
    for (size_t i = 0; i < m_def.rows.size(); ++i)
      m_rows[i] = UnpackEventRow(*doc, m_def.rows[i].word);
    // Must come before the push below, so that a derived page's own fields are loaded when they go
    // into its controls.
    LoadFields(*doc);
  }
  UpdateData(false);
  CCommonView::OnUpdate();
}

// Does nothing here; a page with fields besides its event rows can override it to load them.
void CEventPage::LoadFields(const CCnfDoc &) {}

void CEventPage::ResetToDefaults() {
  CCnfDoc *doc = BeginReset();
  if (!doc)
    return;
  // The defaults go into the image first, and OnUpdate then reloads the page from it, so the cells
  // show what the words now hold.
  for (const SWordDefault &word : PageDefaults(m_def.item))
    doc->SetValue(word.word, word.value);
  OnUpdate();
}

// Moves the rows one way or the other and never refuses an entry; a refusal can only come from an
// override. Call it through UpdateData, whose guard keeps the pushed texts from being taken for
// edits.
bool CEventPage::DoDataExchange(bool pull) {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    SEventRowTexts &row = m_rows[i];
    SRowCells &cells = m_cells[i];
    for (int c = 0; c < 6; ++c) {
      if (pull)
        RowText(row, c) = cells.cells[size_t(c)]->text();
      else
        cells.cells[size_t(c)]->setText(RowText(row, c));
    }
    if (pull)
      row.registered = cells.registration->isChecked();
    else
      cells.registration->setChecked(row.registered);
  }
  return true;
}

// Empty for pages whose Test buttons, if they have them, need no action; CDirectCommandPage shows
// the pattern of an override.
void CEventPage::OnTest(int) {}
