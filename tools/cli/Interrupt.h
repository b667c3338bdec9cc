#pragma once

#include <csignal>

// The flag that Ctrl+C (SIGINT) and SIGTERM set while a transfer runs; the
// transfer looks at it before each address, as at its Cancel button.
volatile std::sig_atomic_t *CancelFlag();

// Turns SIGINT and SIGTERM into that request while it lives.
class CInterruptAsCancel {
public:
  CInterruptAsCancel();
  ~CInterruptAsCancel();
  CInterruptAsCancel(const CInterruptAsCancel &) = delete;
  CInterruptAsCancel &operator=(const CInterruptAsCancel &) = delete;

private:
  using Handler = void (*)(int);
  Handler m_int, m_term;
};
