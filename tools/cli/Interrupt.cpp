/*
 * Turns the signals into a flag while a guard object lives, then puts the earlier handlers back.
 */
#include "Interrupt.h"

namespace {

// A type that a signal handler may write.
volatile std::sig_atomic_t g_cancel = 0;
void OnInterrupt(int) { g_cancel = 1; }

} // namespace

volatile std::sig_atomic_t *CancelFlag() { return &g_cancel; }

CInterruptAsCancel::CInterruptAsCancel()
    : m_int(std::signal(SIGINT, OnInterrupt)), m_term(std::signal(SIGTERM, OnInterrupt)) {}

CInterruptAsCancel::~CInterruptAsCancel() {
  std::signal(SIGINT, m_int);
  std::signal(SIGTERM, m_term);
}
