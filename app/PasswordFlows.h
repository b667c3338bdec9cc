#pragma once

#include <QString>

class QWidget;

// The login of start-up: asks until the password's hash equals `storedHash`
// or the user cancels. True when logged in; a cancel tells the user what a
// logged-out run cannot do and gives false.
bool RunLogIn(QWidget *parent, quint32 storedHash);

// "Password...": asks for a new password and replaces the data file at
// `dataFile`. True when the new file was written. A failed write leaves the old
// file as it was and says so; cancel changes nothing. `ownerOnly` for a
// user's own file, which no other user may read.
bool RunSetPassword(QWidget *parent, const QString &dataFile, bool ownerOnly);
