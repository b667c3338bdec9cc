#include "pages/CDoorOpenAlarm.h"

#include "document/CCnfDoc.h"
#include "pages/PageMessages.h"
#include "resources/Strings.h"
#include "rules/Vocabulary.h"
#include "rules/cells/DialogUnits.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kTimesFrameId = 40524;
constexpr int kActionFrameId = 40525;
constexpr int kUnitId = 40526;
constexpr int kHintId = 40527;
constexpr int kNotIntegerId = 40680;
constexpr int kOutOfRangeId = 40681;

} // namespace

CDoorOpenAlarm::CDoorOpenAlarm(QWidget *parent) : CEventPage(*EventPage(kItemDoorOpen), parent) {
  const CDialogUnits &du = Units();
  QWidget *form = Form();

  auto *times = new QGroupBox(Str(kTimesFrameId), form);
  times->setGeometry(du.Rect(3, 3, 177, 75));
  auto *rows = new QGroupBox(Str(kActionFrameId), form);
  rows->setGeometry(du.Rect(3, 81, 363, 99));

  for (size_t i = 0; i < DoorTimes().size(); ++i) {
    const SDoorTime &line = DoorTimes()[i];
    auto *name = new QLabel(Str(line.nameId), form);
    name->setGeometry(du.Rect(9, line.y, 26, 12));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *edit = new QLineEdit(form);
    edit->setObjectName(QString::number(line.id));
    edit->setAccessibleName(name->text());
    edit->setGeometry(du.Rect(37, line.y, 40, 12));
    name->setBuddy(edit);
    connect(edit, &QLineEdit::textChanged, this, [this] {
      if (!IsExchanging())
        StoreTimes();
    });
    m_timeEdits[i] = edit;
    auto *unit = new QLabel(Str(kUnitId), form);
    unit->setGeometry(du.Rect(83, line.y, 18, 12));
    auto *hint = new QLabel(Str(kHintId), form);
    hint->setGeometry(du.Rect(103, line.y, 74, 12));
  }
  // Tab goes through the times first, then the rows.
  QWidget *previous = m_timeEdits.back();
  for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    if ((child->focusPolicy() & Qt::TabFocus) &&
        std::find(m_timeEdits.begin(), m_timeEdits.end(), child) == m_timeEdits.end()) {
      QWidget::setTabOrder(previous, child);
      previous = child;
    }
  }
  rows->lower();
  times->lower();
}

void CDoorOpenAlarm::LoadFields(const CCnfDoc &doc) {
  for (int door = 0; door < 4; ++door)
    m_times[size_t(door)] = FieldText(doc, kDoorTimesWord, quint16(20 + door)).toInt();
}

bool CDoorOpenAlarm::DoDataExchange(bool pull) {
  for (size_t i = 0; i < m_timeEdits.size(); ++i) {
    QLineEdit *edit = m_timeEdits[i];
    if (!pull) {
      edit->setText(QString::number(m_times[i]));
      continue;
    }
    int value = 0;
    const EIntEntry entry = ReadIntEntry(edit->text(), 0, kDoorTimeMax, &value);
    if (entry != EIntEntry::Ok) {
      ShowPageWarning(this, entry == EIntEntry::NotInteger
                                ? Str(kNotIntegerId)
                                : Str(kOutOfRangeId).arg(0).arg(kDoorTimeMax));
      // The entry stays for the user to correct, ready to be typed over.
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
      return false;
    }
    m_times[i] = value;
  }
  return CEventPage::DoDataExchange(pull);
}

void CDoorOpenAlarm::StoreTimes(qint16 wordIndex) {
  CCnfDoc *doc = BeginStore();
  if (!doc)
    return;
  doc->SetValue(wordIndex,
                quint16(m_times[0] + 16 * m_times[1] + 256 * m_times[2] + 4096 * m_times[3]));
}
