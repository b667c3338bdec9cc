#pragma once

#include "rules/PageFields.h"

#include <QString>
#include <functional>

class CDialogUnits;
class QObject;
class QWidget;

// The one place that turns a field's kind, or a further view of it, into its
// control: a label cell, a field editor, a check box, a number field, a
// slider or a percentage. The page moves texts in and out through the
// functions below and hears of the user's edits through OnEdited; it never
// looks at the control's type.

QWidget *CreateFieldWidget(const SPageField &field, QWidget *form, const CDialogUnits &units);
QWidget *CreateViewWidget(const SPageField &field, const SFieldView &view, QWidget *form,
                          const CDialogUnits &units);

QString FieldWidgetText(const QWidget *widget, const SPageField &field);
void SetFieldWidgetText(QWidget *widget, const SPageField &field, const QString &text);
// Puts a text of the program's in place of what the user typed, selected so
// that the next keystroke replaces it, without an edit notification.
void ReplaceFieldWidgetText(QWidget *widget, const SPageField &field, const QString &text);
// Selects a refused entry, ready to be typed over.
void SelectFieldWidgetText(QWidget *widget);

// The view's text: what it shows, or the text it sets its field to.
QString ViewWidgetText(const QWidget *widget, const SFieldView &view);
void SetViewWidgetText(QWidget *widget, const SFieldView &view, const QString &text);

// Calls `edited` on every change the user can make: a new text, a click on a
// check box, any movement of a slider.
void OnEdited(QWidget *widget, const SPageField &field, QObject *context,
              const std::function<void()> &edited);
void OnViewEdited(QWidget *widget, const SFieldView &view, QObject *context,
                  const std::function<void()> &edited);
