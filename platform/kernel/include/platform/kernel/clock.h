// The layer's clock. Every tick count, counter, local time, wait time-out and
// window timer follows it. Normally it is the real clock; a test sets a test
// clock (start value, pace, jumps) by call or by the PLATFORM_CLOCK variable:
//   PLATFORM_CLOCK="start=<tick ms>,pace=<factor>[,wall=<unix ms>]"
// pace 0 freezes time: it then moves only by Advance() or by Sleep(), which
// moves a frozen clock forward by its own length instead of waiting.
#pragma once

#include "platform/wintypes.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <mutex>

namespace platform::clock {

// Milliseconds and nanoseconds on the monotonic layer clock.
uint64_t NowMs();
uint64_t NowNs();
// Unix time in milliseconds (real, or the test clock's wall time).
int64_t WallMs();

void SetTestClock(uint64_t start_tick_ms, double pace, int64_t wall_ms = -1);
void UseRealClock();
bool IsTestClock();
double Pace();
// Moves the clock forward (test clock only; ignored on the real clock).
void Advance(uint64_t ms);

// Bumped on every change of the clock, so sleepers re-check their deadlines.
uint64_t Generation();

// Waits on `cv` until `pred` holds or `ms` layer milliseconds have passed
// (INFINITE waits for ever). Returns pred's final value. Wakes on clock jumps.
bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock, DWORD ms,
             const std::function<bool()>& pred);
bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::recursive_mutex>& lock, DWORD ms,
             const std::function<bool()>& pred);
// As WaitFor, and also looks at `pred` again every `poll` of real time, for
// states that nobody notifies (such as objects held by other processes).
bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock, DWORD ms,
             const std::function<bool()>& pred, std::chrono::milliseconds poll);

}  // namespace platform::clock

DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void Sleep(DWORD ms);
void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);
void GetSystemTimeAsFileTime(FILETIME* out);
