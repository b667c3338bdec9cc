#pragma once

#include <QString>

// What a Status command puts into the status panel, field by field.
struct SStatusTexts {
  QString firmware;    // 1003
  QString dateTime;    // 1004
  QString dayOfWeek;   // 1005
  QString buffered;    // 1006
  QString dipSwitch;   // 1049
  QString resets;      // 1050
  QString fatalResets; // 1051
  QString language;    // 1052
};

// The outcome of one Status command.
struct SStatusReport {
  QString checkTime;       // local time at the start of the command, "HH:mm:ss"
  bool linkOpened = false; // false: the fields, icon and result stay as they were
  bool ok = false;         // ReadStatus answered 0
  QString result;          // when linkOpened: the last check result, "OK" or "Error"
  SStatusTexts texts;      // valid when linkOpened; "X" everywhere when !ok
};
