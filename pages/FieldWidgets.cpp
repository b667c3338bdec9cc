/*
 * Makes the controls for a page's fields and their views, and reads, sets and watches them as text
 * whatever their class. The functions choose the widget class from the field's or view's kind and
 * mostly cast without a check, so a control must be used with the same description it was created
 * from. Setting a text or value can emit the change signals connected here; apart from
 * ReplaceFieldWidgetText, which blocks them itself, that is left to the caller.
 */
#include "pages/FieldWidgets.h"

#include "cells/CFieldEdit.h"
#include "cells/CLabelEdit.h"
#include "forms/DialogUnits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>

namespace {

constexpr int kSliderTicks = 20;

// A Check must yield a QCheckBox and other kinds a class derived from QLineEdit, because the text
// functions below cast on that basis. Null is returned only for an enum value without a case, and
// Placed would dereference it, so a new value needs its own case.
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
    // Digits only can be typed here, so no sign or blank, but an emptied field still passes. Other
    // number fields take any text and are judged when the page is pulled.
    if (field.entry == ENumberEntry::Clamp)
      edit->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
  }
  }
  return nullptr;
}

QWidget *NewView(const SPageField &field, const SFieldView &view, QWidget *form) {
  switch (view.kind) {
  case EFieldView::Own: return NewWidget(field, form);
  case EFieldView::Slider: {
    auto *slider = new QSlider(Qt::Horizontal, form);
    slider->setRange(field.min, field.max);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(kSliderTicks);
    // A page step equals one tick interval, so paging up from 40 lands on 60.
    slider->setPageStep(kSliderTicks);
    return slider;
  }
  case EFieldView::Percent: return new QLabel(form);
  }
  return nullptr;
}

// Names, places, aligns and hides a new control.
QWidget *Placed(QWidget *widget, int id, const SPlace &place, bool centred, bool hidden,
                const CDialogUnits &units) {
  widget->setObjectName(QString::number(id));
  widget->setGeometry(units.Rect(place.x, place.y, place.width, place.height));
  if (centred) {
    // QLineEdit and QLabel each have their own setAlignment with no common base for it; check
    // boxes and sliders match neither cast and stay as they are.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
      edit->setAlignment(Qt::AlignCenter);
    if (auto *label = qobject_cast<QLabel *>(widget))
      label->setAlignment(Qt::AlignCenter);
  }
  if (hidden)
    widget->hide();
  return widget;
}

} // namespace

QWidget *CreateFieldWidget(const SPageField &field, QWidget *form, const CDialogUnits &units) {
  return Placed(NewWidget(field, form), field.id, field.place, field.centred, field.hidden, units);
}

QWidget *CreateViewWidget(const SPageField &field, const SFieldView &view, QWidget *form,
                          const CDialogUnits &units) {
  // The view has its own id, place and centring but takes hidden from the field, so hiding a field
  // hides its views too.
  return Placed(NewView(field, view, form), view.id, view.place, view.centred, field.hidden, units);
}

QString FieldWidgetText(const QWidget *widget, const SPageField &field) {
  if (field.kind == EFieldKind::Check)
    return QLatin1StringView(static_cast<const QCheckBox *>(widget)->isChecked() ? kTrueText
                                                                                 : kFalseText);
  return static_cast<const QLineEdit *>(widget)->text();
}

void SetFieldWidgetText(QWidget *widget, const SPageField &field, const QString &text) {
  // Text other than kTrueText clears the box, and that includes the empty text of a field with no
  // entry in the page's cache.
  if (field.kind == EFieldKind::Check)
    static_cast<QCheckBox *>(widget)->setChecked(text == QLatin1StringView(kTrueText));
  else
    static_cast<QLineEdit *>(widget)->setText(text);
}

// Puts a corrected text in place of a typed one without signalling an edit, so the caller must
// refresh the views itself. The text is left selected, so the next key typed replaces it.
void ReplaceFieldWidgetText(QWidget *widget, const SPageField &field, const QString &text) {
  const QSignalBlocker blocker(widget);
  SetFieldWidgetText(widget, field, text);
  SelectFieldWidgetText(widget);
}

void SelectFieldWidgetText(QWidget *widget) {
  if (auto *edit = qobject_cast<QLineEdit *>(widget))
    edit->selectAll();
}

QString ViewWidgetText(const QWidget *widget, const SFieldView &view) {
  switch (view.kind) {
  case EFieldView::Slider: return QString::number(static_cast<const QSlider *>(widget)->value());
  case EFieldView::Own:
  case EFieldView::Percent: break;
  }
  return static_cast<const QLabel *>(widget)->text();
}

void SetViewWidgetText(QWidget *widget, const SFieldView &view, const QString &text) {
  // Text that is not a number converts to 0, and the slider then limits the value to its range.
  if (view.kind == EFieldView::Slider)
    static_cast<QSlider *>(widget)->setValue(text.toInt());
  else
    static_cast<QLabel *>(widget)->setText(text);
}

// Both signals also fire when code changes the control, not just the user, so handlers need a
// blocked signal or a guard of their own. The connection ends when context is destroyed.
void OnEdited(QWidget *widget, const SPageField &field, QObject *context,
              const std::function<void()> &edited) {
  // Toggled, not clicked: a screen reader's toggle action clicks nothing.
  if (field.kind == EFieldKind::Check)
    QObject::connect(static_cast<QCheckBox *>(widget), &QCheckBox::toggled, context, edited);
  else
    QObject::connect(static_cast<QLineEdit *>(widget), &QLineEdit::textChanged, context, edited);
}

void OnViewEdited(QWidget *widget, const SFieldView &view, QObject *context,
                  const std::function<void()> &edited) {
  // Only a slider reports edits here; for other kinds the callback is never connected.
  if (view.kind == EFieldView::Slider)
    QObject::connect(static_cast<QSlider *>(widget), &QSlider::valueChanged, context, edited);
}
