// The tick hand-over of a frame loop: one thread posts a message to a window
// of another thread and waits on an event the window procedure sets; beside
// it the same hand-over between two threads through a mutex and two
// condition variables. Both sides run in one loop (PairedTimes).
#include "paired_times.h"

#include "platform/kernel/desktop.h"
#include "platform/kernel/sync.h"
#include "platform/user/winuser.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Times the round trip of one tick through a window message queue against the same round trip
// through std primitives. The benchmark thread calls Tick on a WindowThread, then on a
// PlainThread, a hundred times per batch; Tick returns only after the other thread has answered,
// so one tick at most is in flight. The window side answers through the g_done event, the plain
// side through flags kept under one mutex. Around each batch Cost reads the switch counters and
// CPU clocks of both threads, and the totals become per-tick counters at the end.
constexpr UINT kTick = WM_USER + 1;
constexpr int kTicksPerSample = 100;

// A private desktop folder for the windows of this program.
const bool g_desktop_ready = [] {
  // Static, so the exit handler can use it without a capture; built before std::atexit is called,
  // it is destroyed only after that handler has run.
  static std::string folder;
  char tmpl[] = "/tmp/message-bench-XXXXXX";
  if (char* dir = mkdtemp(tmpl)) {
    folder = dir;
    setenv(platform::kEnvDesktop, dir, 1);
    std::atexit([] {
      if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
          std::string n = e->d_name;
          if (n != "." && n != "..") unlink((folder + "/" + n).c_str());
        }
        closedir(d);
      }
      // rmdir takes only an empty folder, hence the unlink loop before it.
      rmdir(folder.c_str());
    });
  }
  // True even when mkdtemp failed: the constant exists to run the lambda during static
  // initialization, before a benchmark creates a window.
  return true;
}();

pid_t Tid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Voluntary and forced context switches of a thread of this process so far.
long Switches(pid_t tid) {
  std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
  long total = 0;
  std::string key;
  // Reads word by word and takes a number only after a matching key, so counts of 12 and 3 give
  // 15; a status file that cannot be opened gives 0.
  while (status >> key) {
    long value;
    if ((key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") && status >> value) total += value;
  }
  return total;
}

// CPU time a thread has used, in seconds.
double CpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The clock id is usable from another thread, which lets the benchmark thread sample the worker's
// CPU time.
clockid_t ThreadClock(std::thread& thread) {
  clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
  pthread_getcpuclockid(thread.native_handle(), &clock);
  return clock;
}

// Context switches and CPU time of two threads over a stretch of work.
struct Cost {
  long switches = 0;
  double cpu = 0;
  // Adds what both threads used during work() to the totals. The CPU clocks are read inside the
  // two switch readings, which keeps the parsing of /proc out of the CPU figure.
  template <class Work>
  void Add(pid_t tid_a, clockid_t clock_a, pid_t tid_b, clockid_t clock_b, Work&& work) {
    long before = Switches(tid_a) + Switches(tid_b);
    double cpu_before = CpuSeconds(clock_a) + CpuSeconds(clock_b);
    work();
    cpu += CpuSeconds(clock_a) + CpuSeconds(clock_b) - cpu_before;
    switches += Switches(tid_a) + Switches(tid_b) - before;
  }
};

// Global because a window procedure is a plain function and cannot capture it; this allows one
// WindowThread at a time.
HANDLE g_done = 0;

LRESULT CALLBACK TickProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kTick) {
    SetEvent(g_done);
    return 0;
  }
  if (msg == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// A visible window with a few children on a thread of its own, running a
// message loop.
class WindowThread {
 public:
  WindowThread() {
    // Manual reset, so it stays set until Tick resets it; made before the thread starts, so
    // TickProc finds it.
    g_done = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    thread_ = std::thread([this] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = TickProc;
      wc.lpszClassName = "TickBench";
      RegisterClassA(&wc);
      HWND top = CreateWindowExA(0, "TickBench", "tick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0,
                                 nullptr);
      for (int i = 0; i < 4; ++i) {
        CreateWindowExA(0, "TickBench", "", WS_CHILD | WS_VISIBLE, i * 100, 0, 100, 100, top, 0, 0, nullptr);
      }
      // Written before the atomic hwnd_, whose store publishes it: once the constructor sees the
      // window, tid() is valid.
      tid_ = Tid();
      hwnd_ = top;
      MSG m;
      while (GetMessageA(&m, 0, 0, 0) > 0) DispatchMessageA(&m);
    });
    while (!hwnd_.load()) std::this_thread::yield();
  }
  ~WindowThread() {
    // Posted because a window must be destroyed by its own thread. WM_CLOSE leads to WM_DESTROY
    // and then the quit message, which ends the loop and lets join return.
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    thread_.join();
    CloseHandle(g_done);
  }
  void Tick() {
    // Must come before the post: resetting afterwards could erase an answer already given, and the
    // wait would never end.
    ResetEvent(g_done);
    PostMessageA(hwnd_, kTick, 0, 0);
    WaitForSingleObject(g_done, INFINITE);
  }
  pid_t tid() const { return tid_; }
  clockid_t clock() { return ThreadClock(thread_); }

 private:
  std::atomic<HWND> hwnd_{0};
  pid_t tid_ = 0;
  std::thread thread_;
};

// The same hand-over through std primitives.
class PlainThread {
 public:
  PlainThread() {
    thread_ = std::thread([this] {
      tid_ = Tid();
      std::unique_lock<std::mutex> lock(mu_);
      ready_ = true;
      posted_cv_.notify_one();
      for (;;) {
        posted_cv_.wait(lock, [this] { return posted_ > 0 || stop_; });
        if (stop_) return;
        --posted_;
        done_ = true;
        done_cv_.notify_one();
      }
    });
    // Shares posted_cv_ with the worker's loop; ready_ covers the case where the worker notified
    // before this wait began.
    std::unique_lock<std::mutex> lock(mu_);
    posted_cv_.wait(lock, [this] { return ready_; });
  }
  ~PlainThread() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    posted_cv_.notify_one();
    thread_.join();
  }
  void Tick() {
    std::unique_lock<std::mutex> lock(mu_);
    // Cleared under the lock that raises posted_; the worker can take the tick only once the wait
    // below lets go of mu_.
    done_ = false;
    ++posted_;
    posted_cv_.notify_one();
    done_cv_.wait(lock, [this] { return done_; });
  }
  pid_t tid() const { return tid_; }
  clockid_t clock() { return ThreadClock(thread_); }

 private:
  std::mutex mu_;
  std::condition_variable posted_cv_, done_cv_;
  int posted_ = 0;
  bool done_ = false, stop_ = false, ready_ = false;
  pid_t tid_ = 0;
  std::thread thread_;
};

void TickHandOver_VsCondition(benchmark::State& state) {
  WindowThread ours;
  PlainThread theirs;
  const pid_t me = Tid();
  const clockid_t my_clock = CLOCK_THREAD_CPUTIME_ID;
  const clockid_t ours_clock = ours.clock();
  const clockid_t theirs_clock = theirs.clock();
  Cost ours_cost, theirs_cost;
  bench::PairedTimes times;
  for (auto _ : state) {
    times.Time(
        [&] {
          ours_cost.Add(me, my_clock, ours.tid(), ours_clock, [&] {
            for (int i = 0; i < kTicksPerSample; ++i) ours.Tick();
          });
        },
        [&] {
          theirs_cost.Add(me, my_clock, theirs.tid(), theirs_clock, [&] {
            for (int i = 0; i < kTicksPerSample; ++i) theirs.Tick();
          });
        });
  }
  times.Report(state, "ours_tick", "plain_tick", "over_plain", kTicksPerSample);
  // With 50 iterations this is 5000 ticks, so 0.02 s of CPU time is reported as 4 microseconds per
  // tick.
  const double ticks = static_cast<double>(state.iterations()) * kTicksPerSample;
  state.counters["ours_switches_per_tick"] = static_cast<double>(ours_cost.switches) / ticks;
  state.counters["plain_switches_per_tick"] = static_cast<double>(theirs_cost.switches) / ticks;
  state.counters["ours_cpu_us_per_tick"] = ours_cost.cpu * 1e6 / ticks;
  state.counters["plain_cpu_us_per_tick"] = theirs_cost.cpu * 1e6 / ticks;
  state.counters["cpu_over_plain"] = theirs_cost.cpu > 0 ? ours_cost.cpu / theirs_cost.cpu : 0;
}
// Wall time, because a tick is largely spent waiting for another thread, which this thread's CPU
// time leaves out.
BENCHMARK(TickHandOver_VsCondition)->UseRealTime();

}  // namespace
