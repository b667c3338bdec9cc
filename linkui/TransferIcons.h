#pragma once

#include <QPixmap>

// The 32 x 32 icons of the progress window: a terminal handing its
// configuration to the PC (read), or taking it from the PC (write).
QPixmap ReadIcon();
QPixmap WriteIcon();
