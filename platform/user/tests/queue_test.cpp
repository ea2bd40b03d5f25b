// Message queues: order, re-entrant sends, filters, quit codes and timers.
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/user/system.h"
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace usertest;

namespace {

// The three values are consecutive, so the range kB..kC takes in two of them and kA..kB leaves kC
// out.
constexpr UINT kA = WM_USER + 1;
constexpr UINT kB = WM_USER + 2;
constexpr UINT kC = WM_USER + 3;

// Gives each test one visible window owned by the test's own thread, with the queue and log
// cleared. Helper threads that send to w_ are answered only while this thread sits in a message or
// send call.
class Queue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock stands still at 1000 until a test calls Advance, so timers become due at exact,
    // repeatable moments.
    platform::clock::SetTestClock(1000, 0);
    Drain();
    ClearLog();
    w_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
    ASSERT_NE(w_, 0u);
    // Creating a visible window causes messages of its own; taking them here keeps them out of the
    // orders and counts the tests compare.
    Drain();
    ClearLog();
  }
  void TearDown() override {
    // Must run on the thread that made w_, since a destroy from another thread is refused.
    DestroyWindow(w_);
    Drain();
    platform::clock::UseRealClock();
  }
  HWND w_ = 0;
};

// The timer is set first and the paint is requested between the two posts, so plain arrival order
// could not give the expected result.
TEST_F(Queue, SentComeFirstPostedInOrderPaintAndTimerLast) {
  SetTimer(w_, 7, 50, nullptr);
  PostMessageA(w_, kA, 1, 0);
  InvalidateRect(w_, nullptr, FALSE);
  PostMessageA(w_, kB, 2, 0);
  // 60 is past the interval of 50, so the timer is already due before the first message is fetched
  // and still has to come last.
  platform::clock::Advance(60);
  std::atomic<bool> sent{false};
  std::thread sender([&] {
    // Blocks this thread until the main thread handles kC, which is why the join comes after the
    // message loop.
    SendMessageA(w_, kC, 3, 0);
    sent = true;
  });
  // The sender is queued before the loop starts: wait until it is.
  while (!(GetQueueStatus(QS_SENDMESSAGE) & (QS_SENDMESSAGE << 16))) std::this_thread::yield();
  MSG m;
  std::vector<UINT> got;
  // Four is the number of messages to come; a fifth call could block, as nothing moves the clock.
  // Dispatching matters too: a WM_PAINT that is not handled stays due and would come again ahead
  // of the timer.
  for (int i = 0; i < 4 && GetMessageA(&m, 0, 0, 0); ++i) {
    got.push_back(m.message);
    DispatchMessageA(&m);
  }
  sender.join();
  EXPECT_TRUE(sent);
  // kC is missing here because a sent message goes straight to the window procedure and is not
  // returned by GetMessage.
  EXPECT_EQ(got, (std::vector<UINT>{kA, kB, WM_PAINT, WM_TIMER}));
  // The sent message was handled inside the first GetMessage, before kA.
  auto order = Messages({kA, kB, kC});
  EXPECT_EQ(order, (std::vector<UINT>{kC, kA, kB}));
  KillTimer(w_, 7);
}

TEST_F(Queue, QuitComesAfterPostedButBeforePaint) {
  InvalidateRect(w_, nullptr, FALSE);
  PostMessageA(w_, kA, 0, 0);
  PostQuitMessage(42);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, kA);
  // FALSE is the quit signal, yet the message is still filled in, with the exit code in wParam.
  EXPECT_EQ(GetMessageA(&m, 0, 0, 0), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 42u);
  // Taking the quit does not end the queue: the paint requested at the start is still due and can
  // be fetched.
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
}

TEST_F(Queue, QuitCodes) {
  struct Case {
    const char* name;
    std::function<void()> post;
    UINT filter_min, filter_max;
    BOOL get_result;
    WPARAM code;
  };
  DWORD me = GetCurrentThreadId();
  Case cases[] = {
      {"PostQuitMessage", [] { PostQuitMessage(3); }, 0, 0, FALSE, 3},
      {"negative code", [] { PostQuitMessage(-1); }, 0, 0, FALSE, static_cast<WPARAM>(-1)},
      {"quit passes a range filter", [] { PostQuitMessage(5); }, kA, kB, FALSE, 5},
      {"posted WM_QUIT", [me] { PostThreadMessageA(me, WM_QUIT, 7, 0); }, 0, 0, FALSE, 7},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left, so that the quit is the first thing GetMessage can
    // find.
    Drain();
    c.post();
    MSG m;
    // WM_QUIT lies below WM_USER and so outside kA..kB, but the filtered case must still return it
    // instead of blocking.
    EXPECT_EQ(GetMessageA(&m, 0, c.filter_min, c.filter_max), c.get_result);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, c.code);
    // Another message may turn up here; only a second WM_QUIT counts as a failure.
    EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE) && m.message == WM_QUIT) << "quit is taken once";
  }
  PostQuitMessage(9);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT) << "PM_NOREMOVE kept it";
}

TEST_F(Queue, PeekFilters) {
  HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w_);
  HWND other = Make(WS_POPUP, 0, 0, 10, 10);
  // Also takes the first paint of the new child; left in place, it would be found by the case that
  // looks for paints only.
  Drain();
  struct Case {
    const char* name;
    HWND filter;
    UINT min, max, flags;
    HWND expect_hwnd;  // 0 with expect_msg 0: nothing
    UINT expect_msg;
  };
  // As a window filter, -1 selects messages that belong to the thread and carry no window.
  const HWND kThread = static_cast<HWND>(-1);
  Case cases[] = {
      {"any", 0, 0, 0, PM_NOREMOVE, other, kA},
      {"window with its children", w_, 0, 0, PM_NOREMOVE, child, kB},
      {"child only", child, 0, 0, PM_NOREMOVE, child, kB},
      {"thread messages", kThread, 0, 0, PM_NOREMOVE, 0, kC},
      {"range", 0, kB, kC, PM_NOREMOVE, child, kB},
      {"range and window", w_, kC, kC, PM_NOREMOVE, w_, kC},
      {"nothing in range", 0, WM_USER + 50, WM_USER + 60, PM_NOREMOVE, 0, 0},
      {"paint only", 0, 0, 0, PM_NOREMOVE | PM_QS_PAINT, 0, 0},
      {"posted only", 0, 0, 0, PM_NOREMOVE | PM_QS_POSTMESSAGE, other, kA},
  };
  // This order decides the expected results. The range kB..kC passes over kA and stops at the
  // child's kB; the filter w_ with kC passes over the thread's kC, which has no window, and finds
  // the one posted last. The cases only look, so all of them see the same four messages.
  PostMessageA(other, kA, 0, 0);
  PostMessageA(child, kB, 0, 0);
  PostThreadMessageA(GetCurrentThreadId(), kC, 0, 0);
  PostMessageA(w_, kC, 0, 0);
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    MSG m{};
    BOOL got = PeekMessageA(&m, c.filter, c.min, c.max, c.flags);
    EXPECT_EQ(got != FALSE, c.expect_msg != 0);
    if (got) {
      EXPECT_EQ(m.hwnd, c.expect_hwnd);
      EXPECT_EQ(m.message, c.expect_msg);
    }
  }
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, w_, kC, kC, PM_REMOVE));
  // The thread's kC is still queued at this point but does not match w_, so the look comes back
  // empty.
  EXPECT_FALSE(PeekMessageA(&m, w_, kC, kC, PM_REMOVE)) << "PM_REMOVE took it";
  ASSERT_TRUE(PeekMessageA(&m, kThread, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, kC);
  // The result has three values: a loop that only tests for non-zero would take this -1 for a
  // message.
  EXPECT_EQ(GetMessageA(&m, static_cast<HWND>(12345), 0, 0), -1) << "an unknown window filter fails";
  // The child goes with its parent w_ in TearDown; this popup has no parent and needs its own
  // destroy.
  DestroyWindow(other);
}

// A look that finds no window to paint must not forget one whose paint it
// could not take.
TEST_F(Queue, APaintALookMissedIsFoundByTheNext) {
  HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w_);
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  Drain();
  struct Case {
    const char* name;
    std::function<void()> miss;  // leaves `child` to paint, unseen by one look
  };
  Case cases[] = {
      {"a look filtered to another window",
       [&] {
         // The child is due for painting, but the filter admits only the other window, so this
         // look must come back empty without dropping the child's request.
         InvalidateRect(child, nullptr, FALSE);
         MSG m;
         EXPECT_FALSE(PeekMessageA(&m, other, WM_PAINT, WM_PAINT, PM_NOREMOVE));
       }},
      {"a look while the window was hidden",
       [&] {
         InvalidateRect(child, nullptr, FALSE);
         ShowWindow(child, SW_HIDE);
         MSG m;
         while (PeekMessageA(&m, 0, WM_PAINT, WM_PAINT, PM_REMOVE)) ValidateRect(m.hwnd, nullptr);
         ShowWindow(child, SW_SHOWNA);
       }},
      {"a paint taken while another was due",
       [&] {
         InvalidateRect(child, nullptr, FALSE);
         InvalidateRect(other, nullptr, FALSE);
         MSG m;
         // A failed ASSERT leaves only this lambda; the check for the child's paint still runs.
         ASSERT_TRUE(PeekMessageA(&m, other, WM_PAINT, WM_PAINT, PM_REMOVE));
         ValidateRect(other, nullptr);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.miss();
    std::vector<HWND> painted;
    MSG m;
    // A due paint is offered again until it is validated, hence the ValidateRect; the limit of 8
    // ends the loop if a paint keeps coming back.
    for (int i = 0; i < 8 && PeekMessageA(&m, 0, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
      painted.push_back(m.hwnd);
      ValidateRect(m.hwnd, nullptr);
    }
    // Other windows may be painted as well and in any order, so the child only has to appear
    // somewhere in the list.
    EXPECT_NE(std::find(painted.begin(), painted.end(), child), painted.end());
    Drain();
  }
  DestroyWindow(other);
}

TEST_F(Queue, SameThreadSendIsADirectAndReentrantCall) {
  int depth = 0, max_depth = 0;
  // The counters are captured by reference; messages other than kA return before touching them.
  SetHandler(w_, [&](HWND h, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (msg != kA) return std::nullopt;
    ++depth;
    max_depth = std::max(max_depth, depth);
    // InSendMessage reports only sends from another thread; a send within one thread is a plain
    // call of the procedure.
    EXPECT_FALSE(InSendMessage());
    LRESULT r = wp > 0 ? SendMessageA(h, kA, wp - 1, 0) + 1 : 100;
    --depth;
    return r;
  });
  // wParam counts down 5, 4, 3, 2, 1, 0, which makes six nested calls. The innermost returns 100
  // and each of the five above it adds 1, giving 105.
  EXPECT_EQ(SendMessageA(w_, kA, 5, 0), 105);
  EXPECT_EQ(max_depth, 6);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, 0, kA, kA, PM_NOREMOVE)) << "nothing was queued";
}

TEST_F(Queue, CrossThreadSendsAreServedWhileWaiting) {
  // A second thread owns w2. The main thread sends to it; its handler sends
  // back to w_ while main waits, which must be served, and a third level
  // goes back again.
  std::atomic<HWND> w2{0};
  std::atomic<bool> stop{false};
  std::thread owner([&] {
    HWND h = Make(WS_POPUP, 0, 0, 10, 10);
    SetHandler(h, [&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (msg == kB) {
        EXPECT_TRUE(InSendMessage());
        // Main is blocked in its own send to this thread, so this call can return only if main
        // serves kA while it waits.
        return SendMessageA(w_, kA, wp + 1, 0) * 10;
      }
      return std::nullopt;
    });
    // Published only after the handler is set, so main cannot send kB to a window that does not
    // answer it yet.
    w2 = h;
    MSG m;
    while (!stop) {
      if (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      else WaitMessage();
    }
    DestroyWindow(h);
  });
  while (!w2) std::this_thread::yield();
  SetHandler(w_, [&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (msg == kA) return static_cast<LRESULT>(wp + 1);
    return std::nullopt;
  });
  // kB with 1 sends kA with 2, which returns 3, and times ten that is 30. The timed send below
  // runs 4, 5, 6 and gives 60.
  EXPECT_EQ(SendMessageA(w2, kB, 1, 0), 30);
  DWORD_PTR result = 0;
  EXPECT_TRUE(SendMessageTimeoutA(w2, kB, 4, 0, SMTO_NORMAL, 1000, &result));
  EXPECT_EQ(result, 60u);
  stop = true;
  // The owner may be asleep in WaitMessage and needs a message to wake it. The flag is set first;
  // otherwise the owner could use up this message, still see stop as false and sleep again.
  PostMessageA(w2, WM_NULL, 0, 0);
  owner.join();
}

TEST_F(Queue, TwoThreadsSendingToEachOtherAtOnceDoNotDeadlock) {
  std::atomic<HWND> w2{0};
  // 0 while both windows are set up, 1 when both sides may send, 2 when main's own send is done
  // and the other thread may stop serving.
  std::atomic<int> phase{0};
  std::atomic<bool> their_done{false};
  LRESULT their_result = 0;
  std::thread other([&] {
    HWND h = Make(WS_POPUP, 0, 0, 10, 10);
    SetHandler(h, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == kB) return 2;
      return std::nullopt;
    });
    w2 = h;
    while (phase < 1) std::this_thread::yield();
    their_result = SendMessageA(w_, kA, 0, 0);  // main is sending to us right now
    their_done = true;
    // Main's kB may arrive after this thread's send has returned, so it keeps serving until main
    // reports that it is through.
    while (phase < 2) {
      MSG m;
      if (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    DestroyWindow(h);
  });
  while (!w2) std::this_thread::yield();
  SetHandler(w_, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == kA) return 1;
    return std::nullopt;
  });
  phase = 1;
  EXPECT_EQ(SendMessageA(w2, kB, 0, 0), 2);
  // Our send may finish before theirs was served: keep serving.
  while (!their_done) {
    MSG m;
    // Called for its side effect: looking at the queue also serves sent messages waiting from
    // other threads. Nothing is removed, and the result does not matter.
    PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE);
  }
  phase = 2;
  other.join();
  // their_result is not atomic; the join before this line makes the read well ordered.
  EXPECT_EQ(their_result, 1);
}

TEST_F(Queue, SendTimeoutWithdrawsTheMessage) {
  std::atomic<HWND> w2{0};
  std::atomic<bool> go{false};
  std::thread busy([&] {
    w2 = Make(WS_POPUP, 0, 0, 10, 10);
    while (!go) std::this_thread::yield();  // not pumping
    usertest::Pump();
    DestroyWindow(w2);
  });
  while (!w2) std::this_thread::yield();
  // Here the clock runs by itself, so the timeout of 30 can expire without a call to Advance.
  platform::clock::SetTestClock(5000, 1.0);
  // A marker value: a send that times out must leave the result as it was.
  DWORD_PTR r = 77;
  EXPECT_FALSE(SendMessageTimeoutA(w2, kA, 0, 0, SMTO_NORMAL, 30, &r));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(r, 77u);
  // Cleared before the other thread is let go, so a kA in the log could only come from its late
  // pumping.
  ClearLog();
  go = true;
  busy.join();
  EXPECT_TRUE(Messages({kA}).empty()) << "a withdrawn message is not handled later";
}

TEST_F(Queue, PostFromOtherThreadsAndPostThreadMessage) {
  DWORD me = GetCurrentThreadId();
  std::thread t([&] {
    for (int i = 0; i < 100; ++i) PostMessageA(w_, kA, static_cast<WPARAM>(i), 0);
    PostThreadMessageA(me, WM_DESTROY, 0, static_cast<LPARAM>(w_));
  });
  // With the sender finished, all 101 messages are queued and the looks below need not wait.
  t.join();
  MSG m;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, kA);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(i));
  }
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  // A thread message has no window, which is why the sender passes w_ in lParam.
  EXPECT_EQ(m.hwnd, 0u);
  EXPECT_EQ(m.message, WM_DESTROY);
  EXPECT_EQ(static_cast<HWND>(m.lParam), w_);
  EXPECT_FALSE(PostThreadMessageA(0x7FFFFFF0, kA, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  // WM_COPYDATA carries a pointer to the sender's data; a post returns before the receiver reads
  // it, so only a send is accepted.
  EXPECT_FALSE(PostMessageA(w_, WM_COPYDATA, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_MESSAGE_SYNC_ONLY);
}

TEST_F(Queue, DestroyFromAnotherThreadFails) {
  // Starts as TRUE so that the FALSE checked below must come from DestroyWindow.
  BOOL r = TRUE;
  std::thread t([&] { r = DestroyWindow(w_); });
  t.join();
  EXPECT_FALSE(r);
  EXPECT_TRUE(IsWindow(w_));
}

// ---- timers ----

std::vector<UINT_PTR> TimerIds() {
  // Removes the due timer messages without dispatching them. The loop ends because fetching a
  // timer re-arms it and the clock stands still meanwhile.
  std::vector<UINT_PTR> ids;
  MSG m;
  while (PeekMessageA(&m, 0, WM_TIMER, WM_TIMER, PM_REMOVE)) ids.push_back(m.wParam);
  return ids;
}

TEST_F(Queue, TimersFollowTheTestClock) {
  struct Case {
    const char* name;
    UINT interval;
    std::vector<uint64_t> advances;
    std::vector<size_t> fired_after_each;
  };
  Case cases[] = {
      {"not before it is due", 100, {99, 1}, {0, 1}},
      {"one message however late", 100, {1000}, {1}},
      {"re-armed from the retrieval", 100, {100, 50, 50}, {1, 0, 1}},
      {"zero means ten", 0, {9, 1}, {0, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drain();
    SetTimer(w_, 1, c.interval, nullptr);
    for (size_t i = 0; i < c.advances.size(); ++i) {
      platform::clock::Advance(c.advances[i]);
      // Fetching is part of the step, as the next period counts from it. With interval 100, a
      // fetch at 100 makes the timer due at 200, so the step to 150 finds nothing and the step to
      // 200 finds one.
      EXPECT_EQ(TimerIds().size(), c.fired_after_each[i]) << "step " << i;
    }
    KillTimer(w_, 1);
  }
}

TEST_F(Queue, RearmingReplacesAndKillStops) {
  SetTimer(w_, 5, 100, nullptr);
  platform::clock::Advance(80);
  SetTimer(w_, 5, 100, nullptr);  // replaces: due 100 from now
  platform::clock::Advance(30);
  // 110 has passed since the first SetTimer, so the old timer would have fired by now; the new one
  // is due at 180.
  EXPECT_TRUE(TimerIds().empty());
  platform::clock::Advance(70);
  EXPECT_EQ(TimerIds(), (std::vector<UINT_PTR>{5}));
  SetTimer(w_, 6, 10, nullptr);
  EXPECT_TRUE(KillTimer(w_, 5));
  EXPECT_FALSE(KillTimer(w_, 5));
  platform::clock::Advance(500);
  EXPECT_EQ(TimerIds(), (std::vector<UINT_PTR>{6}));
  KillTimer(w_, 6);
}

// A global, because a timer procedure is a plain function pointer and cannot capture a test's
// locals.
int g_proc_calls = 0;
void CALLBACK CountingProc(HWND, UINT msg, UINT_PTR, DWORD) {
  if (msg == WM_TIMER) ++g_proc_calls;
}

TEST_F(Queue, ThreadTimersAndTimerProcedures) {
  // Without a window the requested id is ignored and a new one is returned, which KillTimer needs
  // later.
  UINT_PTR a = SetTimer(0, 0, 20, CountingProc);
  UINT_PTR b = SetTimer(0, 0, 20, nullptr);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  platform::clock::Advance(25);
  g_proc_calls = 0;
  MSG m;
  int timer_msgs = 0;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_TIMER) ++timer_msgs;
    DispatchMessageA(&m);
  }
  EXPECT_EQ(timer_msgs, 2);
  // Both timers deliver a message, but only the first was given a procedure for DispatchMessage to
  // call.
  EXPECT_EQ(g_proc_calls, 1);
  // A forged procedure address in a WM_TIMER is not called.
  MSG forged{0, WM_TIMER, 1, reinterpret_cast<LPARAM>(&Drain), 0, {}};
  EXPECT_EQ(DispatchMessageA(&forged), 0);
  KillTimer(0, a);
  KillTimer(0, b);
}

TEST_F(Queue, GetMessageWakesForATimerWhenTheClockMoves) {
  platform::clock::SetTestClock(1000, 0);
  SetTimer(w_, 3, 500, nullptr);
  std::thread mover([] {
    // Real time, to let the main thread block in GetMessage first, so that the clock change has to
    // wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform::clock::Advance(600);
  });
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  mover.join();
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 3u);
  KillTimer(w_, 3);
}

TEST_F(Queue, MsgWaitWakesForObjectsInputAndTimers) {
  // Manual reset: the event stays set after a wait, so each case has to reset it.
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, 0u);
  struct Case {
    const char* name;
    std::function<void()> from_other_thread;
    DWORD expect;
  };
  Case cases[] = {
      {"an object", [&] { SetEvent(event); }, WAIT_OBJECT_0},
      {"a posted message", [&] { PostMessageA(w_, kA, 0, 0); }, WAIT_OBJECT_0 + 1},
      {"a clock jump past a timer", [&] { platform::clock::Advance(300); }, WAIT_OBJECT_0 + 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drain();
    ResetEvent(event);
    // Armed in every case, but only the clock jump of 300 gets past its 200; in the others the
    // clock stands still and the timer cannot be what ends the wait.
    SetTimer(w_, 9, 200, nullptr);
    std::thread t([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      c.from_other_thread();
    });
    // With one handle, WAIT_OBJECT_0 means the event and WAIT_OBJECT_0 + 1 means queue input. The
    // wait has no limit, so a missed wake shows up as a hang.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), c.expect);
    t.join();
    KillTimer(w_, 9);
  }
  Drain();
  PostMessageA(w_, kA, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1)
      << "input already waiting";
  Drain();
  // The last case reset the event and did not set it, so with the queue drained a zero wait finds
  // nothing.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

TEST_F(Queue, SenderProcessIsKnownToTheHandler) {
  DWORD seen = 0;
  SetHandler(w_, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Read inside the handler, while the sent message is being processed.
    if (msg == kA) seen = platform::user::MessageSenderProcessId();
    return std::nullopt;
  });
  SendMessageA(w_, kA, 0, 0);
  // A send within the same thread must also name a sender: this process itself.
  EXPECT_EQ(seen, static_cast<DWORD>(getpid()));
}

}  // namespace
