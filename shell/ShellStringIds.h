#pragma once

// String ids of the main window's and the shell dialogs' newer texts.
enum EShellStringId : int {
  IDS_SAVE_CHANGES_NEW = 41601, // the save question of a configuration never saved
  IDS_NO_STATUS_YET = 41603,    // the status icon's tooltip before any status
};
