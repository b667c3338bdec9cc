#pragma once

// String ids of the application's own texts.
enum EAppStringId : int {
  IDS_QT_LANGUAGE_CODE = 41600, // code of Qt's translations for the language ("de")
};
