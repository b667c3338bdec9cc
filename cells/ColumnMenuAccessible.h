#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The column menu as a screen reader sees it: a pop-up menu whose children are
// its items (values as menu items that can be pressed, headings as disabled
// items, lines as separators), the highlighted one focused. Installed as an
// accessibility factory the first time a column menu is made.
QAccessibleInterface *ColumnMenuAccessible(const QString &className, QObject *object);
