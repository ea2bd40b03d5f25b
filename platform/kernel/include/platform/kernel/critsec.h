// Critical sections: recursive locks of one process, as on Windows, so the
// re-entrant paths of handlers cannot deadlock on their own lock.
#pragma once

#include "platform/wintypes.h"

#include <pthread.h>

struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spin_count);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
// TRUE when the section was taken (or is already held by this thread).
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
