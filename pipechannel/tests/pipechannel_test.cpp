// The channel between this process and a helper process on the desktop.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pipechannel/channel_socket.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/user/winuser.h"

namespace {

using namespace pipechannel;

bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  while (!done()) {
    if (GetTickCount() > end) return false;
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
      if (GetTickCount() > end) return done();  // a notice that comes for ever
    }
    usleep(1000);
  }
  return true;
}

struct Library {
  Library() {
    platform::AddModuleRoot(PIPECHANNEL_WORK_DIR);
    module = LoadLibraryA(PIPECHANNEL_WORK_DIR "/Bin/PipeChannel.so");
    if (!module) return;
    init = reinterpret_cast<PipeChannelInitializeFn>(GetProcAddress(module, "PipeChannelInitialize"));
    create = reinterpret_cast<PipeChannelCreateInterfaceFn>(GetProcAddress(module, "PipeChannelCreateInterface"));
    if (init) init(0);
  }
  ChannelSocket* New() {
    ChannelSocket* s = nullptr;
    return create && create(&kChannelSocketId, reinterpret_cast<void**>(&s)) == 0 ? s : nullptr;
  }
  HMODULE module = 0;
  PipeChannelInitializeFn init = nullptr;
  PipeChannelCreateInterfaceFn create = nullptr;
};

class Recording : public ChannelListener {
 public:
  std::vector<std::pair<std::string, int>> calls;
  std::string data;
  int read_size = 4096;
  bool busy_until_peer_gone = false;
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& c : calls) n += c.first == what;
    return n;
  }
  void OnChannelData(ChannelSocket* s, int status) override {
    calls.emplace_back("data", status);
    if (busy_until_peer_gone) {
      // A reader busy elsewhere: records keep arriving (sent messages are
      // handled) while its own notifications wait, until the peer has gone.
      busy_until_peer_gone = false;
      const HWND peer = s->GetPeerWindow();
      const DWORD end = GetTickCount() + 10000;
      MSG msg;
      while (IsWindow(peer) && GetTickCount() < end) {
        PeekMessageA(&msg, 0, WM_APP + 0x3ff0, WM_APP + 0x3ff0, PM_REMOVE);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE);
      }
    }
    char bytes[4096];
    const int n = s->Recv(bytes, read_size);
    if (n > 0) data.append(bytes, static_cast<size_t>(n));
  }
  void OnChannelUnused(ChannelSocket*, int status) override { calls.emplace_back("unused", status); }
  void OnChannelAccept(ChannelSocket*, int status) override { calls.emplace_back("accept", status); }
  void OnChannelConnect(ChannelSocket*, int status) override { calls.emplace_back("connect", status); }
  void OnChannelClosed(ChannelSocket*, int status) override { calls.emplace_back("closed", status); }
};

// The helper process with its listening end.
class Helper {
 public:
  Helper() {
    char folder[] = "/tmp/pipechannel-XXXXXX";
    folder_ = mkdtemp(folder) ? folder : "";
    const std::string file = folder_ + "/window";
    std::string command = "\"" + std::string(PIPECHANNEL_HELPER) + "\" " + file;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_)) return;
    PumpUntil([&] { return std::filesystem::exists(file); }, 10000);
    std::ifstream in(file);
    unsigned value = 0;
    in >> value;
    window_ = static_cast<HWND>(value);
  }
  ~Helper() {
    End();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void End() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hProcess);
    if (process_.hThread) CloseHandle(process_.hThread);
    process_ = {};
  }
  HWND window() const { return window_; }

 private:
  std::string folder_;
  PROCESS_INFORMATION process_{};
  HWND window_ = 0;
};

TEST(PipeChannel, ConnectsToAnotherProcessAndMovesData) {
  Library lib;
  ASSERT_TRUE(lib.module != 0);
  Helper helper;
  ASSERT_NE(helper.window(), 0u);
  ChannelSocket* client = lib.New();
  ASSERT_NE(client, nullptr);
  Recording events;
  events.read_size = 10;
  client->SetListener(&events);
  ASSERT_EQ(client->Connect(0, helper.window()), 0);
  ASSERT_TRUE(PumpUntil([&] { return events.Count("connect") == 1; }));
  EXPECT_EQ(events.calls.front(), (std::pair<std::string, int>{"connect", 0}));
  EXPECT_EQ(client->IsConnected(), 1);
  EXPECT_EQ(client->GetPeerWindow(), helper.window());
  // An empty send is delivered as a record of no bytes, to an end that has
  // received nothing yet.
  EXPECT_EQ(client->Send("", 0), 0);
  // 30 bytes read 10 at a time: the data notification comes again.
  ASSERT_EQ(client->Send("go", 2), 2);
  ASSERT_TRUE(PumpUntil([&] { return events.data.size() == 30; }));
  EXPECT_EQ(events.data, "abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_GE(events.Count("data"), 3);
  // A send takes at most 4096 bytes.
  std::vector<uint8_t> big(5000, 7);
  EXPECT_EQ(client->Send(big.data(), 5000), 4096);
  EXPECT_EQ(client->Send(big.data(), 904), 904);
  char none[4];
  EXPECT_EQ(client->Recv(none, 4), kChannelNothingToRead);
  // The peer process ending: closed with -10002 within about a second.
  helper.End();
  const DWORD ended = GetTickCount();
  ASSERT_TRUE(PumpUntil([&] { return events.Count("closed") == 1; }, 3000));
  EXPECT_LE(GetTickCount() - ended, 2100u);
  EXPECT_EQ(events.calls.back(), (std::pair<std::string, int>{"closed", kChannelPeerGone}));
  EXPECT_EQ(client->Send(big.data(), 1), kChannelError);
  client->Close();
  client->Release();
}

// The peer sends 12288 bytes and closes at once while the reader is busy;
// read 10 bytes a notification, every byte comes before the closed notice.
TEST(PipeChannel, AClosedPeersLastBytesAreReadBeforeItsClose) {
  Library lib;
  Helper helper;
  ASSERT_NE(helper.window(), 0u);
  ChannelSocket* client = lib.New();
  Recording events;
  events.read_size = 10;
  client->SetListener(&events);
  ASSERT_EQ(client->Connect(0, helper.window()), 0);
  ASSERT_TRUE(PumpUntil([&] { return events.Count("connect") == 1; }));
  events.busy_until_peer_gone = true;
  ASSERT_EQ(client->Send("burst", 5), 5);
  ASSERT_TRUE(PumpUntil([&] { return events.Count("closed") == 1; }, 20000));
  EXPECT_EQ(events.calls.back(), (std::pair<std::string, int>{"closed", 0}));
  std::string expected(12288, 0);
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>(i % 251);
  EXPECT_EQ(events.data.size(), expected.size());
  EXPECT_TRUE(events.data == expected);
  char none[4];
  EXPECT_LT(client->Recv(none, 4), 0);
  client->Close();
  client->Release();
}

// A connect record from an end that is not the peer leaves a connected
// client as it was: no notice, and the link still carries data.
TEST(PipeChannel, AStrayConnectLeavesAConnectedClientConnected) {
  Library lib;
  Helper helper;
  ASSERT_NE(helper.window(), 0u);
  ChannelSocket* client = lib.New();
  ChannelSocket* stray = lib.New();
  Recording events, stray_events;
  client->SetListener(&events);
  stray->SetListener(&stray_events);
  ASSERT_EQ(client->Connect(0, helper.window()), 0);
  ASSERT_TRUE(PumpUntil([&] { return events.Count("connect") == 1; }));
  ASSERT_EQ(stray->Connect(0, client->GetWindow()), 0);
  ASSERT_EQ(client->Send("go", 2), 2);
  ASSERT_TRUE(PumpUntil([&] { return events.data.size() == 30; }));
  EXPECT_EQ(events.Count("connect"), 1);
  EXPECT_EQ(events.Count("closed"), 0);
  EXPECT_EQ(client->IsConnected(), 1);
  EXPECT_EQ(client->GetPeerWindow(), helper.window());
  EXPECT_EQ(stray_events.Count("connect"), 0);
  stray->Close();
  stray->Release();
  client->Close();
  client->Release();
}

TEST(PipeChannel, ASecondConnectDropsTheFirstAndTheServerListensOn) {
  Library lib;
  Helper helper;
  ASSERT_NE(helper.window(), 0u);
  ChannelSocket* first = lib.New();
  ChannelSocket* second = lib.New();
  Recording first_events, second_events;
  first->SetListener(&first_events);
  second->SetListener(&second_events);
  ASSERT_EQ(first->Connect(0, helper.window()), 0);
  ASSERT_TRUE(PumpUntil([&] { return first_events.Count("connect") == 1; }));
  ASSERT_EQ(second->Connect(0, helper.window()), 0);
  ASSERT_TRUE(PumpUntil([&] { return second_events.Count("connect") == 1 && first_events.Count("closed") == 1; }));
  EXPECT_EQ(second_events.calls.front().second, kChannelConnectFailed);
  EXPECT_EQ(first_events.calls.back(), (std::pair<std::string, int>{"closed", 0}));
  // A send to the dropped peer is not reported as delivered.
  EXPECT_LT(first->Send("x", 1), 0);
  // The server still listens: a new connect is taken.
  second->Close();
  ASSERT_EQ(second->Connect(0, helper.window()), 0);
  ASSERT_TRUE(PumpUntil([&] { return second_events.Count("connect") == 2; }));
  EXPECT_EQ(second_events.calls.back(), (std::pair<std::string, int>{"connect", 0}));
  first->Close();
  second->Close();
  first->Release();
  second->Release();
}

// A connect request a listening end answers with one of its own: from the
// end's own window, or from another listening end, whose answers would be
// taken as requests in turn. Each ends at once, and the end still takes a
// client.
TEST(PipeChannel, AConnectFromItselfOrAnotherServerEnds) {
  Library lib;
  ASSERT_TRUE(lib.create);
  for (const bool from_itself : {true, false}) {
    SCOPED_TRACE(from_itself ? "from its own window" : "from another listening end");
    ChannelSocket* server = lib.New();
    ChannelSocket* other = lib.New();
    ChannelSocket* client = lib.New();
    Recording server_events, other_events, client_events;
    server->SetListener(&server_events);
    other->SetListener(&other_events);
    client->SetListener(&client_events);
    ASSERT_EQ(server->Create("server", 0), 0);
    ASSERT_EQ(server->Listen(), 0);
    ASSERT_EQ(other->Create("other", 0), 0);
    ASSERT_EQ(other->Listen(), 0);
    const HWND sender = from_itself ? server->GetWindow() : other->GetWindow();
    uint8_t record[kControlRecordSize] = {};
    record[8] = static_cast<uint8_t>(sender);
    record[9] = static_cast<uint8_t>(sender >> 8);
    record[10] = static_cast<uint8_t>(sender >> 16);
    record[11] = static_cast<uint8_t>(sender >> 24);
    COPYDATASTRUCT data{kRecordConnect, sizeof record, record};
    SendMessageA(server->GetWindow(), WM_COPYDATA, static_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(server->IsConnected(), 0);
    ASSERT_EQ(client->Connect(0, server->GetWindow()), 0);
    ASSERT_TRUE(PumpUntil([&] { return client_events.Count("connect") == 1; }));
    EXPECT_EQ(client_events.calls.back(), (std::pair<std::string, int>{"connect", 0}));
    EXPECT_EQ(server->IsConnected(), 1);
    EXPECT_EQ(server->GetPeerWindow(), client->GetWindow());
    EXPECT_EQ(server_events.Count("accept"), 1);
    // Its own record changed nothing: no peer was taken, none dropped.
    if (from_itself) EXPECT_EQ(server_events.Count("closed"), 0);
    for (ChannelSocket* end : {client, other, server}) {
      end->Close();
      end->Release();
    }
  }
}

TEST(PipeChannel, ExportsAndOperationsRefuseWhatTheyCannotDo) {
  Library lib;
  ASSERT_TRUE(lib.create);
  void* out = reinterpret_cast<void*>(0x1234);
  ChannelId wrong = kChannelSocketId;
  wrong.data1 ^= 1;
  EXPECT_EQ(lib.create(&wrong, &out), kChannelNoInterface);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(lib.create(&kChannelSocketId, nullptr), kChannelNullPointer);
  EXPECT_EQ(lib.init(0), 0);  // already registered
  // A second user's release leaves the class to the first.
  auto uninit = reinterpret_cast<PipeChannelUninitializeFn>(GetProcAddress(lib.module, "PipeChannelUninitialize"));
  ASSERT_TRUE(uninit);
  EXPECT_EQ(uninit(), 0);
  ChannelSocket* s = lib.New();
  ASSERT_NE(s, nullptr);
  Recording events;
  s->SetListener(&events);
  void* listener = nullptr;
  EXPECT_EQ(s->QueryInterface(&kChannelListenerId, &listener), 0);
  EXPECT_EQ(listener, static_cast<ChannelListener*>(&events));
  EXPECT_EQ(s->QueryInterface(&wrong, &listener), kChannelNoInterface);
  EXPECT_EQ(s->Reference(), kChannelNotImplemented);
  EXPECT_EQ(s->Listen(), kChannelError);  // no window
  EXPECT_EQ(s->Connect(0, static_cast<HWND>(0x7ffffff0)), kChannelError);  // not a window
  ASSERT_EQ(s->Create("", 0), 0);
  char name[64] = {};
  s->GetName(name, sizeof name);
  EXPECT_STREQ(name, kChannelWindowClass);
  EXPECT_EQ(s->Create("again", 0), kChannelError);
  ASSERT_EQ(s->Listen(), 0);
  EXPECT_EQ(s->Listen(), kChannelError);
  EXPECT_EQ(s->Send("x", 1), kChannelError);  // no peer window
  EXPECT_EQ(s->IsConnected(), 0);
  s->Close();
  EXPECT_EQ(s->GetWindow(), 0u);
  s->Release();
}

}  // namespace
