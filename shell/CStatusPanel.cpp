#include "shell/CStatusPanel.h"

#include "forms/DialogUnits.h"
#include "resources/Strings.h"
#include "shell/CElidedLabel.h"
#include "shell/CTitleLabel.h"
#include "shell/ShellImages.h"
#include "shell/ShellStringIds.h"

#include <QLabel>
#include <QPainter>

namespace {

// Caption id, caption string, value id, and their places in dialog units.
struct SPanelField {
  int captionId;
  int captionText;
  int captionX, captionY;
  int valueId;
  int valueX, valueY, valueWidth;
};

constexpr SPanelField kFields[] = {
    {1026, 40051, 41, 3, 1003, 41, 12, 63},    {1028, 40052, 109, 3, 1004, 111, 12, 61},
    {1029, 40053, 177, 3, 1005, 177, 12, 63},  {1054, 40054, 245, 3, 1049, 245, 12, 63},
    {1030, 40055, 41, 21, 1006, 41, 30, 63},   {1055, 40056, 109, 21, 1050, 109, 30, 63},
    {1056, 40057, 177, 21, 1051, 177, 30, 63}, {1057, 40058, 245, 21, 1052, 245, 30, 63},
};

constexpr int kIconId = 1043;

} // namespace

CStatusPanel::CStatusPanel(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("171"));
  setWindowTitle(Str(207));
  m_lastCheckResult = Str(202);

  const CDialogUnits units(font());
  m_formSize = QSize(units.X(344), units.Y(41));
  // A bar of the form's height: dragging the edge above it changes nothing.
  setMinimumSize(m_formSize);
  setMaximumHeight(m_formSize.height());

  AddField(units, 1002, new CTitleLabel(this), {3, 3, 36, 18});
  AddField(units, 1014, new CTitleLabel(this), {3, 21, 36, 17});
  for (const SPanelField &f : kFields) {
    QLabel *caption =
        AddField(units, f.captionId, new CTitleLabel2(this), {f.captionX, f.captionY, 66, 8});
    caption->setText(Str(f.captionText));
    // A longer value than the field holds (a firmware text, a date) shows cut,
    // whole in its tooltip.
    QLabel *value =
        AddField(units, f.valueId, new CElidedLabel(this), {f.valueX, f.valueY, f.valueWidth, 8});
    // A screen reader reads the value with the caption it stands under.
    value->setAccessibleDescription(caption->text());
  }
  QLabel *icon = AddField(units, kIconId, new QLabel(this), {315, 11, 20, 20});
  icon->setAlignment(Qt::AlignCenter);
  AddField(units, 1027, new QLabel(this), {315, 3, 13, 8});
  SetIcon(EIcon::Neutral);
  UpdateTips();
}

QLabel *CStatusPanel::AddField(const CDialogUnits &units, int id, QLabel *label, QRect place) {
  label->setObjectName(QString::number(id));
  label->setGeometry(units.Rect(place.x(), place.y(), place.width(), place.height()));
  label->setAlignment(Qt::AlignCenter);
  // Values come from the terminal: never let them be read as markup.
  label->setTextFormat(Qt::PlainText);
  m_fields.insert(id, label);
  return label;
}

void CStatusPanel::UpdateTips() {
  for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
    UpdateTip(it.key());
}

void CStatusPanel::UpdateTip(int id) {
  QLabel *label = m_fields.value(id);
  // Captions have no string of their own, so they get neither tip nor prompt.
  if (auto *elided = qobject_cast<CElidedLabel *>(label))
    elided->SetBaseToolTip(ToolTipText(id));
  else
    label->setToolTip(ToolTipText(id));
  label->setStatusTip(StrPart(id, 0));
  // The icon says nothing but through its tip: a screen reader reads that.
  if (id == kIconId)
    label->setAccessibleName(ToolTipText(id));
}

QString CStatusPanel::ToolTipText(int id) const {
  // "Last check:  > Unknown" says nothing before the first status.
  if (id == kIconId && m_lastCheckTime.isEmpty())
    return Str(IDS_NO_STATUS_YET).left(kTooltipLimit);
  QString tip = StrPart(id, 1);
  if (id == kIconId) {
    // The format comes from a translation: its "%s" are filled in by hand, so a
    // wrong specifier shows as text instead of reading what was never passed.
    for (const QString &value : {m_lastCheckTime, m_lastCheckResult}) {
      const qsizetype at = tip.indexOf(QLatin1StringView("%s"));
      if (at < 0)
        break;
      tip.replace(at, 2, value);
    }
  }
  // A shortened port name comes whole after the tip, however long it is.
  if (id == 1002 && !m_portWhole.isEmpty())
    return tip.left(kTooltipLimit) + u'\n' + m_portWhole;
  return tip.left(kTooltipLimit);
}

void CStatusPanel::SetPortText(const QString &text, const QString &whole) {
  m_portWhole = whole == text ? QString() : whole;
  m_fields[1002]->setText(text);
  UpdateTip(1002);
}

void CStatusPanel::SetBaudText(const QString &text) {
  m_fields[1014]->setText(text);
  UpdateTip(1014);
}

void CStatusPanel::ClearFields() {
  for (int id : {1002, 1014, 1003, 1004, 1005, 1049, 1006, 1050, 1051, 1052})
    m_fields[id]->clear();
  m_portWhole.clear();
  UpdateTips();
}

QString CStatusPanel::FieldText(int id) const {
  const QLabel *label = m_fields.value(id);
  return label ? label->text() : QString();
}

void CStatusPanel::ShowStatus(const SStatusReport &report) {
  m_lastCheckTime = report.checkTime;
  if (report.linkOpened) {
    const SStatusTexts &t = report.texts;
    const std::pair<int, QString> values[] = {
        {1003, t.firmware}, {1004, t.dateTime}, {1005, t.dayOfWeek},   {1049, t.dipSwitch},
        {1006, t.buffered}, {1050, t.resets},   {1051, t.fatalResets}, {1052, t.language},
    };
    for (const auto &[id, text] : values)
      m_fields[id]->setText(text);
    SetIcon(report.ok ? EIcon::Ok : EIcon::Error);
    m_lastCheckResult = Str(report.ok ? 200 : 201);
  }
  UpdateTips();
}

void CStatusPanel::SetIcon(EIcon icon) {
  m_icon = icon;
  QLabel *label = m_fields[kIconId];
  const int size = qMin(label->width(), label->height());
  const EStatusImage image = icon == EIcon::Ok      ? EStatusImage::Ok
                             : icon == EIcon::Error ? EStatusImage::Error
                                                    : EStatusImage::Neutral;
  const qreal ratio = devicePixelRatioF();
  QPixmap pixmap = StatusImage(image, qRound(size * ratio));
  pixmap.setDevicePixelRatio(ratio);
  label->setPixmap(pixmap);
}

QSize CStatusPanel::sizeHint() const { return m_formSize; }

void CStatusPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  // An etched frame: a sunken line inside a raised one.
  auto frame = [&p](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  };
  frame(rect().adjusted(1, 1, -1, -1), shadow, light);
  frame(rect().adjusted(2, 2, -2, -2), light, shadow);
}
