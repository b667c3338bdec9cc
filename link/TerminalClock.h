#pragma once

class CCnfDoc;
class CLinkUi;
class CTR46Comm2;

enum class EClockResult {
  Declined,   // the user answered No to the question
  LinkFailed, // the port could not be opened
  Failed,     // the terminal did not set its clock ("Error! Time not written.")
  Set,
};

// Set time: makes the terminal set its clock. With `confirm` it first asks
// "Are you sure you want to set your terminal's clock?".
EClockResult SetTerminalClock(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui,
                              bool confirm = true);
