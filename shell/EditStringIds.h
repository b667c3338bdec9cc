#pragma once

// String ids of the Edit menu, of the names its commands are given, and of
// the names a screen reader reads.
enum EEditStringId : int {
  IDS_UNDO_CHANGE = 41800, // %1 where, %2 before, %3 after; part 1: %1 the name, %2 more fields
  IDS_UNDO_FIELD = 41801,  // %1 page, %2 row, %3 field; part 1 without a row: %1 page, %2 field
  IDS_UNDO_RESET = 41802,  // %1 the page
  IDS_UNDO_READ = 41803,   // %1 the port
  IDS_EDIT_MENU = 41804,
  IDS_UNDO_ITEM = 41805, // part 0 alone; part 1 with %1 the change
  IDS_REDO_ITEM = 41806, // part 0 alone; part 1 with %1 the change
  IDS_UNDONE = 41807,    // status bar: %1 the change
  IDS_REDONE = 41808,    // status bar: %1 the change
  IDS_TREE_NAME = 41809, // the navigation tree's name for a screen reader
  IDS_UNDO_WORD = 40137, // "Word %1"
};

// The Edit menu's commands; their strings (prompt, tooltip) have the same ids.
enum EEditCommandId : int {
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
};
