/*
 * Shows the progress of a transfer that runs in the same thread as the window. Create disables the
 * owner and shows the window; the transfer then calls SetPos, StepIt and CheckCancel, which also
 * let pending events run, so painting and clicks get through. Cancel, the close button and Escape
 * only set a flag that CheckCancel hands over. Close enables the owner again and ends the window.
 */
#include "linkui/CProgressDlg.h"

#include "forms/DialogUnits.h"
#include "link/CLinkUi.h"
#include "link/LinkStringIds.h"
#include "linkui/TransferIcons.h"
#include "resources/Strings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {
// The object name is the control's id as text, and the rectangle is in dialog units.
template <typename T> T *Item(QWidget *parent, int id, const CDialogUnits &du, QRect rect) {
  T *item = new T(parent);
  item->setObjectName(QString::number(id));
  item->setGeometry(du.Rect(rect.x(), rect.y(), rect.width(), rect.height()));
  return item;
}

// What a title bar takes beside its caption: the icon and the buttons.
constexpr int kCaptionRoomUnits = 70;

} // namespace

CProgressDlg::CProgressDlg(int captionId) : m_captionId(captionId) {
  setObjectName(QStringLiteral("CProgressDlg"));
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const CDialogUnits du(font());
  // Wide enough that the title bar shows every caption of a command's phases
  // whole (a write backs up, writes and verifies in one window), with room for
  // its icon and buttons, in every language; the bar and the button grow with it.
  QFont titleFont = font();
  titleFont.setBold(true);
  int captionWidth = QFontMetrics(titleFont).horizontalAdvance(Str(captionId));
  for (int phase : {IDS_CAPTION_TRANSMIT, IDS_CAPTION_WRITING, IDS_CAPTION_READING,
                    IDS_CAPTION_BACKUP, IDS_CAPTION_VERIFYING})
    captionWidth = std::max(captionWidth, QFontMetrics(titleFont).horizontalAdvance(Str(phase)));
  // The extra width in pixels: if caption and room need 330 and 154 units make 300, it is 30; a
  // shorter caption gives 0, so the window never shrinks.
  const int extra = std::max(0, captionWidth + du.X(kCaptionRoomUnits) - du.X(154));
  setFixedSize(du.X(154) + extra, du.Y(60));

  m_icon = Item<QLabel>(this, IDC_ICON, du, {7, 7, 21, 20});
  m_icon->setAlignment(Qt::AlignCenter);
  m_icon->setPixmap(ReadIcon());

  QLabel *label = Item<QLabel>(this, IDC_RETRIES_LABEL, du, {36, 9, 32, 9});
  label->setText(Str(IDS_RETRIES));
  m_status = Item<QLabel>(this, IDC_STATUS, du, {70, 9, 30, 9});
  m_status->setText(QStringLiteral("0"));
  m_percent = Item<QLabel>(this, IDC_PERCENT, du, {104, 9, 43, 9});
  // The percent label keeps its width and moves by the extra, staying at the right edge, while the
  // bar and button box are widened.
  m_percent->move(m_percent->x() + extra, m_percent->y());
  m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_percent->setText(QStringLiteral(" 0 %"));

  m_bar = Item<QProgressBar>(this, IDC_PROGRESS, du, {36, 22, 111, 10});
  m_bar->setTextVisible(false);
  m_bar->resize(m_bar->width() + extra, m_bar->height());

  // The toolkit's own Cancel button, so its text follows the toolkit's language.
  auto *buttons = Item<QDialogButtonBox>(this, 0, du, {36, 39, 111, 14});
  // Removes the name "0" that Item gave; the Cancel button inside carries the id instead.
  buttons->setObjectName(QString());
  buttons->resize(buttons->width() + extra, buttons->height());
  buttons->setCenterButtons(true);
  m_cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  m_cancelButton->setObjectName(QString::number(IDC_CANCEL));
  m_cancelButton->setDefault(true);
  connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
}

CProgressDlg::~CProgressDlg() {
  // The owner must never stay disabled, however the window goes.
  if (m_disabledOwner && m_owner)
    m_owner->setEnabled(true);
}

bool CProgressDlg::Create(QWidget *owner) {
  QWidget *top = owner ? owner->window() : nullptr;
  m_owner = top;
  // An owner that was already disabled is left alone and not remembered, so closing this window
  // won't enable what something else had disabled.
  if (top && top->isEnabled()) {
    top->setEnabled(false);
    m_disabledOwner = true;
  }
  if (top) {
    // Passing the flags keeps this a window of its own; setParent without them would embed it in
    // the owner. It also hides the widget, so show comes afterwards.
    setParent(top, windowFlags());
    move(top->geometry().center() - rect().center());
  }
  show();
  if (!isVisible()) {
    if (m_disabledOwner && m_owner)
      m_owner->setEnabled(true);
    m_disabledOwner = false;
    return false;
  }
  return true;
}

void CProgressDlg::Close() {
  if (m_disabledOwner && m_owner)
    m_owner->setEnabled(true);
  // Cleared so that the destructor, which runs later, doesn't enable the owner a second time.
  m_disabledOwner = false;
  m_closing = true;
  hide();
  // Deletion waits for the event loop, so a handler of this window still on the stack can finish;
  // callers must not use the pointer after Close.
  deleteLater();
}

// Range, position and caption are applied again from the members, so the window appears with the
// latest values.
void CProgressDlg::showEvent(QShowEvent *event) {
  m_bar->setRange(m_low, m_high);
  m_bar->setValue(m_pos);
  setWindowTitle(Str(m_captionId));
  QDialog::showEvent(event);
}

void CProgressDlg::closeEvent(QCloseEvent *event) {
  // The window's close button asks to stop, as Cancel does; the transfer
  // closes the window itself.
  if (m_closing) {
    QDialog::closeEvent(event);
    return;
  }
  m_cancel = true;
  event->ignore();
}

// Escape ends up here. The base class is not called, since it would hide the window while the
// transfer is still running.
void CProgressDlg::reject() {
  if (!m_closing)
    m_cancel = true;
}

void CProgressDlg::SetRange(int low, int high) {
  m_low = low;
  m_high = high;
  m_bar->setRange(low, high);
}

void CProgressDlg::SetStep(int step) { m_step = step; }

void CProgressDlg::SetPos(int pos) {
  DispatchPending();
  m_pos = pos;
  m_bar->setValue(pos);
  UpdatePercent();
}

// m_pos itself is not limited, only the bar's value, because QProgressBar ignores values outside
// its range. With range 0 to 10 and step 4, the third step makes m_pos 12 and the bar shows 10.
void CProgressDlg::StepIt() {
  DispatchPending();
  m_pos += m_step;
  m_bar->setValue(qBound(m_low, m_pos, m_high));
  UpdatePercent();
}

void CProgressDlg::SetStatus(const QString &text) { m_status->setText(text); }

// Events run first so that a click made during the last address counts. Reading clears the
// request: if the user then declines to stop, the next call gives false until Cancel is pressed
// again.
bool CProgressDlg::CheckCancel() {
  DispatchPending();
  const bool cancel = m_cancel;
  m_cancel = false;
  return cancel;
}

void CProgressDlg::SetWriteIcon(bool write) { m_icon->setPixmap(write ? WriteIcon() : ReadIcon()); }

void CProgressDlg::SetCaption(int captionId) {
  m_captionId = captionId;
  setWindowTitle(Str(captionId));
}

void CProgressDlg::UpdatePercent() {
  const QString text = ProgressPercentText(m_pos, m_low, m_high);
  if (m_percent->text() != text)
    m_percent->setText(text);
}

// Any queued handler may run in here, so members can change during the call; StepIt and SetPos
// touch m_pos only afterwards.
void CProgressDlg::DispatchPending() { QCoreApplication::processEvents(); }
