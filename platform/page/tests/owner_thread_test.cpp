/*
 * Registers the test's thread as the owner, then has two threads send it work while it pumps
 * messages. Shared atomics record how many calls overlap and when both are done. It ends with a
 * direct call on the owner itself and a refused call after the owner is unregistered.
 */
#include "browser_support.h"

#include "platform/com/owner_thread.h"
#include "platform/kernel/thread.h"

#include <atomic>

namespace com_test {
namespace {

using OwnerThread = BrowserTest;

TEST_F(OwnerThread, OtherThreadsDriveTheControlThroughItsOwner) {
  ASSERT_TRUE(platform::com::RegisterOwnerThread());
  const DWORD owner = GetCurrentThreadId();
  std::atomic<int> active{0}, most{0}, done{0};
  std::atomic<bool> refused{true};
  READYSTATE seen = READYSTATE_UNINITIALIZED;
  DWORD ran_on = 0;
  auto caller = [&](bool navigate) {
    const bool ok = platform::com::CallOnOwnerThread(owner, [&] {
      // active counts the calls now inside this lambda and most keeps the peak. If the second call
      // got in while the first pumps, active would reach 2 and the check for 1 would fail.
      most = std::max(most.load(), ++active);
      ran_on = GetCurrentThreadId();
      if (navigate) {
        VARIANT url;
        VariantInit(&url);
        url.vt = VT_BSTR;
        url.bstrVal = Bstr("about:blank");
        browser_->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
        VariantClear(&url);
        browser_->get_ReadyState(&seen);
      }
      PumpFor(20);  // a call that pumps must still not let the other one in
      --active;
    });
    EXPECT_TRUE(ok);
    ++done;
  };
  std::thread first(caller, true), second(caller, false);
  std::thread stranger([&] { refused = !platform::com::CallOnOwnerThread(GetCurrentThreadId() + 100000, [] {}); });
  while (done < 2) PumpFor(5);
  // Joined only after the pump loop, since the callers need this thread to run their calls.
  first.join();
  second.join();
  stranger.join();
  EXPECT_EQ(most, 1);
  EXPECT_EQ(ran_on, owner);
  EXPECT_EQ(seen, READYSTATE_COMPLETE);
  EXPECT_TRUE(refused);
  // On the owner itself the call runs at once.
  bool direct = false;
  EXPECT_TRUE(platform::com::CallOnOwnerThread(owner, [&] { direct = true; }));
  EXPECT_TRUE(direct);
  platform::com::UnregisterOwnerThread();
  EXPECT_FALSE(platform::com::CallOnOwnerThread(owner, [] {}));
}

}  // namespace
}  // namespace com_test
