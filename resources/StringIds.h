#pragma once

// Named string ids for texts the code refers to by purpose. Page titles, labels
// and tooltips are mostly used by their plain numbers from the tables that hold
// them; docs/strings.md lists the ids of texts without a fixed number.
enum EStringId : int {
  IDS_ANY = 194,
  IDS_WEEKDAYS = 170,
  IDS_MONTHS = 198,
  IDS_READY = 57345,

  IDS_PRINT_MODULE_MISSING = 40710,    // Print...: %1 the module's path
  IDS_PRINT_MODULE_NOT_LOADED = 40711, // Print...: %1 the module's path, %2 the reason
  IDS_PRINT_MODULE_VERSION = 40712,    // Print...: %1 the path, %2 its version, %3 the one needed
  IDS_PRINT_MODULE_NO_ENTRY = 40713,   // reason after 40711: %1 the missing entry point

  IDS_INVALID_CONFIG = 40800,     // "Invalid configuration data!"
  IDS_FILE_OPEN_FAILED = 40900,   // cannot open a file: %1 path, %2 reason
  IDS_FILE_SAVE_FAILED = 40901,   // cannot save a file: %1 path, %2 reason
  IDS_WRITE_INCOMPLETE = 40902,   // reason: a write stopped short
  IDS_NOT_A_REGULAR_FILE = 40910, // reason: a FIFO, device or socket where a file belongs
  IDS_NO_SUCH_FOLDER = 40920,     // reason: %1 the missing folder
  IDS_IS_A_FOLDER = 40921,        // reason: %1 the path that is a folder
  IDS_DANGLING_LINK = 41101,      // reason: %1 a link, %2 the missing file it names
  IDS_FOLDER_READ_ONLY = 41102,   // reason: %1 the folder that may not be written
};
