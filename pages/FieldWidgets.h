#pragma once

#include "rules/PageFields.h"

#include <QString>
#include <functional>

class CDialogUnits;
class QObject;
class QWidget;

// The one place that turns a field's kind into its control: a label cell, a
// field editor, a check box, a number field, a slider or a derived text. The
// page moves texts in and out through the two functions below and hears of
// the user's edits through OnEdited; it never looks at the control's type.

QWidget *CreateFieldWidget(const SPageField &field, QWidget *form, const CDialogUnits &units);

QString FieldWidgetText(const QWidget *widget, const SPageField &field);
void SetFieldWidgetText(QWidget *widget, const SPageField &field, const QString &text);

// Calls `edited` on every change the user can make: a new text, a click on a
// check box, any movement of a slider.
void OnEdited(QWidget *widget, const SPageField &field, QObject *context,
              const std::function<void()> &edited);
