#pragma once

// String ids of the application's own texts.
enum EAppStringId : int {
  IDS_LOCK_BLOCKED = 41100, // the lock cannot be taken over: %1 its path, %2 the system's reason
  IDS_QT_LANGUAGE_CODE = 41600, // code of Qt's translations for the language ("de")
};
