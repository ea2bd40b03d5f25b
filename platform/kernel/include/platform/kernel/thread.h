// Threads with handles in the shared table (wait for their end, read their
// exit code), thread ids, and cooperative stopping in place of forced
// termination, which Linux does not offer.
#pragma once

#include "platform/wintypes.h"

#include <string_view>

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);

constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_SUSPENDED = 0x00000004;

// `stack_size` is a hint and ignored; CREATE_SUSPENDED holds the thread until
// ResumeThread.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stack_size, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD thread_id);
// The C runtime's thread start: the handle as an integer, 0 on failure.
uintptr_t _beginthreadex(void* security, unsigned stack_size, unsigned (*start)(void*), void* argument,
                         unsigned flags, unsigned* thread_id);
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code);
DWORD GetCurrentThreadId();
// Pseudo handle of the calling thread.
HANDLE GetCurrentThread();
// Priorities are not changed here.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

namespace platform {

// Asks a thread made by CreateThread to stop; it sees the request through
// ThreadStopRequested. False for handles that name no such thread.
bool RequestThreadStop(HANDLE thread);

// Whether a stop was requested for the calling thread (false for threads the
// layer did not start). Long-running loops and transfer callbacks check it.
bool ThreadStopRequested();

// The replacement of "wait, then terminate": asks the thread to stop and
// waits up to `ms` on the layer clock. True when it ended. A thread that
// does not stop is logged (with `what`) and left running, detached; its
// object and argument stay alive until it ends on its own.
bool StopThread(HANDLE thread, DWORD ms, std::string_view what);

}  // namespace platform
