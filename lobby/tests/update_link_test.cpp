// The update client's link: the window placement message as the channel
// gets it, the connection events carried from the channel's thread to the
// dispatcher window's, the process check, and the shutdown of a worker.
#include "lobby/UpdateLink.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lobby {
namespace {

// Records the blocks sent; connects and disconnects from a thread of its own.
class StandInChannel : public Channel {
 public:
  int Send(const void* block, uint32_t size) override {
    const auto* bytes = static_cast<const uint8_t*>(block);
    blocks.emplace_back(bytes, bytes + size);
    return sendResult;
  }
  void Close() override { ++closed; }
  void Release() override { ++released; }
  void Connect(ChannelSink* sink, uint32_t value) {
    std::thread([=, this] { sink->OnConnected(this, value); }).join();
  }
  void Disconnect(ChannelSink* sink, uint32_t value) {
    std::thread([=, this] { sink->OnDisconnected(this, value); }).join();
  }

  std::vector<std::vector<uint8_t>> blocks;
  int sendResult = 1;
  int closed = 0;
  int released = 0;
};

struct Event {
  UINT message;
  uint32_t value;
  DWORD thread;
};

class RecordingLink : public PatchManagerLink {
 public:
  void OnMessage(Channel*, const void*, uint32_t) override {}
  std::vector<Event> events;

 protected:
  void OnChannelConnected(uint32_t value) override {
    events.push_back({kConnectedMessage, value, GetCurrentThreadId()});
    PatchManagerLink::OnChannelConnected(value);
  }
  void OnChannelDisconnected(uint32_t value) override {
    events.push_back({kDisconnectedMessage, value, GetCurrentThreadId()});
    PatchManagerLink::OnChannelDisconnected(value);
  }
};

bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(UpdateLinkTest, TheWindowPlacementReachesTheChannelAsThirtyTwoLittleEndianBytes) {
  RecordingLink link;
  EXPECT_EQ(link.SendWindowPos(0, -1, -1, -1, -1, 0x43), 0);  // no channel: nothing sent

  StandInChannel channel;
  channel.sendResult = 7;
  link.SetChannel(&channel);
  EXPECT_EQ(link.SendWindowPos(0, -1, -1, -1, -1, 0x43), 7);  // the connected flag is not asked
  std::vector<uint8_t> expected = {0x20, 0, 0, 0, 0x17, 0x32, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) expected.push_back(0xFF);
  for (const uint8_t b : {0x43, 0, 0, 0}) expected.push_back(b);
  ASSERT_EQ(channel.blocks.size(), 1u);
  EXPECT_EQ(channel.blocks[0], expected);

  link.SendWindowPos(0x1234, 10, 20, 300, 400, 0x40);
  WindowPosMessage message;
  ASSERT_EQ(channel.blocks[1].size(), sizeof message);
  std::memcpy(&message, channel.blocks[1].data(), sizeof message);
  EXPECT_EQ(message.insertAfter, 0x1234u);
  EXPECT_EQ(message.height, 400);
  EXPECT_EQ(message.flags, 0x40u);

  link.Shutdown();
  EXPECT_EQ(channel.closed, 1);
  EXPECT_EQ(channel.released, 1);
  EXPECT_EQ(link.SendWindowPos(0, -1, -1, -1, -1, 0x43), 0);
}

TEST(UpdateLinkTest, ChannelEventsArriveOnTheDispatcherWindowsThread) {
  RecordingLink link;
  ASSERT_TRUE(link.Initialise(nullptr));
  char name[64] = {};
  GetClassNameA(link.dispatcherWindow(), name, sizeof name);
  EXPECT_STREQ(name, "MsgDispatcherWnd");
  StandInChannel channel;
  EXPECT_EQ(link.IsConnected(), 0);

  channel.Connect(&link, 5);
  EXPECT_EQ(link.IsConnected(), 0);  // posted: nothing runs before the thread pumps
  ASSERT_TRUE(PumpUntil([&] { return link.events.size() == 1; }));
  EXPECT_EQ(link.events[0].message, 6366u);
  EXPECT_EQ(link.events[0].value, 5u);
  EXPECT_EQ(link.events[0].thread, GetCurrentThreadId());
  EXPECT_EQ(link.IsConnected(), 1);

  channel.Disconnect(&link, 9);
  ASSERT_TRUE(PumpUntil([&] { return link.events.size() == 2; }));
  EXPECT_EQ(link.events[1].message, 6367u);
  EXPECT_EQ(link.events[1].value, 9u);
  EXPECT_EQ(link.events[1].thread, GetCurrentThreadId());
  EXPECT_EQ(link.IsConnected(), 0);

  // After the shutdown the window is gone and a late event is dropped.
  const HWND dispatcher = link.dispatcherWindow();
  link.Shutdown();
  EXPECT_FALSE(IsWindow(dispatcher));
  channel.Connect(&link, 1);
  PumpUntil([] { return true; });
  EXPECT_EQ(link.events.size(), 2u);
}

TEST(UpdateLinkTest, IsProcessRunningByIdAndByHandle) {
  EXPECT_FALSE(IsProcessRunning(0));
  EXPECT_TRUE(IsProcessRunning(GetCurrentProcessId()));

  std::string command = "\\bin\\sleep 30";
  PROCESS_INFORMATION child{};
  STARTUPINFOA start{};
  start.cb = sizeof start;
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &child));
  EXPECT_TRUE(IsProcessRunning(child.dwProcessId));
  EXPECT_TRUE(IsProcessHandleRunning(child.hProcess));

  ASSERT_TRUE(TerminateProcess(child.hProcess, 0));
  ASSERT_EQ(WaitForSingleObject(child.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(IsProcessRunning(child.dwProcessId));
  EXPECT_FALSE(IsProcessHandleRunning(child.hProcess));
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EnableDebugPrivilege();  // nothing to raise
}

// Each worker ends when `release` is set; an obedient one also at its stop event.
std::atomic<bool> g_release{false};
std::atomic<bool> g_running{false};
std::atomic<bool> g_obedient{false};

DWORD WINAPI Worker(LPVOID argument) {
  auto* link = static_cast<PatchManagerLink*>(argument);
  const HANDLE stop = link->stopEvent();
  g_running = true;
  while (!g_release) {
    if (g_obedient && WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  g_running = false;
  return 0;
}

TEST(UpdateLinkTest, ShutdownGivesTheWorkerThreeSecondsThenLeavesItDetached) {
  struct Case {
    bool obedient;
    bool detached;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.obedient);
    g_release = false;
    g_obedient = c.obedient;
    platform::clock::SetTestClock(1000000, 10.0);  // ten layer seconds a second
    platform::CaptureDebugOutput(true);
    {
      RecordingLink link;
      ASSERT_TRUE(link.Initialise(&Worker));
      ASSERT_TRUE(PumpUntil([] { return g_running.load(); }));
      const HWND dispatcher = link.dispatcherWindow();
      const uint64_t before = platform::clock::NowMs();
      link.Shutdown();
      const uint64_t elapsed = platform::clock::NowMs() - before;
      EXPECT_EQ(link.workerThread(), 0u);
      EXPECT_EQ(link.stopEvent(), 0u);
      EXPECT_FALSE(IsWindow(dispatcher));
      if (c.detached) {
        EXPECT_GE(elapsed, 3000u);
        EXPECT_LT(elapsed, 5000u);
        EXPECT_TRUE(g_running.load());
        EXPECT_NE(platform::TakeDebugOutput().find("update client worker"), std::string::npos);
      } else {
        EXPECT_LT(elapsed, 3000u);
        EXPECT_EQ(platform::TakeDebugOutput().find("update client worker"), std::string::npos);
      }
    }
    platform::CaptureDebugOutput(false);
    platform::clock::UseRealClock();
    g_release = true;
    ASSERT_TRUE(PumpUntil([] { return !g_running.load(); }));
  }
}

}  // namespace
}  // namespace lobby
