/*
 * Sets a dialog's minimum pixel size from dialog units, measured in the font it has at the call.
 */
#include "shell/DialogSize.h"

#include "forms/DialogUnits.h"

#include <QWidget>

void SetFormSize(QWidget *dialog, int widthUnits, int heightUnits) {
  const CDialogUnits units(dialog->font());
  dialog->setMinimumSize(units.X(widthUnits), units.Y(heightUnits));
}
