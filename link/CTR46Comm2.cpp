/*
 * Keeps one shared component pointer, null until set, never deleted here.
 */
#include "link/CTR46Comm2.h"

namespace {
CTR46Comm2 *g_appComm = nullptr;
}

CTR46Comm2 *AppComm() { return g_appComm; }
void SetAppComm(CTR46Comm2 *comm) { g_appComm = comm; }
