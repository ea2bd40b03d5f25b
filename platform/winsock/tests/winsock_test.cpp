/*
 * Drives the socket calls over real loopback connections and checks which window messages arrive,
 * in what order and with which error. The window procedure appends socket messages to a global
 * list and then runs an optional hook, through which a test reacts, for example by reading.
 * Messages get there only while a test pumps the queue, so events can also be left queued on
 * purpose. The fixture starts the library, makes the window and empties the list before a test;
 * the tests outside it do their own starting and stopping.
 */
#include "platform/winsock/winsock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/unique_fd.h"
#include "platform/user/winuser.h"

namespace {

using platform::winsock::WSAAsyncSelect;
using platform::winsock::WSACleanup;
using platform::winsock::WSAGetLastError;
using platform::winsock::WSAStartup;
namespace ws = platform::winsock;

constexpr UINT kSocketMessage = WM_USER + 1000;

// One message taken apart: the socket comes from wParam, the event from the low word of lParam and
// the error from the high word.
struct Event {
  UINT message;
  SOCKET socket;
  int event;
  int error;
  bool operator==(const Event& o) const {
    return message == o.message && socket == o.socket && event == o.event && error == o.error;
  }
};

// GoogleTest prints events with this when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.message << " s" << e.socket << " ev" << e.event << " err" << e.error << "}";
}

// Needs no lock: the window procedure runs inside DispatchMessageA on the test's own thread, not
// on the socket loop's.
std::vector<Event> received;
// What the window does with an event after recording it (reads, for one).
std::function<void(const Event&)> on_event;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Lower numbers are the window system's own messages, such as those sent while the window is
  // created, and get the default handling.
  if (message >= WM_USER) {
    Event e{message, static_cast<SOCKET>(wparam), WSAGETSELECTEVENT(lparam), WSAGETSELECTERROR(lparam)};
    received.push_back(e);
    if (on_event) on_event(e);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Dispatches until `done` or two seconds have passed.
bool PumpUntil(const std::function<bool()>& done, int ms = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Asked after the queue is drained and before the deadline is checked, so a condition met in
    // the last round still counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The condition never holds, so this dispatches for the whole time. Tests use it to give surplus
// events a chance to show up before they compare lists.
void PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

// Port 0 leaves the choice to the kernel; the caller reads the real port back with getsockname.
sockaddr_in Loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = ws::inet_addr("127.0.0.1");
  return a;
}

// The test's own peer: a plain listening socket on 127.0.0.1.
class Peer {
 public:
  // The kernel completes handshakes for a listening socket by itself, so a client can connect
  // before Accept is called.
  Peer() {
    listener_.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in a = Loopback(0);
    ::bind(listener_.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_.get(), 4);
    socklen_t length = sizeof a;
    ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
  }
  uint16_t port() const { return port_; }
  // The connection that came in (waits up to two seconds).
  int Accept() {
    pollfd p{listener_.get(), POLLIN, 0};
    // Bounds the wait, so a connection that never comes gives -1 instead of hanging in accept4.
    if (poll(&p, 1, 2000) != 1) return -1;
    conn_.reset(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    return conn_.get();
  }
  void Send(const std::string& bytes) { ASSERT_EQ(::send(conn_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t)bytes.size()); }
  void Close() { conn_.reset(); }
  // Lingering switched on with a time of zero makes the close send a reset instead of the orderly
  // end that Close produces.
  void Reset() {
    linger l{1, 0};
    setsockopt(conn_.get(), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    conn_.reset();
  }
  int conn() const { return conn_.get(); }

 private:
  platform::UniqueFd listener_;
  platform::UniqueFd conn_;
  uint16_t port_ = 0;
};

class Winsock : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs for every test, but the static makes the class registration happen once in the
    // process.
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.lpszClassName = "WinsockTestWindow";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    WSADATA data;
    ASSERT_EQ(WSAStartup(0x0101, &data), 0);
    window_ = CreateWindowExA(0, "WinsockTestWindow", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(window_, (HWND)0);
    // Emptied after the window exists, so the list starts with the test's own events.
    received.clear();
    on_event = nullptr;
  }
  void TearDown() override {
    // The hook holds references to locals of the test body, which no longer exist by now, so it
    // goes before the window is destroyed.
    on_event = nullptr;
    DestroyWindow(window_);
    // Balances SetUp. The count falls to zero, so sockets left open by a test that stopped early
    // are closed too.
    WSACleanup();
  }

  // A socket selected for every event and connecting to the peer.
  SOCKET ConnectAsync(uint16_t port) {
    SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_NE(s, INVALID_SOCKET);
    // Selecting comes before connecting: it makes the socket nonblocking and ensures that
    // FD_CONNECT has a window to go to.
    EXPECT_EQ(WSAAsyncSelect(s, window_, kSocketMessage, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE), 0);
    sockaddr_in a = Loopback(port);
    const int r = ws::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Over loopback the connect may finish at once or stay pending. Both are accepted, and the
    // window should see the same events either way.
    if (r != 0) {
      EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    }
    return s;
  }

  // Packs event and error the way Ev does, so a whole sequence can be compared with a list of Ev
  // values.
  std::vector<int> EventsOf(SOCKET s) const {
    std::vector<int> out;
    for (const Event& e : received) {
      if (e.socket == s) out.push_back(e.event | e.error << 16);
    }
    return out;
  }

  // Ignores the error, so it is also true for an FD_CONNECT that reports a failure.
  bool Seen(SOCKET s, int event) const {
    for (const Event& e : received)
      if (e.socket == s && e.event == event) return true;
    return false;
  }

  HWND window_ = 0;
};

// For example, Ev(FD_CONNECT, WSAECONNREFUSED) is 0x10 with 10061 (0x274D) above it: 0x274D0010.
constexpr int Ev(long event, int error = 0) { return static_cast<int>(event) | error << 16; }

// The event sequences a window receives over loopback.
TEST_F(Winsock, ConnectReportsOnceWithItsResult) {
  Peer peer;
  SOCKET s = ConnectAsync(peer.port());
  ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_WRITE); }));
  // Waiting on after the last expected event lets a repeated one arrive and spoil the exact
  // comparison.
  PumpFor(50);
  EXPECT_EQ(EventsOf(s), (std::vector<int>{Ev(FD_CONNECT), Ev(FD_WRITE)}));
  EXPECT_EQ(received[0].message, kSocketMessage);

  // A port nobody listens on.
  uint16_t closed_port;
  {
    // The inner scope closes the listener, leaving a port number that was valid a moment ago and
    // now has no listener.
    Peer gone;
    closed_port = gone.port();
  }
  SOCKET refused = ConnectAsync(closed_port);
  ASSERT_TRUE(PumpUntil([&] { return Seen(refused, FD_CONNECT); }));
  PumpFor(50);
  // A failed connect is not followed by FD_WRITE.
  EXPECT_EQ(EventsOf(refused), (std::vector<int>{Ev(FD_CONNECT, WSAECONNREFUSED)}));
  EXPECT_EQ(ws::closesocket(refused), 0);
  EXPECT_EQ(ws::closesocket(s), 0);
}

TEST_F(Winsock, ReadComesAgainWhileDataRemainsAndCloseAfterTheData) {
  struct Case {
    const char* name;
    int read_size;      // bytes the window takes per FD_READ
    bool close_after;   // the peer closes after sending
    std::vector<int> expected;
  };
  // In the first case the window finds 6, 4 and 2 bytes and then the 2 sent later, which makes
  // four reads. In the second, three single-byte reads empty the queue before the close may be
  // reported.
  const Case cases[] = {
      {"two bytes per read of six, then two more", 2, false,
       {Ev(FD_CONNECT), Ev(FD_WRITE), Ev(FD_READ), Ev(FD_READ), Ev(FD_READ), Ev(FD_READ)}},
      {"peer closes with three bytes unread", 1, true,
       {Ev(FD_CONNECT), Ev(FD_WRITE), Ev(FD_READ), Ev(FD_READ), Ev(FD_READ), Ev(FD_CLOSE)}},
      {"everything read at once, then the close", 64, true,
       {Ev(FD_CONNECT), Ev(FD_WRITE), Ev(FD_READ), Ev(FD_CLOSE)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    Peer peer;
    SOCKET s = ConnectAsync(peer.port());
    ASSERT_GE(peer.Accept(), 0);
    // The connect events are over before the hook is set and the peer sends, so the rest of the
    // sequence depends on the data alone.
    ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_WRITE); }));
    std::string got;
    on_event = [&](const Event& e) {
      if (e.event != FD_READ) return;
      char buffer[64];
      // This recv is what allows the next FD_READ or the FD_CLOSE; a window that did not read
      // would hear nothing more.
      const int n = ws::recv(s, buffer, c.read_size, 0);
      if (n > 0) got.append(buffer, n);
    };
    if (c.close_after) {
      peer.Send(c.read_size == 1 ? "xyz" : "everything");
      // Closed right after sending, so the end of the stream is typically there while bytes are
      // still unread.
      peer.Close();
      ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_CLOSE); }));
      EXPECT_EQ(got, c.read_size == 1 ? "xyz" : "everything");
    } else {
      peer.Send("abcdef");
      ASSERT_TRUE(PumpUntil([&] { return got.size() == 6; }));
      // Time for a wrong fourth FD_READ to appear after the six bytes are gone, before new data
      // gives a reason for one.
      PumpFor(50);
      peer.Send("gh");
      ASSERT_TRUE(PumpUntil([&] { return got.size() == 8; }));
      EXPECT_EQ(got, "abcdefgh");
    }
    PumpFor(50);
    EXPECT_EQ(EventsOf(s), c.expected);
    // The hook refers to `s` and `got`, which end with this round of the loop.
    on_event = nullptr;
    ws::closesocket(s);
  }
}

TEST_F(Winsock, ResetIsACloseWithTheError) {
  Peer peer;
  SOCKET s = ConnectAsync(peer.port());
  ASSERT_GE(peer.Accept(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_WRITE); }));
  // The peer sent no data, so the close is expected directly after the connect events, with the
  // reset as its error.
  peer.Reset();
  ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_CLOSE); }));
  PumpFor(50);
  EXPECT_EQ(EventsOf(s), (std::vector<int>{Ev(FD_CONNECT), Ev(FD_WRITE), Ev(FD_CLOSE, WSAECONNRESET)}));
  ws::closesocket(s);
}

TEST_F(Winsock, BlockedSendResumesWithWrite) {
  Peer peer;
  SOCKET s = ConnectAsync(peer.port());
  ASSERT_GE(peer.Accept(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_WRITE); }));
  // Drops the FD_WRITE from connecting, so the one awaited further down can only come from the
  // blocked send.
  received.clear();
  const std::string chunk(65536, 'q');
  size_t sent = 0;
  // At most 1000 chunks of 65536 bytes, 65,536,000 in all, should be more than the socket buffers
  // take while the peer reads nothing. The loop stops at the first send that fails.
  for (int i = 0; i < 1000; ++i) {
    const int n = ws::send(s, chunk.data(), static_cast<int>(chunk.size()), 0);
    if (n < 0) break;
    sent += static_cast<size_t>(n);
  }
  ASSERT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  PumpFor(50);
  // With the buffers still full there must be no FD_WRITE yet.
  EXPECT_TRUE(EventsOf(s).empty());
  // The peer takes everything; the sender hears it may go on.
  std::thread reader([&] {
    std::vector<char> buffer(65536);
    size_t got = 0;
    // Stops at exactly the number of bytes accepted by send; one more recv would block, as the
    // connection stays open.
    while (got < sent) {
      const ssize_t n = ::recv(peer.conn(), buffer.data(), buffer.size(), 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
  });
  ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_WRITE); }, 5000));
  reader.join();
  // The blocked send earns a single FD_WRITE, however much room the reader makes afterwards.
  EXPECT_EQ(EventsOf(s), (std::vector<int>{Ev(FD_WRITE)}));
  EXPECT_GT(ws::send(s, "more", 4, 0), 0);
  ws::closesocket(s);
}

// Waits, without dispatching, until a message for the socket is queued.
bool QueuedFor(SOCKET s, UINT message) {
  // Up to 2000 looks a millisecond apart, so about two seconds or a little more.
  for (int i = 0; i < 2000; ++i) {
    MSG msg;
    // Looking removes nothing; only this socket's message number is looked at.
    if (PeekMessageA(&msg, 0, message, message, PM_NOREMOVE) && msg.wParam == s) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST_F(Winsock, ClosingOrSelectingAgainWithdrawsQueuedEvents) {
  Peer peer;
  SOCKET s = ConnectAsync(peer.port());
  ASSERT_GE(peer.Accept(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_WRITE); }));
  received.clear();
  peer.Send("data");
  // The old event has to be in the queue already, or the new selection would have nothing to
  // withdraw. Pumping here would deliver it instead.
  ASSERT_TRUE(QueuedFor(s, kSocketMessage));
  // A new selection takes the place of the old one and reports afresh.
  constexpr UINT kOther = kSocketMessage + 1;
  ASSERT_EQ(WSAAsyncSelect(s, window_, kOther, FD_READ | FD_CLOSE), 0);
  on_event = [&](const Event&) {
    char buffer[16];
    ws::recv(s, buffer, sizeof buffer, 0);
  };
  ASSERT_TRUE(PumpUntil([&] { return Seen(s, FD_READ); }));
  PumpFor(50);
  // The hook's buffer takes all four bytes in one recv, so no second FD_READ follows. An event
  // under the old message number would show up here as an extra entry.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (Event{kOther, s, FD_READ, 0}));

  // Closed with a read and a close queued: neither reaches the window.
  received.clear();
  peer.Send("more");
  peer.Close();
  ASSERT_TRUE(QueuedFor(s, kOther));
  EXPECT_EQ(ws::closesocket(s), 0);
  // Dispatches whatever is left in the queue, so an event that outlived the close would be
  // recorded.
  PumpFor(100);
  EXPECT_TRUE(received.empty());
}

TEST_F(Winsock, ListeningSocketAcceptsWithTheSelectionOfTheListener) {
  SOCKET listener = ws::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a = Loopback(0);
  ASSERT_EQ(ws::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // Serves as capacity on the way in and as the size written on the way out.
  int length = sizeof a;
  ASSERT_EQ(ws::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length), 0);
  // Selected before listen, so watching has to begin with the listen call. Selecting also makes
  // the listener nonblocking, which the last accept of this test relies on.
  ASSERT_EQ(WSAAsyncSelect(listener, window_, kSocketMessage, FD_ACCEPT | FD_READ | FD_WRITE | FD_CLOSE), 0);
  ASSERT_EQ(ws::listen(listener, 5), 0);
  // The client is a native socket, so the events seen belong to the accepting side only.
  platform::UniqueFd client(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  ASSERT_EQ(::connect(client.get(), reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(listener, FD_ACCEPT); }));
  sockaddr_in peer{};
  int peer_length = sizeof peer;
  SOCKET accepted = ws::accept(listener, reinterpret_cast<sockaddr*>(&peer), &peer_length);
  ASSERT_NE(accepted, INVALID_SOCKET);
  EXPECT_NE(accepted, listener);
  EXPECT_EQ(peer.sin_addr.s_addr, ws::inet_addr("127.0.0.1"));
  ASSERT_EQ(::send(client.get(), "hi", 2, 0), 2);
  ASSERT_TRUE(PumpUntil([&] { return Seen(accepted, FD_READ); }));
  // The accepted socket was never selected itself; its events come from the copied selection, and
  // there is no FD_CONNECT among them.
  EXPECT_EQ(EventsOf(accepted), (std::vector<int>{Ev(FD_WRITE), Ev(FD_READ)}));
  EXPECT_EQ(EventsOf(listener), (std::vector<int>{Ev(FD_ACCEPT)}));
  sockaddr_in other{};
  int other_length = sizeof other;
  ASSERT_EQ(ws::getpeername(accepted, reinterpret_cast<sockaddr*>(&other), &other_length), 0);
  // The address from accept and the one from getpeername must name the same client port.
  EXPECT_EQ(other.sin_port, peer.sin_port);
  // Nothing more waiting: accept would block.
  EXPECT_EQ(ws::accept(listener, nullptr, nullptr), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  ws::closesocket(accepted);
  ws::closesocket(listener);
}

TEST_F(Winsock, ErrorNumbers) {
  SOCKET fresh = ws::socket(AF_INET, SOCK_STREAM, 0);
  char byte;
  struct Case {
    const char* name;
    std::function<int()> call;
    int error;
  };
  Peer peer;
  uint16_t closed_port;
  {
    Peer gone;
    closed_port = gone.port();
  }
  SOCKET connected = ws::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to_peer = Loopback(peer.port());
  ASSERT_EQ(ws::connect(connected, reinterpret_cast<sockaddr*>(&to_peer), sizeof to_peer), 0);  // blocking
  ASSERT_GE(peer.Accept(), 0);
  // Makes the socket nonblocking, so the case with nothing to read returns WSAEWOULDBLOCK instead
  // of waiting for the peer.
  ASSERT_EQ(WSAAsyncSelect(connected, window_, kSocketMessage, FD_READ), 0);
  // The local address of the live connection, which the case for an address in use then tries to
  // bind.
  sockaddr_in in_use{};
  int in_use_length = sizeof in_use;
  ASSERT_EQ(ws::getsockname(connected, reinterpret_cast<sockaddr*>(&in_use), &in_use_length), 0);
  // Cases that open a socket of their own keep the error aside and put it back after closesocket,
  // so the cleanup cannot change the number under test.
  const Case cases[] = {
      {"not a socket", [&] { return ws::recv(0x7777, &byte, 1, 0); }, WSAENOTSOCK},
      {"closed handle", [&] { SOCKET t = ws::socket(AF_INET, SOCK_STREAM, 0); ws::closesocket(t); return ws::send(t, "x", 1, 0); }, WSAENOTSOCK},
      {"send unconnected", [&] { return ws::send(fresh, "x", 1, 0); }, WSAENOTCONN},
      {"nothing to read", [&] { return ws::recv(connected, &byte, 1, 0); }, WSAEWOULDBLOCK},
      {"connect again", [&] { return ws::connect(connected, reinterpret_cast<sockaddr*>(&to_peer), sizeof to_peer); }, WSAEISCONN},
      {"blocking connect refused", [&] { SOCKET t = ws::socket(AF_INET, SOCK_STREAM, 0); sockaddr_in a = Loopback(closed_port); int r = ws::connect(t, reinterpret_cast<sockaddr*>(&a), sizeof a); int e = WSAGetLastError(); ws::closesocket(t); ws::WSASetLastError(e); return r; }, WSAECONNREFUSED},
      {"address in use", [&] { SOCKET t = ws::socket(AF_INET, SOCK_STREAM, 0); int r = ws::bind(t, reinterpret_cast<sockaddr*>(&in_use), sizeof in_use); int e = WSAGetLastError(); ws::closesocket(t); ws::WSASetLastError(e); return r; }, WSAEADDRINUSE},
      {"listen then connect", [&] { SOCKET t = ws::socket(AF_INET, SOCK_STREAM, 0); sockaddr_in a = Loopback(0); ws::bind(t, reinterpret_cast<sockaddr*>(&a), sizeof a); ws::listen(t, 1); int r = ws::connect(t, reinterpret_cast<sockaddr*>(&to_peer), sizeof to_peer); int e = WSAGetLastError(); ws::closesocket(t); ws::WSASetLastError(e); return r; }, WSAEINVAL},
      {"select without a window", [&] { return WSAAsyncSelect(fresh, 0, kSocketMessage, FD_READ); }, WSAEINVAL},
      {"not a stream", [&] { return ws::socket(AF_INET, SOCK_DGRAM, 0) == INVALID_SOCKET ? SOCKET_ERROR : 0; }, WSAESOCKTNOSUPPORT},
      {"unknown host", [&] { return ws::gethostbyname("no-such-host.invalid") == nullptr ? SOCKET_ERROR : 0; }, WSAHOST_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that an error left by the case before cannot pass for this one's.
    ws::WSASetLastError(0);
    EXPECT_EQ(c.call(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), c.error);
  }
  ws::closesocket(connected);
  ws::closesocket(fresh);
}

// Expects the library not to be started on entry, which holds as long as the other tests balance
// their WSAStartup calls.
TEST(WinsockStartUp, VersionsAndTheUncountedLibrary) {
  WSADATA data;
  EXPECT_EQ(ws::socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  // The major version sits in the low byte, so this asks for 1.0, below the lowest accepted
  // version of 1.1.
  EXPECT_EQ(WSAStartup(0x0001, &data), WSAVERNOTSUPPORTED);
  // The refused start was not counted, so there is nothing to clean up.
  EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  ASSERT_EQ(WSAStartup(0x0101, &data), 0);
  EXPECT_EQ(data.wVersion, 0x0101);
  EXPECT_EQ(data.wHighVersion, 0x0202);
  ASSERT_EQ(WSAStartup(0x0202, &data), 0);
  SOCKET s = ws::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_EQ(WSACleanup(), 0);  // still started once
  char byte;
  EXPECT_EQ(ws::recv(s, &byte, 1, 0), SOCKET_ERROR);
  // The error is about the missing connection, not the handle, which shows that the socket
  // outlived the first of the two cleanups.
  EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
  EXPECT_EQ(WSACleanup(), 0);  // the last: the socket goes with it
  // Started again so that the old handle is really looked up; without this the error would be
  // WSANOTINITIALISED.
  ASSERT_EQ(WSAStartup(0x0101, &data), 0);
  EXPECT_EQ(ws::recv(s, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  EXPECT_EQ(WSACleanup(), 0);
}

TEST(WinsockAddresses, DottedTextAndNames) {
  EXPECT_EQ(ws::inet_addr("1.2.3.4"), htonl(0x01020304));
  // In a two-part address the last number fills the remaining three bytes, so this is 127.0.0.1.
  EXPECT_EQ(ws::inet_addr("127.1"), htonl(0x7F000001));
  EXPECT_EQ(ws::inet_addr("0x7f.0.0.1"), htonl(0x7F000001));
  EXPECT_EQ(ws::inet_addr("not.an.address"), INADDR_NONE);
  EXPECT_EQ(ws::inet_addr(""), INADDR_NONE);
  EXPECT_EQ(ws::inet_addr(nullptr), INADDR_NONE);
  WSADATA data;
  ASSERT_EQ(WSAStartup(0x0101, &data), 0);
  hostent* local = ws::gethostbyname("localhost");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->h_addrtype, AF_INET);
  EXPECT_EQ(local->h_length, 4);
  ASSERT_NE(local->h_addr_list[0], nullptr);
  EXPECT_EQ(reinterpret_cast<in_addr*>(local->h_addr_list[0])->s_addr, htonl(0x7F000001));
  // This lookup reuses the thread's one result record, so `local` is not read after it.
  hostent* numeric = ws::gethostbyname("10.1.2.3");
  ASSERT_NE(numeric, nullptr);
  EXPECT_EQ(reinterpret_cast<in_addr*>(numeric->h_addr_list[0])->s_addr, htonl(0x0A010203));
  // A numeric name yields exactly one address, and the null pointer ends the list.
  EXPECT_EQ(numeric->h_addr_list[1], nullptr);
  WSACleanup();
}

}  // namespace
