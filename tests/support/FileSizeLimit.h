#pragma once

#include <sys/resource.h>

// Makes every file write of the process fail past `bytes` bytes, as on a full
// device, for the life of the object.
class CFileSizeLimit {
public:
  explicit CFileSizeLimit(rlim_t bytes);
  ~CFileSizeLimit();

private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};
