#pragma once

// Named string ids of the start-up's own messages.
enum EAppStringId : int {
  IDS_LOCK_BLOCKED = 41100, // the lock cannot be taken over: %1 its path, %2 the system's reason
};
