// The transport sockets against loopback servers of the test: connect,
// frames split over reads, level-triggered receive, closing from both
// sides, refusals, listening and accepting, the buffer bounds, and every
// sink call on the creating thread.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "peers/loopback.h"
#include "platform/kernel/process.h"
#include "peers/peer_server.h"
#include "platform/kernel/thread.h"
#include "transport_support.h"

namespace {

using namespace outside_test;
using namespace peers;

std::string Pattern(size_t n, unsigned seed = 1) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
  return s;
}

// A frame as the system sends them: u16 length, u16 id, body.
std::string Frame(uint16_t id, const std::string& body) {
  std::string f;
  f += static_cast<char>(body.size() & 0xFF);
  f += static_cast<char>(body.size() >> 8);
  f += static_cast<char>(id & 0xFF);
  f += static_cast<char>(id >> 8);
  return f + body;
}

class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(transport_.loaded()); }
  TransportSocket* NewSocket(DWORD kind = kTransportPlainSocket) {
    TransportSocket* s = transport_.Socket(kind);
    if (s) sockets_.push_back(s);
    return s;
  }
  void TearDown() override {
    for (auto* s : sockets_) s->Release();
  }
  Transport transport_;
  std::vector<TransportSocket*> sockets_;
};

TEST_F(TransportTest, FramesTravelBothWaysSplitOverReads) {
  // The server answers each frame it gets with the same frame, written in
  // pieces of 5 bytes (the header split too).
  LoopbackServer server([](int fd) {
    std::string head, body;
    while (ReadExact(fd, 4, &head) &&
           ReadExact(fd, static_cast<uint8_t>(head[0]) | static_cast<uint8_t>(head[1]) << 8, &body)) {
      const std::string frame = head + body;
      for (size_t at = 0; at < frame.size(); at += 5) {
        WriteAll(fd, frame.substr(at, 5));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
      }
    }
  });
  TransportSocket* socket = NewSocket();
  ASSERT_NE(socket, nullptr);
  RecordingSink sink;
  sink.read_per_event = 7;
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_TRUE(socket->IsOpen());
  EXPECT_FALSE(socket->IsListening());

  const std::string frames = Frame(1, Pattern(4)) + Frame(11, "") + Frame(11201, Pattern(300, 2));
  for (const auto& f : {Frame(1, Pattern(4)), Frame(11, ""), Frame(11201, Pattern(300, 2))}) {
    ASSERT_EQ(socket->Send(f.data(), static_cast<int>(f.size())), static_cast<int>(f.size()));
  }
  ASSERT_TRUE(PumpUntil([&] { return sink.received.size() >= frames.size(); }));
  EXPECT_EQ(sink.received, frames);
  EXPECT_GT(sink.Count(Event::kReceive), 3);
  EXPECT_TRUE(sink.AllOnThread(GetCurrentThreadId()));
  char peer[32];
  uint16_t peer_port = 0;
  ASSERT_TRUE(socket->GetPeerName(peer, sizeof peer, &peer_port));
  EXPECT_STREQ(peer, "127.0.0.1");
  EXPECT_EQ(peer_port, server.port());
  EXPECT_FALSE(socket->GetPeerName(peer, 9, &peer_port));  // "127.0.0.1" needs 10 bytes
}

TEST_F(TransportTest, OneByteReadsStillReceiveA16KiBBody) {
  const std::string body = Frame(11200, Pattern(16384, 3));
  LoopbackServer server([&](int fd) {
    WriteAll(fd, body);
    ReadToEnd(fd);
  });
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  sink.read_per_event = 1;
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  ASSERT_TRUE(PumpUntil([&] { return sink.received.size() >= body.size(); }, 20000));
  EXPECT_EQ(sink.received, body);
  EXPECT_GE(sink.Count(Event::kReceive), static_cast<int>(body.size()));
  // Nothing is left: no further report until more data comes.
  const int reports = sink.Count(Event::kReceive);
  PumpFor(30);
  EXPECT_EQ(sink.Count(Event::kReceive), reports);
  char byte;
  EXPECT_EQ(socket->Recv(&byte, 1), -1);
  EXPECT_EQ(socket->GetErrorCode(), kNetWouldBlock);
}

TEST_F(TransportTest, OneSendOfA16KiBFrameArrivesWhole) {
  const std::string frame = Frame(11201, Pattern(16384, 4));
  std::string got;
  std::atomic<bool> done{false};
  LoopbackServer server([&](int fd) {
    ReadExact(fd, frame.size(), &got);
    done = true;
  });
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  EXPECT_EQ(socket->Send(frame.data(), static_cast<int>(frame.size())), static_cast<int>(frame.size()));
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_EQ(got, frame);
}

TEST_F(TransportTest, ThePeerClosingIsReportedAfterItsLastBytes) {
  LoopbackServer server([](int fd) {
    WriteAll(fd, "last words");
    shutdown(fd, SHUT_RDWR);
  });
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  sink.read_per_event = 3;
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  ASSERT_TRUE(PumpUntil([&] { return sink.Count(Event::kClose) == 1; }));
  EXPECT_EQ(sink.received, "last words");
  EXPECT_EQ(sink.calls.back().event, Event::kClose);
  EXPECT_EQ(sink.calls.back().error, 0);
  EXPECT_FALSE(socket->IsConnected());
  EXPECT_FALSE(socket->IsFailed());
  char byte;
  EXPECT_EQ(socket->Recv(&byte, 1), 0);
  PumpFor(20);
  EXPECT_EQ(sink.Count(Event::kClose), 1);
  EXPECT_TRUE(sink.AllOnThread(GetCurrentThreadId()));
}

TEST_F(TransportTest, OurOwnCloseIsQuietAndHarmlessAnyTime) {
  std::atomic<bool> saw_end{false};
  LoopbackServer server([&](int fd) {
    ReadToEnd(fd);
    saw_end = true;
  });
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  socket->SetSink(&sink);
  socket->Close();  // before any connect
  socket->Close();
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  socket->Close();
  EXPECT_FALSE(socket->IsOpen());
  socket->Close();
  ASSERT_TRUE(PumpUntil([&] { return saw_end.load(); }));
  PumpFor(20);
  EXPECT_EQ(sink.Count(Event::kClose), 0);
  EXPECT_EQ(socket->Send("x", 1), -1);
  EXPECT_EQ(socket->GetErrorCode(), kNetNotConnected);
}

TEST_F(TransportTest, ConnectFailuresReachTheSink) {
  const uint16_t refused = peers::RefusedPort();
  ASSERT_NE(refused, 0);
  struct Case {
    const char* what;
    const char* host;
    uint16_t port;
    int error;
  } cases[] = {
      {"refused port", "127.0.0.1", refused, kNetConnectionRefused},
      {"refused port by name", "localhost", refused, kNetConnectionRefused},
      {"empty host", "", refused, kNetAddressNotAvailable},
      {"no host", nullptr, refused, kNetAddressNotAvailable},
      {"port 0", "127.0.0.1", 0, kNetAddressNotAvailable},
  };
  for (const Case& c : cases) {
    TransportSocket* socket = NewSocket();
    RecordingSink sink;
    EXPECT_EQ(ConnectAndWait(socket, sink, c.port, c.host), c.error) << c.what;
    EXPECT_TRUE(socket->IsFailed()) << c.what;
    EXPECT_EQ(socket->GetErrorCode(), c.error) << c.what;
    EXPECT_FALSE(socket->IsOpen()) << c.what;
    EXPECT_EQ(sink.calls.size(), 1u) << c.what;
    EXPECT_TRUE(sink.AllOnThread(GetCurrentThreadId()));
  }
}

TEST_F(TransportTest, AClosedSocketConnectsAgainEvenFromItsCloseReport) {
  LoopbackServer server([](int fd) {
    WriteAll(fd, "hello");
    shutdown(fd, SHUT_RDWR);
  });
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  int closes = 0;
  sink.then = [&](const SinkCall& call) {
    if (call.event == Event::kClose && ++closes < 3) call.socket->Connect(server.port(), "127.0.0.1");
  };
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  ASSERT_TRUE(PumpUntil([&] { return closes == 3; }));
  EXPECT_EQ(sink.received, "hellohellohello");
  EXPECT_EQ(sink.Count(Event::kConnect), 3);
  EXPECT_EQ(server.accepted(), 3);
}

TEST_F(TransportTest, ReleasingFromInsideACallbackIsSafe) {
  LoopbackServer server([](int fd) {
    WriteAll(fd, "bye");
    ReadToEnd(fd);
  });
  TransportSocket* socket = transport_.Socket();
  RecordingSink sink;
  sink.then = [&](const SinkCall& call) {
    if (call.event == Event::kReceive) call.socket->Release();
  };
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  ASSERT_TRUE(PumpUntil([&] { return sink.Count(Event::kReceive) == 1; }));
  PumpFor(20);
  EXPECT_EQ(sink.calls.size(), 2u);
}

TEST_F(TransportTest, ListensAndAcceptsOnLoopback) {
  TransportSocket* listener = NewSocket();
  RecordingSink listener_sink;
  listener->SetSink(&listener_sink);
  ASSERT_TRUE(listener->Bind(nullptr, 0));
  ASSERT_TRUE(listener->Listen(5));
  EXPECT_TRUE(listener->IsListening());
  EXPECT_TRUE(listener->IsOpen());
  char host[32];
  uint16_t port = 0;
  ASSERT_TRUE(listener->GetSockName(host, sizeof host, &port));
  EXPECT_STREQ(host, "127.0.0.1");  // "any address" is served on loopback only
  ASSERT_NE(port, 0);

  // Two clients wait; each report gives one accept.
  TransportSocket* clients[2] = {NewSocket(), NewSocket()};
  RecordingSink client_sinks[2];
  for (int i = 0; i < 2; ++i) {
    clients[i]->SetSink(&client_sinks[i]);
    ASSERT_TRUE(clients[i]->Connect(port, "127.0.0.1"));
  }
  std::vector<TransportSocket*> accepted;
  std::vector<RecordingSink> accepted_sinks(2);
  listener_sink.then = [&](const SinkCall& call) {
    if (call.event != Event::kAccept || accepted.size() == 2) return;
    TransportSocket* into = NewSocket();
    into->SetSink(&accepted_sinks[accepted.size()]);
    ASSERT_TRUE(listener->Accept(into));
    accepted.push_back(into);
  };
  ASSERT_TRUE(PumpUntil([&] {
    return accepted.size() == 2 && client_sinks[0].Count(Event::kConnect) && client_sinks[1].Count(Event::kConnect);
  }));
  EXPECT_EQ(listener_sink.Count(Event::kAccept), 2);
  EXPECT_FALSE(listener->Accept(NewSocket()));  // nobody waits any more

  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(accepted[i]->IsConnected());
    const std::string hello = "client " + std::to_string(i);
    clients[i]->Send(hello.data(), static_cast<int>(hello.size()));
    accepted[i]->Send("ok", 2);
  }
  ASSERT_TRUE(PumpUntil([&] {
    return client_sinks[0].received == "ok" && client_sinks[1].received == "ok" &&
           accepted_sinks[0].received.size() == 8 && accepted_sinks[1].received.size() == 8;
  }));
  EXPECT_NE(accepted_sinks[0].received, accepted_sinks[1].received);
  // Both ends are this process's; the listening socket has no peer.
  EXPECT_EQ(accepted[0]->GetPeerProcessId(), GetCurrentProcessId());
  EXPECT_EQ(clients[1]->GetPeerProcessId(), GetCurrentProcessId());
  EXPECT_EQ(listener->GetPeerProcessId(), 0u);

  // Closing a client is seen by its accepted end.
  clients[0]->Close();
  ASSERT_TRUE(PumpUntil([&] { return accepted_sinks[0].Count(Event::kClose) == 1; }));
  EXPECT_FALSE(listener->Accept(listener));
  listener->Close();
  EXPECT_FALSE(listener->IsListening());
}

TEST_F(TransportTest, SendsPastTheBoundAreRefusedThenSendReadyFollows) {
  std::atomic<bool> drain{false}, finished{false};
  std::string got;
  LoopbackServer server([&](int fd) {
    while (!drain) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    got = ReadToEnd(fd, 10000);
    finished = true;
  });
  struct Release {
    std::atomic<bool>& drain;
    ~Release() { drain = true; }
  } release_on_failure{drain};
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  // The peer does not read: the kernel's buffers fill, then ours.
  std::string sent;
  const std::string block = Pattern(64 * 1024, 5);
  for (int i = 0; i < 4096; ++i) {
    int r = socket->Send(block.data(), static_cast<int>(block.size()));
    if (r < 0) break;
    ASSERT_EQ(r, static_cast<int>(block.size()));
    sent += block;
  }
  ASSERT_LT(sent.size(), 4096u * block.size()) << "never refused";
  EXPECT_EQ(socket->GetErrorCode(), kNetWouldBlock);
  EXPECT_EQ(sink.Count(Event::kSendReady), 0);
  drain = true;
  ASSERT_TRUE(PumpUntil([&] { return sink.Count(Event::kSendReady) == 1; }, 10000));
  ASSERT_EQ(socket->Send("end", 3), 3);
  sent += "end";
  socket->Close();  // what is still queued goes out after the close
  ASSERT_TRUE(PumpUntil([&] { return finished.load(); }, 10000));
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent);
}

TEST_F(TransportTest, ASlowReaderLosesNothing) {
  const std::string data = Pattern(3 * 1024 * 1024, 6);
  LoopbackServer server([&](int fd) {
    WriteAll(fd, data);
    ReadToEnd(fd);
  });
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  sink.read_per_event = 0;  // reads nothing when told
  ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
  ASSERT_TRUE(PumpUntil([&] { return sink.Count(Event::kReceive) == 1; }));
  PumpFor(50);
  EXPECT_EQ(sink.Count(Event::kReceive), 1);  // no read, no new report
  // What waits unread is bounded, whatever the peer sends.
  std::string buffer(2 * kReceiveBufferBound, '\0');
  int n = socket->Recv(buffer.data(), static_cast<int>(buffer.size()));
  ASSERT_GT(n, 0);
  EXPECT_LE(static_cast<size_t>(n), kReceiveBufferBound);
  sink.read_per_event = 60000;
  sink.received.assign(buffer.data(), static_cast<size_t>(n));
  ASSERT_TRUE(PumpUntil([&] { return sink.received.size() >= data.size(); }, 20000));
  EXPECT_TRUE(sink.received == data);
}

TEST_F(TransportTest, UnknownKindsGiveNoObject) {
  for (DWORD kind : {0u, 0x10003u, 0x20002u, 0xFFFFFFFFu}) EXPECT_EQ(transport_.factory(kind, 0), nullptr) << kind;
}

TEST_F(TransportTest, EventsGoToTheThreadThatMadeTheSocket) {
  LoopbackServer server([](int fd) {
    WriteAll(fd, "to the worker");
    ReadToEnd(fd);
  });
  DWORD worker_id = 0;
  RecordingSink sink;
  std::thread worker([&] {
    worker_id = GetCurrentThreadId();
    TransportSocket* socket = transport_.Socket();
    ASSERT_NE(socket, nullptr);
    ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
    PumpUntil([&] { return sink.received == "to the worker"; });
    socket->Release();
  });
  // The main thread pumps too; nothing of the worker's socket comes here.
  PumpFor(50);
  worker.join();
  EXPECT_EQ(sink.received, "to the worker");
  EXPECT_NE(worker_id, GetCurrentThreadId());
  EXPECT_TRUE(sink.AllOnThread(worker_id));
}

}  // namespace
