#pragma once

#include <QString>
#include <QStringList>

// The offered text (of `choices`, a field's NamedFieldChoices) that `typed`
// stands for: itself; else the one offered text that differs only in letter
// case; else the offered number of the same value, written with or without
// leading zeros ("7", "07" and "007" for the hour "07"; "a" for the address
// "0A"). A null text when it stands for none, or for more than one.
QString OfferedText(const QStringList &choices, const QString &typed);
