#pragma once

#include <QIcon>
#include <QPixmap>

// The shell's pictures, drawn at run time so they stay sharp and carry alpha.

// Toolbar images, in the toolbar's order: New, Open, Save, Status, Read, Write,
// Set time, Reset current page.
enum class EToolImage { New, Open, Save, Status, Read, Write, SetTime, Reset };
// 32 x 32 with a brighter hot (QIcon::Active) state; the disabled state is the
// toolbar's own.
QIcon ToolIcon(EToolImage image);

// The strip of the navigation tree: fourteen 13 x 13 images side by side.
inline constexpr int kTreeImageSize = 13;
inline constexpr int kTreeImageCount = 14;
QPixmap TreeImageStrip();
QIcon TreeIcon(int index);

// The status panel's check icon.
enum class EStatusImage { Neutral, Ok, Error };
QPixmap StatusImage(EStatusImage image, int size);

// The program's icon (About dialog, window).
QIcon ProgramIcon();
QPixmap ProgramPixmap(int size);
