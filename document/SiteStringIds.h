#pragma once

// Named string ids of the site file and the site commands (41500-41599).
enum ESiteStringId : int {
  IDS_SITE_HELP = 41500,            // help of the site command
  IDS_SITE_FILE_HELP = 41501,       // --file
  IDS_SITE_NOTES_HELP = 41502,      // --notes
  IDS_SITE_JOBS_HELP = 41503,       // --jobs
  IDS_SITE_OUTPUT_HELP = 41504,     // -o of backup
  IDS_SITE_FORMAT_HELP = 41505,     // --format of status
  IDS_SITE_UNKNOWN_ACTION = 41506,  // %1 the word given
  IDS_SITE_OPTION_NOT_HERE = 41507, // %1 the option, %2 the site command
  IDS_SITE_READ_FAILED = 41508,     // %1 path, %2 reason
  IDS_SITE_NOT_A_SITE = 41509,      // %1 path, %2 reason
  IDS_SITE_NEWER = 41510,           // %1 path, %2 version
  IDS_SITE_SAVE_FAILED = 41511,     // %1 path, %2 reason
  IDS_SITE_BAD_NAME = 41512,        // %1 the name
  IDS_SITE_NAME_TAKEN = 41513,      // %1 the name
  IDS_SITE_NO_SUCH_NAME = 41514,    // %1 the name
  IDS_SITE_ENTRY_REASON = 41515,    // %1 entry number, %2 reason
  IDS_SITE_BAD_PORT = 41516,
  IDS_SITE_BAD_NOTES = 41517, // %1 the longest length
  IDS_SITE_BAD_BAUD = 41518,  // %1 the rate
  IDS_SITE_EMPTY = 41519,
  IDS_SITE_LIST_HEADS = 41520,    // name, port, baud, file, notes
  IDS_SITE_STATUS_HEADS = 41521,  // name, port, firmware, clock, result
  IDS_SITE_SUMMARY_HEADS = 41522, // name, port, result, detail
  IDS_SITE_WAITING = 41523,
  IDS_SITE_OK = 41524,
  IDS_SITE_FAILED = 41525,
  IDS_SITE_EQUAL = 41526,
  IDS_SITE_DIFFERS = 41527,
  IDS_SITE_REACHABLE = 41528,
  IDS_SITE_COUNT = 41529, // %1 succeeded, %2 terminals
  IDS_SITE_NOTHING_WRITTEN = 41530,
  IDS_SITE_NO_FILE = 41531,
  IDS_SITE_FOLDER_FAILED = 41532, // %1 folder
  IDS_SITE_BACKUPS_IN = 41533,    // %1 folder
  IDS_SITE_STOPPED = 41534,
  IDS_SITE_NOT_STARTED = 41535,   // %1 reason
  IDS_SITE_ADDED = 41536,         // %1 name, %2 site path
  IDS_SITE_REMOVED = 41537,       // %1 name
  IDS_SITE_BAD_JOBS = 41538,      // %1 the highest number
  IDS_SITE_ENTRY_HEAD = 41539,    // %1 name, %2 port: heading of a terminal's diff
  IDS_SITE_NO_ANSWER = 41540,     // a failure without a message
  IDS_SITE_BAD_FIELD = 41541,     // %1 the field
  IDS_SITE_EDITOR_OPTION = 41542, // the editor's --site help
  IDS_SITE_EDITOR_NO_NAME = 41543,
  IDS_SITE_CREATED = 41544, // %1 path
  IDS_SITE_BUSY = 41545,    // status reasons
  IDS_SITE_REFUSED = 41546,
  IDS_SITE_GARBLED = 41547,
  IDS_SITE_PORT_FAILED = 41548,
  IDS_SITE_SILENT = 41549,
  IDS_SITE_INTERRUPTED = 41550, // a run stopped by Ctrl+C
};
