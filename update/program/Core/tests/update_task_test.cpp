// The manager and the task without a whole run: ids, events and messages,
// starting and stopping.
#include "task_fixture.h"

#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace update_test {
namespace {

using update::TaskEvent;
using update::UpdateTask;
using update::UpdateTaskManager;

// Ids start at 1 or higher and grow by one per added task. An unknown id gives null from FindTask
// and leaves the count alone in RemoveTask.
TEST(TaskManager, TasksGetConsecutiveIdsAndStayIdleUntilStarted) {
  UpdateTaskManager manager;
  const int32_t first = manager.AddTask("A", "a", 0, "A.xml.zip", "Update/A/", "A\\", "Update\\A\\", 3);
  const int32_t second = manager.AddTask("B", "b", 0, "B.xml.zip", "Update/B/", "B\\", "Update\\B\\", 3);
  EXPECT_GE(first, 1);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(manager.TaskCount(), 2u);
  UpdateTask* task = manager.FindTask(first);
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->IsRunning());
  EXPECT_EQ(task->key(), "A");
  EXPECT_EQ(task->list_row(), -1);
  EXPECT_EQ(task->Version(), "");
  EXPECT_EQ(manager.FindTask(second + 100), nullptr);
  manager.RemoveTask(second + 100);  // nothing happens
  EXPECT_EQ(manager.TaskCount(), 2u);
  manager.RemoveTask(first);
  EXPECT_EQ(manager.FindTask(first), nullptr);
  EXPECT_EQ(manager.TaskCount(), 1u);
}

// The task is never started, so the test thread posts and reads everything itself. A message
// carries just the task id in wParam and the kind in lParam; the text and title come from the
// task's own queue.
TEST(TaskManager, OneMessagePerEventAndEventsComeOutInOrder) {
  UpdateTaskManager manager;
  const HWND window = CreateWindowExA(0, "static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  manager.SetNotifyWindow(window);
  const int32_t id = manager.AddTask("A", "标题", 0, "A.xml.zip", "Update/A/", "A\\", "Update\\A\\", 3);
  UpdateTask* task = manager.FindTask(id);
  task->PostEvent(update::kEventChecking, "one", 0, 0, 0, 1, 3);
  task->PostEvent(update::kEventProgress, "two", 7, 8, 9);
  task->PostEvent(update::kEventFinished, "");
  std::vector<MSG> messages;
  MSG msg{};
  // Both filter bounds name the same message, so no other kind is counted. The messages are all
  // taken out before the first PopEvent, so the queue has to hold three events at once.
  while (PeekMessageA(&msg, window, update::kTaskEventMessage, update::kTaskEventMessage, PM_REMOVE)) {
    messages.push_back(msg);
  }
  ASSERT_EQ(messages.size(), 3u);
  const int32_t kinds[] = {update::kEventChecking, update::kEventProgress, update::kEventFinished};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(messages[i].wParam, static_cast<WPARAM>(id));
    EXPECT_EQ(messages[i].lParam, kinds[i]);
    TaskEvent event;
    ASSERT_TRUE(manager.FindTask(static_cast<int32_t>(messages[i].wParam))->PopEvent(&event));
    EXPECT_EQ(event.kind, kinds[i]);
    EXPECT_EQ(event.task_id, id);
    EXPECT_EQ(event.title, "标题");
  }
  TaskEvent none;
  EXPECT_FALSE(task->PopEvent(&none));
  DestroyWindow(window);
}

TEST(TaskManager, StartingARunningTaskStartsNothing) {
  peers::HttpResponder server;
  server.Answer("/A.xml.zip", {200, "application/zip", "", {}, -1});  // never answers
  UpdateTaskManager manager;
  TempRoot root;
  manager.SetProgramFolder(root.System(""));
  manager.AddServer("", server.Url("/"), 0, 10);
  const int32_t id = manager.AddTask("A", "a", 0, "A.xml.zip", "Update/A/", "A\\", "Update\\A\\", 3);
  UpdateTask* task = manager.FindTask(id);
  ASSERT_TRUE(task->Start());
  EXPECT_TRUE(task->IsRunning());
  EXPECT_FALSE(task->Start());
  // The request comes from the worker, so the count means something only after the first one has
  // arrived. The worker is then waiting on the silent server when StopAll runs.
  ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
  EXPECT_EQ(server.RequestCount(), 1u);
  manager.StopAll();
  EXPECT_FALSE(task->IsRunning());
  EXPECT_EQ(manager.TaskCount(), 1u);  // stopped tasks stay until removed
  // Draining the queue leaves the final event in last, which must be the abort.
  TaskEvent event, last;
  while (task->PopEvent(&event)) last = event;
  EXPECT_EQ(last.kind, update::kEventAborted);
  EXPECT_EQ(last.text, "任务被终止!");
}

// A task whose worker ignores the stop request until it is let go.
class StubbornTask : public UpdateTask {
 public:
  // Both flags belong to the test and are only pointed to, so they must outlive the task and its
  // worker.
  StubbornTask(std::atomic<bool>* release, std::atomic<bool>* destroyed)
      : UpdateTask(-7, {"S", "s", 0, "S.xml.zip", "", "S\\", "Update\\S\\", 3}, "\\tmp\\", {},
                   std::make_shared<update::NotifyLink>()),
        release_(release),
        destroyed_(destroyed) {}
  ~StubbornTask() override { *destroyed_ = true; }
  // Only the release flag ends the loop; cancellation is never looked at, so Stop has to run into
  // its time limit.
  int Run() override {
    while (!*release_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return 5;
  }

 private:
  std::atomic<bool>* release_;
  std::atomic<bool>* destroyed_;
};

TEST(TaskManager, AWorkerThatDoesNotStopKeepsItsTaskUntilItEnds) {
  std::atomic<bool> release{false}, destroyed{false};
  auto task = std::make_shared<StubbornTask>(&release, &destroyed);
  ASSERT_TRUE(task->Start());
  // The 3000 ms of the stop wait pass on the layer clock; a fast pace keeps
  // the test short.
  platform::clock::SetTestClock(GetTickCount(), 100.0);
  // steady_clock is separate from the layer clock and measures real time: 3000 ms at pace 100 take
  // about 30 ms, well below the 2 s limit, while a wait at normal pace would exceed it.
  const auto started = std::chrono::steady_clock::now();
  task->Stop();
  platform::clock::UseRealClock();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_TRUE(task->IsCancelled());
  // Drops the test's own reference, so from here the worker's reference keeps the object alive.
  task.reset();
  EXPECT_FALSE(destroyed);  // the worker still holds it
  release = true;
  // The destructor runs when the worker lets go, at a moment the test can't predict, so the flag
  // is polled for up to 5 s.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!destroyed && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace update_test
