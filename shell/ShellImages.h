#pragma once

#include "drawings/Drawings.h"

#include <QIcon>
#include <QPixmap>

// The shell's pictures, from the drawings the build made (drawings/): each
// decoded the first time it is shown, at the size asked for.

// 32 x 32 with a brighter hot (QIcon::Active) state; the disabled state is the
// toolbar's own.
QIcon ToolIcon(EToolImage image);

// A picture of the navigation tree, by its index; empty for another index.
QIcon TreeIcon(int index);

// The status panel's check icon, `size` pixels square.
QPixmap StatusImage(EStatusImage image, int size);

// The program's icon (About dialog, window).
QIcon ProgramIcon();
QPixmap ProgramPixmap(int size);
