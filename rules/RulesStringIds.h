#pragma once

// String ids of the rules' texts: the heads that name an event row's cells,
// and the messages of page names and configuration texts.
enum ERulesStringId : int {
  // Heads over the event rows; a cell is named by its relay's head and the
  // sub-head over its column ("RELAY 1" "Action").
  IDS_RELAY1_HEAD = 40460,
  IDS_RELAY2_HEAD = 40461,
  IDS_RELAY3_HEAD = 40462,
  IDS_RELAY4_HEAD = 40463,
  IDS_REGISTRATION = 40464,
  IDS_ACTION_HEAD = 40465,
  IDS_IF_HEAD = 40466,
  // The event row cells' names in the string table.
  IDS_RELAY1_ACTION_NAME = 40690,
  IDS_RELAY1_IF_NAME = 40691,
  IDS_RELAY2_ACTION_NAME = 40692,
  IDS_RELAY2_IF_NAME = 40693,
  IDS_RELAY3_ACTION_NAME = 40694,
  IDS_RELAY4_ACTION_NAME = 40695,

  IDS_UNKNOWN_PAGE = 40970,  // %1 the page typed, %2 the pages
  IDS_NO_SUCH_ROW = 40971,   // %1 page, %2 the row typed, %3 the rows
  IDS_NO_SUCH_FIELD = 40972, // %1 row, %2 page, %3 the field typed, %4 the fields
  IDS_NOT_OFFERED = 40973,   // %1 the text, %2 the field, %3 what it offers
  IDS_BAD_QUOTED_TEXT = 40975,
  IDS_NOT_UTF8 = 40978,
  IDS_TEXT_AFTER_END = 40979,
  IDS_NOT_CONFIG_TEXT = 40980,     // %1 the first line's magic word
  IDS_UNSUPPORTED_VERSION = 40981, // %1 the version given, %2 the one read
  IDS_UNKNOWN_LINE = 40982,
  IDS_NO_END_LINE = 40983,
  IDS_UNKNOWN_FIELD = 40985, // %1 the field's title
  IDS_GIVEN_TWICE = 40986,   // %1 what, %2 the line first given
  IDS_NOT_AN_ADDRESS = 40988,
  IDS_NOT_A_WORD = 40989,
  IDS_MISSING = 40991,        // %1 the field or word
  IDS_RANGE = 40993,          // "%1 to %2"
  IDS_LINES_DISAGREE = 41000, // %1 the line's item, %2 the other line, %3 its item
};
