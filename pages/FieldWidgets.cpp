#include "pages/FieldWidgets.h"

#include "cells/CFieldEdit.h"
#include "cells/CLabelEdit.h"
#include "forms/DialogUnits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>

namespace {

constexpr int kSliderTicks = 20;

QWidget *NewWidget(const SPageField &field, QWidget *form) {
  switch (field.kind) {
  case EFieldKind::Label:
    switch (field.labels) {
    case ELabelSet::Relay1Condition: return new CYellowEdit(1, form);
    case ELabelSet::Relay2Condition: return new CYellowEdit(2, form);
    case ELabelSet::LedPattern: return new CLedEdit(form);
    case ELabelSet::RelayAction: return new CExEdit(form);
    }
    return nullptr;
  case EFieldKind::Editor: return new CFieldEdit(field.editor, form);
  case EFieldKind::Check: return new QCheckBox(form);
  case EFieldKind::Number: {
    auto *edit = new QLineEdit(form);
    if (field.entry == ENumberEntry::Clamp)
      edit->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
  }
  case EFieldKind::Slider: {
    auto *slider = new QSlider(Qt::Horizontal, form);
    slider->setRange(field.min, field.max);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(kSliderTicks);
    slider->setPageStep(kSliderTicks);
    return slider;
  }
  case EFieldKind::Derived: return new QLabel(form);
  }
  return nullptr;
}

} // namespace

QWidget *CreateFieldWidget(const SPageField &field, QWidget *form, const CDialogUnits &units) {
  QWidget *widget = NewWidget(field, form);
  widget->setObjectName(QString::number(field.id));
  const SPlace &place = field.place;
  widget->setGeometry(units.Rect(place.x, place.y, place.width, place.height));
  if (field.centred) {
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
      edit->setAlignment(Qt::AlignCenter);
    if (auto *label = qobject_cast<QLabel *>(widget))
      label->setAlignment(Qt::AlignCenter);
  }
  if (field.hidden)
    widget->hide();
  return widget;
}

QString FieldWidgetText(const QWidget *widget, const SPageField &field) {
  switch (field.kind) {
  case EFieldKind::Check:
    return QLatin1StringView(static_cast<const QCheckBox *>(widget)->isChecked() ? kTrueText
                                                                                 : kFalseText);
  case EFieldKind::Slider: return QString::number(static_cast<const QSlider *>(widget)->value());
  case EFieldKind::Derived: return static_cast<const QLabel *>(widget)->text();
  default: return static_cast<const QLineEdit *>(widget)->text();
  }
}

void SetFieldWidgetText(QWidget *widget, const SPageField &field, const QString &text) {
  switch (field.kind) {
  case EFieldKind::Check:
    static_cast<QCheckBox *>(widget)->setChecked(text == QLatin1StringView(kTrueText));
    break;
  case EFieldKind::Slider: static_cast<QSlider *>(widget)->setValue(text.toInt()); break;
  case EFieldKind::Derived: static_cast<QLabel *>(widget)->setText(text); break;
  default: static_cast<QLineEdit *>(widget)->setText(text); break;
  }
}

void OnEdited(QWidget *widget, const SPageField &field, QObject *context,
              const std::function<void()> &edited) {
  switch (field.kind) {
  case EFieldKind::Check:
    // Toggled, not clicked: a screen reader's toggle action clicks nothing.
    QObject::connect(static_cast<QCheckBox *>(widget), &QCheckBox::toggled, context, edited);
    break;
  case EFieldKind::Slider:
    QObject::connect(static_cast<QSlider *>(widget), &QSlider::valueChanged, context, edited);
    break;
  case EFieldKind::Derived: break;
  default:
    QObject::connect(static_cast<QLineEdit *>(widget), &QLineEdit::textChanged, context, edited);
    break;
  }
}
