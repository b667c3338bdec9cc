#pragma once

class QWidget;

// Gives a dialog at least the size of its form in dialog units of its font, so
// it keeps the proportions of its template while its layout places the items.
void SetFormSize(QWidget *dialog, int widthUnits, int heightUnits);
