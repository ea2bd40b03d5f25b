/*
 * Keeps one last-error code per thread, zero until first set.
 */
#include "platform/kernel/error.h"

namespace {
thread_local DWORD last_error = 0;
}

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD code) { last_error = code; }
