/*
 * Exercises the Win32-style waitable objects, critical sections and interlocked calls. Most checks
 * poll with a time-out of zero, so one thread can read an object's state, though a successful poll
 * also takes an auto-reset signal, a semaphore count or a mutex level. Extra std::threads come in
 * where ownership, blocking or waking is the point, and their plain result variables are read only
 * after join. Cases built on SyncTest use handles; the critical section and interlocked cases need
 * no fixture.
 */
#include "platform/kernel/sync.h"

#include "platform/kernel/critsec.h"
#include "platform/kernel/error.h"
#include "platform/kernel/interlocked.h"
#include "platform/kernel/thread.h"
#include "kernel_fixture.h"
#include "platform/testing/thread_state.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using kernel_test::AdvanceUntil;

struct SyncTest : kernel_test::DesktopFixture {};

// One row of the event table: how the event is made, whether it is then set, and what two polls in
// a row must return. The second poll is what tells the two kinds of event apart.
struct EventCase {
  bool manual;
  bool initial;
  bool set;
  DWORD first;
  DWORD second;
};

TEST_F(SyncTest, EventsResetByKind) {
  const EventCase cases[] = {
      {false, false, false, WAIT_TIMEOUT, WAIT_TIMEOUT},
      {false, true, false, WAIT_OBJECT_0, WAIT_TIMEOUT},  // auto reset: one waiter takes it
      {false, false, true, WAIT_OBJECT_0, WAIT_TIMEOUT},
      {true, true, false, WAIT_OBJECT_0, WAIT_OBJECT_0},  // manual: stays signalled
      {true, false, true, WAIT_OBJECT_0, WAIT_OBJECT_0},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "manual " << c.manual << " initial " << c.initial << " set " << c.set);
    HANDLE event = CreateEventA(nullptr, c.manual, c.initial, nullptr);
    ASSERT_NE(event, 0u);
    if (c.set) {
      EXPECT_TRUE(SetEvent(event));
    }
    // For the row {false, false, true} the first poll takes the signal and the second times out;
    // for {true, false, true} both succeed, since a wait does not clear a manual-reset event.
    EXPECT_EQ(WaitForSingleObject(event, 0), c.first);
    EXPECT_EQ(WaitForSingleObject(event, 0), c.second);
    // Clears the manual rows that are still signalled, and must also succeed on events that are
    // already unsignalled.
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(event));
  }
}

TEST_F(SyncTest, TimeOutsFollowTheTestClock) {
  // The clock starts at 1000 and the wait lasts 5000, so the time-out cannot come before tick
  // 6000. The waiter may start after the first step, hence the check for at least 6000 and not for
  // equality.
  platform::clock::SetTestClock(1000, 0.0);
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> done{false};
  DWORD result = 0;
  std::thread waiter([&] {
    result = WaitForSingleObject(event, 5000);
    done = true;
  });
  AdvanceUntil(done, 1000);
  waiter.join();
  EXPECT_EQ(result, WAIT_TIMEOUT);
  EXPECT_GE(GetTickCount(), 6000u);

  // A set ends an endless wait; the frozen clock does not move.
  done = false;
  std::thread infinite([&] {
    result = WaitForSingleObject(event, INFINITE);
    done = true;
  });
  DWORD before = GetTickCount();
  // The waiter may not have reached its wait yet. That does not matter, because the event is
  // manual-reset and the signal is still there when it looks.
  SetEvent(event);
  infinite.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  EXPECT_EQ(GetTickCount(), before);
  CloseHandle(event);
}

TEST_F(SyncTest, WaitForMultipleTakesFirstOrAll) {
  HANDLE a = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE b = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  HANDLE c = CreateSemaphoreA(nullptr, 1, 8192, nullptr);
  HANDLE all[] = {a, b, c};
  // Only b and c are signalled, so index 1 wins. Taking b resets it, the next call takes the
  // semaphore's single count at index 2, and the third finds nothing.
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_TIMEOUT);

  // Signals b and c again but not a, so the wait for all has two of its three objects.
  SetEvent(b);
  ReleaseSemaphore(c, 1, nullptr);
  // Not all signalled: nothing is taken.
  EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 0), WAIT_TIMEOUT);
  SetEvent(a);
  // All three are signalled now and are taken together; the poll after it times out because none
  // is left.
  EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_TIMEOUT);

  // The valid event in front is unsignalled, so the call has to look at the second handle, and one
  // bad handle fails the whole wait.
  HANDLE bad[] = {a, 0x7FFFFFF0u};
  EXPECT_EQ(WaitForMultipleObjects(2, bad, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForMultipleObjects(0, all, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  for (HANDLE h : all) CloseHandle(h);
}

using platform::testing::ThreadState;
using platform::testing::ThreadSwitches;

// Counts the context switches of a sleeping waiter while an unrelated event is set again and
// again; a waiter that is woken to recheck its object would show up in the count.
TEST_F(SyncTest, AChangeWakesOnlyTheWaitersOfItsObject) {
  HANDLE mine = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE other = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::atomic<pid_t> tid{0};
  // Starts at a value that a successful wait does not return, so finding it unchanged later proves
  // that the waiter is still blocked.
  std::atomic<DWORD> result{WAIT_FAILED};
  std::thread waiter([&] {
    // Published before the wait. The main thread spins until the id is non-zero and the state is
    // 'S', the Linux letter for a sleeping thread, so the baseline leaves out the thread's
    // start-up.
    tid = static_cast<pid_t>(GetCurrentThreadId());
    result = WaitForSingleObject(mine, INFINITE);
  });
  while (tid == 0 || ThreadState(tid) != 'S') std::this_thread::yield();
  const long before = ThreadSwitches(tid);
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(SetEvent(other));
    // Takes the signal at once, so each of the 200 sets is a fresh change from unsignalled to
    // signalled. Fewer than 20 switches leaves room for stray ones.
    ASSERT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0);
  }
  // Without the wakes every set of the other event would give it.
  EXPECT_LT(ThreadSwitches(tid) - before, 20);
  EXPECT_EQ(result.load(), WAIT_FAILED) << "still waiting";
  SetEvent(mine);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  CloseHandle(mine);
  CloseHandle(other);
}

TEST_F(SyncTest, SemaphoreCountsAndRefusesTooManyPosts) {
  // An initial count of 2 above the maximum of 1 must be refused.
  EXPECT_EQ(CreateSemaphoreA(nullptr, 2, 1, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  HANDLE s = CreateSemaphoreA(nullptr, 0, 8192, nullptr);
  ASSERT_NE(s, 0u);
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphore(s, 8190, &previous));
  EXPECT_EQ(previous, 0);
  // 8190 + 3 = 8193 is over the maximum of 8192, so the release is refused as a whole. The next
  // one reports 8190 as the previous count, which proves nothing was added, and 8190 + 2 just
  // fits.
  EXPECT_FALSE(ReleaseSemaphore(s, 3, &previous));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
  EXPECT_EQ(previous, 8190);
  int taken = 0;
  while (WaitForSingleObject(s, 0) == WAIT_OBJECT_0) ++taken;
  EXPECT_EQ(taken, 8192);
  EXPECT_FALSE(ReleaseSemaphore(s, 0, nullptr));
  CloseHandle(s);
}

TEST_F(SyncTest, MutexIsRecursiveOwnedByThreadAndAbandonedWithIt) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);
  ASSERT_NE(mutex, 0u);
  // The mutex was created owned, so this is the second level: two releases succeed below and the
  // third fails with ERROR_NOT_OWNER.
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // recursion
  // Both results start at the opposite of what is expected, so the checks fail if the thread does
  // not write them.
  DWORD other_wait = 0;
  BOOL other_release = TRUE;
  std::thread([&] {
    other_wait = WaitForSingleObject(mutex, 0);
    other_release = ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(other_wait, WAIT_TIMEOUT);
  EXPECT_FALSE(other_release);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

  // A thread that ends while owning it abandons it: the next waiter is told.
  std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();
  // WAIT_ABANDONED still grants ownership, which is why the release after it succeeds. It is
  // reported once; the following wait is an ordinary one.
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
}

TEST_F(SyncTest, NamedObjectsExistUntilTheirLastHandleCloses) {
  HANDLE first = CreateMutexA(nullptr, TRUE, "Global\\KprocNamed");
  ASSERT_NE(first, 0u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateMutexA(nullptr, TRUE, "KprocNamed");  // the prefix names the same mutex
  ASSERT_NE(second, 0u);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "Global\\KprocNamed");
  EXPECT_NE(opened, 0u);
  EXPECT_TRUE(ReleaseMutex(second));   // one mutex: ours since the first create
  EXPECT_FALSE(ReleaseMutex(opened));  // the second create took no ownership
  EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "KprocNamed"), 0u);  // a name of another kind
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  for (HANDLE h : {first, second, opened}) CloseHandle(h);
  EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "KprocNamed"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, "kproc.stop.1");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // Asks for an auto-reset, signalled event, but the name exists, so both arguments are ignored
  // and the poll finds the first event's unsignalled state.
  HANDLE again = CreateEventA(nullptr, FALSE, TRUE, "kproc.stop.1");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_TIMEOUT);  // the existing event's state
  HANDLE by_open = OpenEventA(EVENT_ALL_ACCESS, FALSE, "kproc.stop.1");
  SetEvent(by_open);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  for (HANDLE h : {event, again, by_open}) CloseHandle(h);
  EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, "kproc.stop.1"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(SyncTest, NamedMutexBlocksAnotherThreadUntilReleased) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "KprocHandOver");
  std::atomic<bool> done{false};
  DWORD result = 0;
  std::thread waiter([&] {
    HANDLE own = OpenMutexA(SYNCHRONIZE, FALSE, "KprocHandOver");
    result = WaitForSingleObject(own, INFINITE);
    ReleaseMutex(own);
    CloseHandle(own);
    done = true;
  });
  // Gives the waiter time to block. A slow waiter cannot fail the test, since done stays false
  // until the mutex is released.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(done.load());
  ReleaseMutex(mutex);
  waiter.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  // Closed only after the join, so the name exists whenever the waiter gets round to opening it.
  CloseHandle(mutex);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));
  BOOL other = TRUE;
  std::thread([&] { other = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(other);
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  // The owner could enter again at any time, so only another thread can show that two leaves undid
  // the two enters.
  std::thread([&] {
    other = TryEnterCriticalSection(&section);
    if (other) LeaveCriticalSection(&section);
  }).join();
  EXPECT_TRUE(other);
  DeleteCriticalSection(&section);
}

TEST(Interlocked, ReturnsWindowsValues) {
  volatile LONG value = 5;
  // Increment and decrement return the new value, the exchange calls the old one. The value runs
  // 5, 6, 5, 15, 1 and, after the matching compare, 9.
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&value, 10), 5);
  EXPECT_EQ(InterlockedExchange(&value, 1), 15);
  EXPECT_EQ(InterlockedCompareExchange(&value, 9, 2), 1);  // no match: unchanged
  EXPECT_EQ(InterlockedCompareExchange(&value, 9, 1), 1);
  EXPECT_EQ(value, 9);
  std::vector<std::thread> threads;
  volatile LONG counter = 0;
  // Four threads of 10000 increments make 40000; one lost update would leave less.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) InterlockedIncrement(&counter);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
