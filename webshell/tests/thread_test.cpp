// Operations from other threads: refused before Create and after Destroy
// (nothing reaches the control), run on the owner thread while it pumps in
// between, and the worker's COM state is as before.
#include "platform/com/objbase.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace webshell_test {
namespace {

class WorkerCalls : public ShellTest {
 protected:
  // Runs `call` on a new thread (COM already initialised there or not) while
  // this thread pumps; the call's result and the worker's COM count before
  // and after.
  struct Outcome {
    HRESULT result = -1;
    int comBefore = -1;
    int comAfter = -1;
    DWORD thread = 0;
  };
  Outcome OnWorker(const std::function<HRESULT()>& call, bool worker_has_com) {
    Outcome outcome;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      if (worker_has_com) CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      outcome.comBefore = platform::com::ThreadInitCount();
      outcome.result = call();
      outcome.comAfter = platform::com::ThreadInitCount();
      if (worker_has_com) CoUninitialize();
      done = true;
    });
    for (int i = 0; i < 2500 && !done; ++i) PumpFor(2);
    worker.join();
    return outcome;
  }
};

TEST_F(WorkerCalls, RefusedOutsideCreateAndDestroyRunOnTheOwnerBetween) {
  for (bool worker_has_com : {false, true}) {
    Outcome before = OnWorker([&] { return shell_->Navigate("about:blank#before"); }, worker_has_com);
    EXPECT_EQ(before.result, 1) << worker_has_com;
    EXPECT_EQ(before.comAfter, before.comBefore) << worker_has_com;

    CreateShell();
    const size_t navigations = engine_->Record().navigations.size();
    const std::string page = Page("worker.html", "<html><body id=\"b\"><p>page</p></body></html>");
    Outcome navigate = OnWorker([&] { return shell_->Navigate(page.c_str()); }, worker_has_com);
    EXPECT_EQ(navigate.result, 0) << worker_has_com;
    EXPECT_EQ(navigate.comAfter, navigate.comBefore) << "the worker's COM state is as before";
    ASSERT_EQ(engine_->Record().navigations.size(), navigations + 1);
    EXPECT_EQ(engine_->Record().navigations.back().url, page);
    WaitComplete();
    Outcome write = OnWorker([&] { return shell_->WriteDocument("<html><body id=\"b\">from a worker</body></html>"); },
                             worker_has_com);
    EXPECT_EQ(write.result, 0);
    EXPECT_EQ(engine_->ElementHtml("b"), "from a worker");
    Outcome move = OnWorker([&] { return shell_->Move(5, 6, 100, 80); }, worker_has_com);
    EXPECT_EQ(move.result, 0);
    EXPECT_EQ(engine_->Record().moves.back().left, 5);

    ASSERT_EQ(shell_->Destroy(), 0);
    const size_t after_destroy = engine_->Record().navigations.size();
    Outcome after = OnWorker([&] { return shell_->Navigate("about:blank#after"); }, worker_has_com);
    EXPECT_EQ(after.result, 1);
    EXPECT_EQ(after.comAfter, after.comBefore);
    EXPECT_EQ(engine_->Record().navigations.size(), after_destroy) << "nothing reached the control";
  }
}

TEST_F(WorkerCalls, TheOwnerThreadCallsDirectly) {
  CreateShell();
  const int com_before = platform::com::ThreadInitCount();
  ASSERT_EQ(shell_->Navigate("about:blank"), 0);
  EXPECT_EQ(platform::com::ThreadInitCount(), com_before);
  EXPECT_EQ(engine_->Record().navigations.back().url, "about:blank");
}

}  // namespace
}  // namespace webshell_test
