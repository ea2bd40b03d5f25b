// The window-message sockets against loopback servers of the test: events
// come to the sink on this thread through the hidden window's message 2024.
#include "doudizhu/engine/socket/net_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "peers/loopback.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"
#include "shell_fixture.h"

namespace doudizhu::engine {
namespace {

// What the sink hears, as short lines, and on which thread.
class RecordingSink : public SocketSink {
 public:
  // Each callback adds one line of name, space and error, so a clean connect is noted as "connect
  // 0". Order and repeats are kept, and some tests compare the whole list.
  std::vector<std::string> heard;
  std::string data;
  // Must stay within 64, the size of the buffer in OnReceiveReady. A smaller value leaves bytes
  // behind in the socket, which has to bring another receive event.
  int readSize = 64;
  bool destroyOnClose = false;
  bool wrongThread = false;
  std::function<void(NetSocket*)> onAccept;

  void OnReceiveReady(NetSocket* socket, int32_t error) override {
    Note("receive", error);
    char buffer[64];
    // One read per event, with no loop until the socket is empty: the tests rely on a further
    // event for the rest.
    const int32_t n = socket->Receive(buffer, readSize, 0);
    if (n > 0) data.append(buffer, n);
  }
  void OnSendReady(NetSocket*, int32_t error) override { Note("send", error); }
  void OnAcceptReady(NetSocket* socket, int32_t error) override {
    Note("accept", error);
    if (onAccept) onAccept(socket);
  }
  void OnConnectFinished(NetSocket*, int32_t error) override { Note("connect", error); }
  void OnConnectionClosed(NetSocket* socket, int32_t error) override {
    Note("close", error);
    // The socket is destroyed inside its own callback, so nothing here may touch it afterwards.
    if (destroyOnClose) socket->Destroy();
  }
  bool Heard(const std::string& line) const {
    for (const std::string& h : heard)
      if (h == line) return true;
    return false;
  }

 private:
  void Note(const char* what, int32_t error) {
    if (GetCurrentThreadId() != thread_) wrongThread = true;
    heard.push_back(std::string(what) + " " + std::to_string(error));
  }
  // Taken when the sink is built, so a sink has to be created on the thread that pumps the
  // messages; otherwise Note reports a wrong thread.
  DWORD thread_ = GetCurrentThreadId();
};

class NetSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::engine::test::StartHeadlessDesktop();
    ASSERT_EQ(StartNetwork(), 0);
  }
  void TearDown() override {
    // Destroys everything Make handed out, closed or not. A test that destroys a socket itself
    // must therefore take it from NetSocket::Create and keep it out of this list.
    for (NetSocket* s : sockets_) s->Destroy();
    // The last Destroy ends the message loop with a WM_QUIT; it is removed here so that it cannot
    // show up in the next test's pump.
    Drain();
    platform::winsock::WSACleanup();
  }
  NetSocket* Make(SocketSink* sink) {
    NetSocket* s = NetSocket::Create();
    EXPECT_NE(s, nullptr);
    s->SetSink(sink);
    sockets_.push_back(s);
    return s;
  }
  // Dispatches until `done` or three seconds; remembers the numbers of the
  // messages the socket window got.
  bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      MSG msg;
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          quit_ = true;
          continue;
        }
        // Noted before the dispatch, because a handler may destroy the window. The test for 0
        // matters: without sockets GetSocketWindow gives 0, and messages posted to the thread,
        // whose hwnd is also 0, would count as the window's.
        if (msg.hwnd != 0 && msg.hwnd == GetSocketWindow()) windowMessages_.push_back(msg.message);
        DispatchMessageA(&msg);
      }
      // Asked only once the queue is empty, so events after the awaited one may already have been
      // delivered when this returns.
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The condition never holds, so the full time passes. Used to show that nothing more arrives.
  void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }
  void Drain() {
    MSG msg;
    // Removes without dispatching, so no window procedure runs for what is left.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
  }

  std::vector<NetSocket*> sockets_;
  std::vector<UINT> windowMessages_;
  bool quit_ = false;
};

// The 12 bytes are read 5 at a time, as 5, 5 and 2, which makes exactly three receive events. The
// close event has to wait until the last byte is read.
TEST_F(NetSocketTest, ConnectReceiveAgainWhileDataRemainsThenClose) {
  peers::LoopbackServer server([](int fd) {
    peers::WriteAll(fd, "hello world!");
    // Ends only the sending side, which the client sees as an orderly close with error 0.
    shutdown(fd, SHUT_WR);
  });
  RecordingSink sink;
  sink.readSize = 5;  // less than what arrived
  NetSocket* s = Make(&sink);
  EXPECT_FALSE(s->Connect(server.port(), "127.0.0.1"));  // the outcome comes as the connect event
  EXPECT_TRUE(s->IsOpen());
  ASSERT_TRUE(PumpUntil([&] { return sink.Heard("close 0"); }));
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"connect 0", "send 0", "receive 0", "receive 0", "receive 0",
                                                  "close 0"}));
  EXPECT_EQ(sink.data, "hello world!");
  EXPECT_FALSE(sink.wrongThread);
  ASSERT_FALSE(windowMessages_.empty());
  for (UINT m : windowMessages_) EXPECT_EQ(m, kSocketEventMessage);
  // The test never calls Close: the handle is given up as part of handling the close event.
  EXPECT_EQ(s->GetHandle(), kNoSocketHandle);
  EXPECT_FALSE(s->IsConnected());
}

TEST_F(NetSocketTest, FailedConnectsReachTheSinkAndCloseTheHandle) {
  struct Case {
    const char* name;
    const char* host;
    uint16_t port;
    int error;
  } cases[] = {
      {"refused port", "127.0.0.1", peers::RefusedPort(), WSAECONNREFUSED},
      {"unresolvable host", "no-such-host.invalid", 80, WSAHOST_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    NetSocket* s = Make(&sink);
    EXPECT_FALSE(s->Connect(c.port, c.host));
    ASSERT_TRUE(PumpUntil([&] { return !sink.heard.empty(); }));
    // The first event ends the wait above; these 20 ms would let a stray send or close event
    // through, and the exact comparison below would then fail.
    PumpFor(20);
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"connect " + std::to_string(c.error)}));
    EXPECT_EQ(s->GetHandle(), kNoSocketHandle);
    EXPECT_FALSE(s->IsOpen());
    EXPECT_FALSE(s->IsConnected());
  }
}

TEST_F(NetSocketTest, ConnectOnAnOpenSocketLeavesItAlone) {
  peers::LoopbackServer server([](int fd) { peers::ReadToEnd(fd, 2000); });
  RecordingSink sink;
  NetSocket* s = Make(&sink);
  s->Connect(server.port(), "127.0.0.1");
  const uint32_t connecting = s->GetHandle();
  // Connect also returns false for an attempt that is under way, so the result alone proves
  // nothing; the unchanged handle shows that no second attempt replaced the first.
  EXPECT_FALSE(s->Connect(server.port(), "127.0.0.1"));  // still connecting
  EXPECT_EQ(s->GetHandle(), connecting);
  ASSERT_TRUE(PumpUntil([&] { return sink.Heard("connect 0"); }));
  EXPECT_FALSE(s->Connect(server.port(), "127.0.0.1"));
  EXPECT_EQ(s->GetHandle(), connecting);
  EXPECT_TRUE(s->IsConnected());
  EXPECT_EQ(s->SendAll("ping", 4, 0), 4);
  char text[16] = {};
  uint16_t port = 0;
  EXPECT_TRUE(s->GetPeerName(text, &port));
  EXPECT_STREQ(text, "127.0.0.1");
  EXPECT_EQ(port, server.port());
  // Starts as a value that is not the expected address, so the check below shows that it was
  // written. The same address is also the return value.
  uint32_t address = 1;
  EXPECT_EQ(s->GetPeerAddress(&address), platform::winsock::inet_addr("127.0.0.1"));
  EXPECT_EQ(address, platform::winsock::inet_addr("127.0.0.1"));
  EXPECT_FALSE(s->GetLocalName(nullptr, &port));
}

TEST_F(NetSocketTest, EventsForHandlesNotInTheMapAreIgnored) {
  peers::LoopbackServer server([](int fd) { peers::ReadToEnd(fd, 2000); });
  RecordingSink sink;
  NetSocket* s = Make(&sink);
  s->Connect(server.port(), "127.0.0.1");
  ASSERT_TRUE(PumpUntil([&] { return sink.Heard("send 0"); }));
  // Kept because Close gives up the handle, while messages for it may still be in the queue.
  const uint32_t old = s->GetHandle();
  s->Close();
  sink.heard.clear();
  // Laid out as the system's own socket messages are: the handle in wParam, the event in the low
  // word of lParam and the error, here 0, in the high word.
  PostMessageA(GetSocketWindow(), kSocketEventMessage, old, FD_READ);
  PostMessageA(GetSocketWindow(), kSocketEventMessage, old, FD_CLOSE);
  PostMessageA(GetSocketWindow(), kSocketEventMessage, 0, FD_CLOSE);
  PumpFor(30);
  EXPECT_TRUE(sink.heard.empty());
  // Nor does a socket act on another handle's event.
  s->OnSelectEvent(old + 1000, FD_CLOSE);
  EXPECT_TRUE(sink.heard.empty());
}

// All sockets share one hidden window, counted by use: 2, then 1 with the window still there, then
// 0 with the window gone and a WM_QUIT in the queue.
TEST_F(NetSocketTest, DestroyingTheLastSocketDestroysTheWindowAndEndsTheLoop) {
  RecordingSink sink;
  NetSocket* first = NetSocket::Create();
  NetSocket* second = NetSocket::Create();
  ASSERT_TRUE(first && second);
  HWND window = GetSocketWindow();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  EXPECT_STREQ(name, kSocketWindowClass);
  EXPECT_EQ(GetSocketUseCount(), 2);
  first->Destroy();
  EXPECT_TRUE(IsWindow(window));
  PumpFor(5);
  // Checked between the two Destroy calls to show that the quit belongs to the last socket, not to
  // each one.
  EXPECT_FALSE(quit_);
  second->Destroy();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetSocketWindow(), (HWND)0);
  EXPECT_EQ(GetSocketUseCount(), 0);
  PumpFor(5);
  EXPECT_TRUE(quit_);
}

TEST_F(NetSocketTest, ASinkMayDestroyTheSocketWhenItCloses) {
  peers::LoopbackServer server([](int fd) {
    peers::WriteAll(fd, "bye");
    shutdown(fd, SHUT_WR);
  });
  RecordingSink sink;
  sink.destroyOnClose = true;
  // Not from Make, since the sink destroys this socket and TearDown would do so again.
  NetSocket* s = NetSocket::Create();
  s->SetSink(&sink);
  s->Connect(server.port(), "127.0.0.1");
  ASSERT_TRUE(PumpUntil([&] { return sink.Heard("close 0"); }));
  EXPECT_EQ(sink.data, "bye");
  EXPECT_EQ(GetSocketUseCount(), 0);
}

TEST_F(NetSocketTest, ListensAndAcceptsOnABoundAddress) {
  RecordingSink listening, served;
  NetSocket* refused = Make(&listening);
  EXPECT_FALSE(refused->Bind(0, "localhost"));  // a dotted address only
  EXPECT_EQ(refused->GetLastError(), WSAEINVAL);
  NetSocket* listener = Make(&listening);
  // Port 0 lets the system choose a free port; GetLocalName below tells which one the client must
  // use.
  ASSERT_TRUE(listener->Bind(0, "127.0.0.1"));
  ASSERT_TRUE(listener->Listen(5));
  char text[16];
  uint16_t port = 0;
  ASSERT_TRUE(listener->GetLocalName(text, &port));
  NetSocket* accepted = nullptr;
  listening.onAccept = [&](NetSocket* s) {
    // Only its not being null matters: Accept has to refuse it before using it as a socket.
    NetSocket* wrong = reinterpret_cast<NetSocket*>(&served);
    EXPECT_FALSE(s->Accept(nullptr));
    EXPECT_FALSE(s->Accept(&wrong));  // must hold null
    ASSERT_TRUE(s->Accept(&accepted));
    // Set while still inside the accept callback, before the pump goes on, so that the first
    // receive event already finds its sink.
    accepted->SetSink(&served);
    sockets_.push_back(accepted);
  };
  const int client = peers::ConnectLoopback(port);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(PumpUntil([&] { return accepted != nullptr; }));
  peers::WriteAll(client, "hi");
  ASSERT_TRUE(PumpUntil([&] { return served.data == "hi"; }));
  EXPECT_TRUE(accepted->IsConnected());
  ::close(client);
  ASSERT_TRUE(PumpUntil([&] { return served.Heard("close 0"); }));
}

}  // namespace
}  // namespace doudizhu::engine
