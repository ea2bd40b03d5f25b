/*
 * Checks thread handles from start to exit code, suspended starts, and the cooperative stop
 * request. Thread functions either block on a Gate, so a test can look at them while they run, or
 * poll for the stop request. A thread handle is unsignalled while its thread runs and stays
 * signalled afterwards, so the tests wait on it before they read the exit code.
 */
#include "platform/kernel/thread.h"

#include "platform/kernel/error.h"
#include "platform/kernel/sync.h"
#include "kernel_fixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Puts the real clock back even when a failed assertion leaves a test early with the test clock
// still set.
struct ThreadTest : ::testing::Test {
  void TearDown() override { platform::clock::UseRealClock(); }
};

// Holds a thread until the test sets go. The thread keeps a pointer to the Gate, so it has to end
// before the Gate leaves scope and closes the event.
struct Gate {
  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> seen_id{0};
  ~Gate() { CloseHandle(go); }
};

DWORD WaitAtGate(LPVOID parameter) {
  auto* gate = static_cast<Gate*>(parameter);
  gate->seen_id = GetCurrentThreadId();
  WaitForSingleObject(gate->go, INFINITE);
  return 77;
}

TEST_F(ThreadTest, HandleGivesExitCodeAndEnd) {
  Gate gate;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, WaitAtGate, &gate, 0, &id);
  ASSERT_NE(thread, 0u);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
  SetEvent(gate.go);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(gate.seen_id.load(), id);
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 77u);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);  // stays signalled
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_FALSE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

unsigned Triple(void* parameter) { return 3 * *static_cast<unsigned*>(parameter); }

TEST_F(ThreadTest, BeginThreadExAndSuspendedStart) {
  unsigned value = 14;
  unsigned id = 0;
  uintptr_t handle = _beginthreadex(nullptr, 0, Triple, &value, CREATE_SUSPENDED, &id);
  ASSERT_NE(handle, 0u);
  HANDLE thread = static_cast<HANDLE>(handle);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);  // held until resumed
  // ResumeThread returns the suspend count from before the call: 1 here, so the thread now runs.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, 42u);
  CloseHandle(thread);
}

DWORD CooperativeLoop(LPVOID) {
  while (!platform::ThreadStopRequested()) Sleep(0);
  return 5;
}

DWORD Stubborn(LPVOID parameter) {
  WaitForSingleObject(static_cast<Gate*>(parameter)->go, INFINITE);  // never looks at the stop request
  return platform::ThreadStopRequested() ? 1 : 0;
}

TEST_F(ThreadTest, StopThreadEndsCooperativeThreadsAndLeavesStubbornOnesRunning) {
  EXPECT_FALSE(platform::ThreadStopRequested());
  HANDLE loop = CreateThread(nullptr, 0, CooperativeLoop, nullptr, 0, nullptr);
  EXPECT_TRUE(platform::StopThread(loop, 3000, "loop"));
  DWORD code = 0;
  GetExitCodeThread(loop, &code);
  EXPECT_EQ(code, 5u);
  CloseHandle(loop);

  platform::clock::SetTestClock(0, 0.0);
  Gate gate;
  HANDLE stubborn = CreateThread(nullptr, 0, Stubborn, &gate, 0, nullptr);
  std::atomic<bool> done{false};
  bool stopped = true;
  // StopThread blocks for up to 3000 ms of test-clock time, so it runs on its own thread while
  // this one moves the clock.
  std::thread stopper([&] {
    stopped = platform::StopThread(stubborn, 3000, "stubborn");
    done = true;
  });
  kernel_test::AdvanceUntil(done, 500);
  stopper.join();
  EXPECT_FALSE(stopped);
  // Left running: the handle still works and the thread ends on its own.
  EXPECT_EQ(WaitForSingleObject(stubborn, 0), WAIT_TIMEOUT);
  SetEvent(gate.go);
  platform::clock::UseRealClock();
  EXPECT_EQ(WaitForSingleObject(stubborn, INFINITE), WAIT_OBJECT_0);
  GetExitCodeThread(stubborn, &code);
  // Stubborn returns 1 only if it sees the request after the gate opens, so a stop that timed out
  // has not withdrawn it.
  EXPECT_EQ(code, 1u);  // the request was there to see
  CloseHandle(stubborn);
}

}  // namespace
