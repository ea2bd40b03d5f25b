// The per-window update thread and its pacer.
#include "engine/shell/update_thread.h"

#include "base/system.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr float kStallSeconds = 0.2f;

}  // namespace

UpdatePacer::UpdatePacer(uint32_t frames_per_second, FrameRateClamp clamp)
    : intervalMs_(1000.0f / static_cast<float>(clamp.Apply(frames_per_second))) {
  const int64_t ticks_per_ms = sys::PerformanceFrequency() / 1000;
  msPerTick_ = ticks_per_ms > 0 ? 1.0 / static_cast<double>(ticks_per_ms) : 0.0;
  last_ = sys::PerformanceCounter();
}

double UpdatePacer::ElapsedMs() const { return ElapsedMsAt(sys::PerformanceCounter()); }

double UpdatePacer::ElapsedMsAt(int64_t counter) const {
  return counter > last_ ? static_cast<double>(counter - last_) * msPerTick_ : 0.0;
}

BOOL UpdatePacer::Poll(float* seconds) {
  const int64_t now = sys::PerformanceCounter();
  const double elapsed = static_cast<double>(now - last_) * msPerTick_;
  if (elapsed < intervalMs_) return FALSE;
  last_ = now;
  float step = static_cast<float>(elapsed * 0.001);
  if (step > kStallSeconds) step = intervalMs_ * 0.001f;
  if (seconds != nullptr) *seconds = step;
  return TRUE;
}

DWORD UpdatePacer::MsUntilDue() const {
  const double left = static_cast<double>(intervalMs_) - ElapsedMs();
  return left > 0 ? static_cast<DWORD>(std::ceil(left)) : 0;
}

FrameUpdateThread::~FrameUpdateThread() { Stop(); }

BOOL FrameUpdateThread::Start(const UpdateThreadConfig& config) {
  if (thread_.get() != 0 || config.window == 0) return FALSE;
  config_ = config;
  frameEvent_.reset(sys::CreateEvent(true, true));
  if (frameEvent_.get() == 0) {
    WriteLog(0, "Can't create thread event handle.");
    return FALSE;
  }
  delta_.store(0);
  previousFrameMs_.store(0);
  running_.store(true);
  thread_.reset(sys::CreateThread(&FrameUpdateThread::ThreadMain, this));
  if (thread_.get() != 0) return TRUE;
  running_.store(false);
  frameEvent_.Close();
  return FALSE;
}

void FrameUpdateThread::FrameDone() {
  doneAt_.store(sys::PerformanceCounter());
  if (frameEvent_.get() != 0) sys::SetEvent(frameEvent_.get());
}

void FrameUpdateThread::Stop() {
  running_.store(false);
  if (thread_.get() == 0) return;
  FrameDone();  // wakes a thread waiting for its tick
  {
    std::lock_guard<std::mutex> lock(restLock_);  // or resting before its next frame
  }
  restWake_.notify_all();
  sys::Wait(thread_.get(), sys::kInfinite);
  thread_.Close();
  frameEvent_.Close();
}

void FrameUpdateThread::Hold(bool held) {
  {
    std::lock_guard<std::mutex> lock(restLock_);
    held_.store(held);
  }
  restWake_.notify_all();
}

DWORD FrameUpdateThread::ThreadMain(void* self) {
  static_cast<FrameUpdateThread*>(self)->Loop();
  return 0;
}

void FrameUpdateThread::Rest(DWORD ms) {
  std::unique_lock<std::mutex> lock(restLock_);
  restWake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !running_.load(); });
}

void FrameUpdateThread::Loop() {
  UpdatePacer pacer(config_.framesPerSecond, config_.clamp);
  while (running_.load()) {
    if (held_.load()) {
      std::unique_lock<std::mutex> lock(restLock_);
      restWake_.wait(lock, [this] { return !held_.load() || !running_.load(); });
      continue;
    }
    // A test clock moves (or is paced) by Sleep only: there the loop sleeps
    // its configured time a poll, as it always did (a Sleep(0) moves no
    // frozen clock), and waits for each tick to be handled before it polls.
    const bool test_clock = platform::clock::IsTestClock();
    float seconds = 0;
    if (!pacer.Poll(&seconds)) {
      if (test_clock) {
        sys::Sleep(config_.sleepMs);
      } else {
        Rest(std::max<DWORD>(config_.sleepMs, pacer.MsUntilDue()));
      }
      continue;
    }
    delta_.store(seconds);
    sys::ResetEvent(frameEvent_.get());
    // A Stop between the loop's check and the reset is seen here.
    if (!running_.load()) break;
    if (!sys::PostMessage(config_.window, config_.tickMessage, 0, 0)) {
      failedPosts_.fetch_add(1);
      if (config_.postFailedLine != nullptr) WriteLog(config_.postFailedLogMode, "%s", config_.postFailedLine);
      doneAt_.store(sys::PerformanceCounter());
      sys::SetEvent(frameEvent_.get());
    }
    // Counted once its tick is posted and its done event reset: whoever
    // sees the count finds the tick, and a FrameDone of theirs is kept.
    frames_.fetch_add(1);
    if (test_clock) {
      sys::Wait(frameEvent_.get(), sys::kInfinite);
      previousFrameMs_.store(static_cast<float>(pacer.ElapsedMs()));
      continue;
    }
    // The tick is handled well within the frame as a rule: the thread rests
    // until the next frame's time first and then finds the frame done, one
    // wake-up a frame. A longer frame holds the next tick until it is done
    // (or Stop wakes it).
    Rest(std::max<DWORD>(config_.sleepMs, pacer.MsUntilDue()));
    sys::Wait(frameEvent_.get(), sys::kInfinite);
    previousFrameMs_.store(static_cast<float>(pacer.ElapsedMsAt(doneAt_.load())));
  }
}

}  // namespace engine
