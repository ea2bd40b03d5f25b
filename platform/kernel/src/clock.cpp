#include "platform/kernel/clock.h"

#include <sched.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <thread>

namespace platform::clock {
namespace {

uint64_t RealMonoNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

int64_t RealWallMs() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct State {
  std::mutex lock;
  bool test = false;
  double pace = 1.0;
  uint64_t real_base_ns = 0;  // real monotonic time when the test clock was set
  uint64_t value_base_ns = 0; // layer time at that moment
  int64_t wall_base_ms = 0;   // wall time at that moment
  std::atomic<uint64_t> generation{0};
  // Condition variables of current waiters, woken on a jump.
  std::list<std::condition_variable_any*> waiters;
};

State& S() {
  static State* state = [] {
    auto* s = new State;
    if (const char* spec = std::getenv("PLATFORM_CLOCK"); spec && *spec) {
      unsigned long long start = 0;
      double pace = 1.0;
      long long wall = -1;
      for (const char* p = spec; p && *p;) {
        if (std::strncmp(p, "start=", 6) == 0) start = std::strtoull(p + 6, nullptr, 10);
        else if (std::strncmp(p, "pace=", 5) == 0) pace = std::strtod(p + 5, nullptr);
        else if (std::strncmp(p, "wall=", 5) == 0) wall = std::strtoll(p + 5, nullptr, 10);
        p = std::strchr(p, ',');
        if (p) ++p;
      }
      s->test = true;
      s->pace = pace < 0 ? 0 : pace;
      s->real_base_ns = RealMonoNs();
      s->value_base_ns = static_cast<uint64_t>(start) * 1000000ull;
      s->wall_base_ms = wall >= 0 ? wall : RealWallMs();
    }
    return s;
  }();
  return *state;
}

uint64_t NowNsLocked(State& s) {
  if (!s.test) return RealMonoNs();
  double elapsed = static_cast<double>(RealMonoNs() - s.real_base_ns) * s.pace;
  return s.value_base_ns + static_cast<uint64_t>(elapsed);
}

void Rebase(State& s) {
  uint64_t now = NowNsLocked(s);
  s.real_base_ns = RealMonoNs();
  s.wall_base_ms += static_cast<int64_t>((now - s.value_base_ns) / 1000000ull);
  s.value_base_ns = now;
}

void Jumped(State& s) {
  s.generation.fetch_add(1);
  for (auto* cv : s.waiters) cv->notify_all();
}

template <typename Lock>
bool WaitForImpl(std::condition_variable_any& cv, Lock& lock, DWORD ms, const std::function<bool()>& pred,
                 std::chrono::milliseconds poll = std::chrono::milliseconds(0)) {
  if (pred()) return true;
  if (ms == 0) return false;
  State& s = S();
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.waiters.push_back(&cv);
  }
  struct Unregister {
    State& s;
    std::condition_variable_any* cv;
    ~Unregister() {
      std::lock_guard<std::mutex> g(s.lock);
      s.waiters.remove(cv);
    }
  } unregister{s, &cv};
  const uint64_t deadline = NowMs() + ms;
  while (!pred()) {
    if (ms == INFINITE) {
      if (poll.count() > 0) cv.wait_for(lock, poll);
      else cv.wait(lock);
      continue;
    }
    uint64_t now = NowMs();
    if (now >= deadline) return pred();
    double pace = Pace();
    // A frozen clock only moves by jumps; poll now and then all the same.
    auto real = pace > 0 ? std::chrono::microseconds(static_cast<int64_t>((deadline - now) * 1000 / pace) + 1)
                         : std::chrono::microseconds(50000);
    if (poll.count() > 0 && real > poll) real = poll;
    cv.wait_for(lock, real);
  }
  return true;
}

}  // namespace

uint64_t NowNs() {
  State& s = S();
  if (!s.test) return RealMonoNs();
  std::lock_guard<std::mutex> g(s.lock);
  return NowNsLocked(s);
}

uint64_t NowMs() { return NowNs() / 1000000ull; }

int64_t WallMs() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.test) return RealWallMs();
  return s.wall_base_ms + static_cast<int64_t>((NowNsLocked(s) - s.value_base_ns) / 1000000ull);
}

void SetTestClock(uint64_t start_tick_ms, double pace, int64_t wall_ms) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.test = true;
  s.pace = pace < 0 ? 0 : pace;
  s.real_base_ns = RealMonoNs();
  s.value_base_ns = start_tick_ms * 1000000ull;
  s.wall_base_ms = wall_ms >= 0 ? wall_ms : RealWallMs();
  Jumped(s);
}

void UseRealClock() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.test = false;
  s.pace = 1.0;
  Jumped(s);
}

bool IsTestClock() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return s.test;
}

double Pace() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return s.test ? s.pace : 1.0;
}

void Advance(uint64_t ms) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.test) return;
  Rebase(s);
  s.value_base_ns += ms * 1000000ull;
  s.wall_base_ms += static_cast<int64_t>(ms);
  Jumped(s);
}

uint64_t Generation() { return S().generation.load(); }

bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock, DWORD ms,
             const std::function<bool()>& pred) {
  return WaitForImpl(cv, lock, ms, pred);
}

bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::recursive_mutex>& lock, DWORD ms,
             const std::function<bool()>& pred) {
  return WaitForImpl(cv, lock, ms, pred);
}

bool WaitFor(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock, DWORD ms,
             const std::function<bool()>& pred, std::chrono::milliseconds poll) {
  return WaitForImpl(cv, lock, ms, pred, poll);
}

}  // namespace platform::clock

namespace {

void ToSystemTime(int64_t unix_ms, bool local, SYSTEMTIME* out) {
  time_t secs = static_cast<time_t>(unix_ms / 1000);
  tm parts;
  if (local) localtime_r(&secs, &parts);
  else gmtime_r(&secs, &parts);
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  out->wSecond = static_cast<WORD>(parts.tm_sec);
  out->wMilliseconds = static_cast<WORD>(unix_ms % 1000);
}

}  // namespace

DWORD GetTickCount() { return static_cast<DWORD>(platform::clock::NowMs()); }
ULONGLONG GetTickCount64() { return platform::clock::NowMs(); }
DWORD timeGetTime() { return static_cast<DWORD>(platform::clock::NowMs()); }

constexpr LONGLONG kCounterFrequency = 10000000;  // 100 ns units

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = static_cast<LONGLONG>(platform::clock::NowNs() / 100);
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = kCounterFrequency;
  return TRUE;
}

void Sleep(DWORD ms) {
  using namespace platform::clock;
  if (ms == 0) {
    sched_yield();
    return;
  }
  if (IsTestClock()) {
    double pace = Pace();
    if (pace <= 0) {
      Advance(ms);
      sched_yield();
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(ms * 1000 / pace)));
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void GetLocalTime(SYSTEMTIME* out) {
  if (out) ToSystemTime(platform::clock::WallMs(), true, out);
}

void GetSystemTime(SYSTEMTIME* out) {
  if (out) ToSystemTime(platform::clock::WallMs(), false, out);
}

void GetSystemTimeAsFileTime(FILETIME* out) {
  if (!out) return;
  // 100 ns intervals since 1601-01-01.
  uint64_t t = static_cast<uint64_t>(platform::clock::WallMs()) * 10000ull + 116444736000000000ull;
  out->dwLowDateTime = static_cast<DWORD>(t);
  out->dwHighDateTime = static_cast<DWORD>(t >> 32);
}
