/*
 * Prepares an old and a new file tree, publishes the new one for two HTTP servers, runs an update
 * task against them and collects its events. SetUp comes first, then Publish, which also creates
 * the servers and the manager that Run needs. An event arrives in two halves: a window message
 * carries the task id and the kind, and the full event is popped from the task itself. The
 * messages must be pumped on the thread that created the window, because PeekMessage sees just the
 * calling thread's queue.
 */
#include "task_fixture.h"

#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "update/core/StagedInstall.h"
#include "common/md5_stream.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace update_test {
namespace fs = std::filesystem;

namespace {

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND MakeSinkWindow() {
  // The static runs the registration once per process; a second registration of the same class
  // name would fail, and each test makes its own window.
  static const bool registered = [] {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = SinkProc;
    window_class.lpszClassName = "UpdateTaskTestSink";
    return RegisterClassA(&window_class) != 0;
  }();
  if (!registered) return 0;
  // A message-only window: it is never shown and gets no broadcasts, but it has a queue to post
  // to.
  return CreateWindowExA(0, "UpdateTaskTestSink", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, nullptr);
}

bool IsFinal(int32_t kind) {
  return kind == update::kEventFinished || kind == update::kEventUpToDate || kind == update::kEventFailed ||
         kind == update::kEventAborted;
}

}  // namespace

// ---- the fixture ----------------------------------------------------------

void TaskRun::SetUp() {
  new_files_ = {{"a.txt", "alpha, unchanged\n"},
                {"b.txt", "bravo, unchanged\n"},
                {"sub/c.txt", "charlie, version two\n" + std::string(3000, 'c')},
                {"p1.dat", RandomBytes(24 * 1024, 1)},
                {"p2.dat", RandomBytes(24 * 1024, 2)}};
  // a.txt and b.txt stay the same in both trees, so a run has to replace exactly sub/c.txt, p1.dat
  // and p2.dat.
  old_files_ = new_files_;
  old_files_["sub/c.txt"] = "charlie, version one\n";
  old_files_["p1.dat"] = RandomBytes(20 * 1024, 11);
  old_files_["p2.dat"] = RandomBytes(20 * 1024, 12);
  for (const auto& [path, bytes] : new_files_) WriteFile(root_.Linux("new/" + path), bytes);
  for (const auto& [path, bytes] : old_files_) WriteFile(Installed(path), bytes);
  WriteFile(root_.Linux("x"), "sentinel");
  fs::create_directories(root_.Linux("prog"));
  window_ = MakeSinkWindow();
  ASSERT_NE(window_, 0u);
}

void TaskRun::TearDown() {
  // The manager goes first, so that its tasks are gone before the servers they talk to and the
  // window they notify.
  manager_.reset();
  // The servers exist only after Publish, so a test that never published has null pointers here.
  if (first_) first_->Stop();
  if (second_) second_->Stop();
  if (window_) DestroyWindow(window_);
}

void TaskRun::Publish(const std::function<void(peers::update::PublishOptions&)>& tweak) {
  peers::update::PublishOptions options;
  options.source = root_.Linux("new");
  // Publishing twice in one test gives "out0" and "out1", so files of the first publication can't
  // be served with the second.
  output_ = root_.Linux("out" + std::to_string(publications_++));
  options.output = output_;
  options.key = kKey;
  options.version = "20";
  options.packages["pack"] = {"p1.dat", "p2.dat"};
  // Applied after the defaults, so a test can replace any of them.
  if (tweak) tweak(options);
  std::string error;
  ASSERT_TRUE(peers::update::Publish(options, &published_, &error)) << error;
  // A second Publish keeps the servers and points them to the new folder, while the manager is
  // replaced and its tasks go with it.
  if (!first_) first_ = std::make_unique<peers::HttpResponder>();
  if (!second_) second_ = std::make_unique<peers::HttpResponder>();
  first_->ServeFolder(output_);
  second_->ServeFolder(output_);
  MakeManager();
}

void TaskRun::MakeManager() {
  manager_ = std::make_unique<update::UpdateTaskManager>();
  manager_->SetProgramFolder(root_.System("prog"));
  manager_->SetNotifyWindow(window_);
  manager_->AddServer("first", first_->Url("/"), 0, 10);
  manager_->AddServer("second", second_->Url("/"), 0, 100);
}

std::map<std::string, std::string> TaskRun::NewDigests() const {
  std::map<std::string, std::string> out;
  for (const auto& [path, bytes] : new_files_) out[path] = common::Md5OfText(bytes);
  return out;
}

int TaskRun::Hits(const peers::HttpResponder& server, const std::string& path) const {
  const auto hits = server.Hits();
  auto it = hits.find(path);
  // A path that was never requested has no entry, which counts as 0.
  return it == hits.end() ? 0 : it->second;
}

TaskRun::Result TaskRun::Run(int32_t flags, const std::function<void(update::UpdateTask&)>& configure,
                             const std::string& list_address, int timeout_ms) {
  Result result;
  result.id = manager_->AddTask(kKey, "象棋", 0, list_address, kNetPath, kInstallPath, kLocalPath, flags);
  update::UpdateTask* task = manager_->FindTask(result.id);
  // With no task the result has no events and `ended` stays false, so the caller's checks fail.
  if (!task) return result;
  // Settings and observers have to be in place before the worker starts.
  if (configure) configure(*task);
  const auto started = std::chrono::steady_clock::now();
  task->Start();
  Pump(&result, timeout_ms);
  result.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  return result;
}

void TaskRun::Pump(Result* result, int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool final_seen = false;
  while (std::chrono::steady_clock::now() < until) {
    MSG msg{};
    bool any = false;
    // Window 0 means every window of this thread; messages that are not task events are dispatched
    // as usual.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      any = true;
      if (msg.message == update::kTaskEventMessage && msg.hwnd == window_) {
        update::UpdateTask* task = manager_->FindTask(static_cast<int32_t>(msg.wParam));
        update::TaskEvent event;
        if (task && task->PopEvent(&event)) {
          // The popped event must be of the kind its message announced, which shows that the
          // messages and the task's queue keep the same order.
          EXPECT_EQ(event.kind, static_cast<int32_t>(msg.lParam));
          final_seen = final_seen || IsFinal(event.kind);
          result->events.push_back(std::move(event));
        }
      } else {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    update::UpdateTask* task = manager_->FindTask(result->id);
    // A final event alone is not enough: the queue must also have been empty in this pass and the
    // worker must have stopped. A test may then look at the files without racing the worker. A
    // task already removed counts as stopped.
    if (final_seen && !any && (!task || !task->IsRunning())) {
      result->ended = true;
      return;
    }
    if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace update_test
