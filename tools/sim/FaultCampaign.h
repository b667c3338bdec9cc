#pragma once

#include "Faults.h"

#include <QtGlobal>

#include <array>

// Full reads and writes through the editor's component over a virtual line to
// the simulated terminal, with faults of every kind on both directions, until
// a number of faults has been injected; every word taken as read or written is
// checked against the terminal's own.
struct SCampaign {
  int version = 2;
  qint64 faults = 1000000;
  double rate = 0.4; // per frame and direction, spread evenly over the kinds
  qint32 baud = 9600;
  int retries = 10;
  quint32 seed = 1;
};

struct SCampaignResult {
  std::array<qint64, kFaultKinds> faults{}; // by EFault, both directions
  qint64 exchanges = 0;
  qint64 wordsRead = 0;
  qint64 wordsWritten = 0;
  qint64 silentCorruptions = 0; // a word taken that differs from the terminal's
  qint64 failedAttempts = 0;
  qint64 failedAddresses = 0;     // still failing after the retries
  int longestCleanFailureRun = 0; // failed attempts in a row with no fault of their own
  qint64 virtualMs = 0;
  qint64 Injected() const;
};

SCampaignResult RunFaultCampaign(const SCampaign &campaign);
