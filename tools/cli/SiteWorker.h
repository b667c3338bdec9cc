#pragma once

#include "document/CSiteFile.h"

// Set by the site commands in their children's environment.
inline constexpr const char *kSiteWorkerVariable = "TCX_SITE_WORKER";

bool IsSiteWorker();

// The status of one terminal as a JSON line: {"ok", "firmware", "clock"} or
// {"ok": false, "reason"}; the exit status as the status command's.
int RunStatusWorker(const SSiteEntry &entry);
