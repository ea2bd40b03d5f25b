// The connection base over the real transport library against a peer server
// on 127.0.0.1: the handshake with every key length, messages both ways,
// pieces and interleaved messages, hostile frames, refusals, and what the
// connection relies on of the transport (level-triggered receive, calls on
// the creating thread, closing and connecting again, whole sends).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "peers/peer_server.h"
#include "peers/script.h"
#include "platform/kernel/thread.h"
#include "protocol/client_connection.h"
#include "protocol/testing/golden.h"
#include "protocol/v10/ids.h"
#include "transport_support.h"

using namespace std::chrono_literals;
using outside_test::PumpUntil;
using outside_test::Transport;
using peers::Bytes;
using protocol::LinkEvent;
using protocol::LinkFailure;
using protocol::testing::Golden;
namespace V10 = Protocol::V10;

namespace {

constexpr uint16_t kAsk = 500;       // the test asks the peer
constexpr uint16_t kAnswer = 600;    // the peer answers
constexpr uint16_t kNeedsU32 = 601;  // read as a u32 by the test connection
constexpr uint16_t kUnknown = 4444;  // not handled by the test connection

Bytes KeyOf(size_t n) {
  Bytes k(n);
  for (size_t i = 0; i < n; ++i) k[i] = static_cast<uint8_t>(0x41 + 5 * i);
  return k;
}

Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 13 + (i >> 7));
  return b;
}

class LoopbackConnection : public protocol::ClientConnection {
 public:
  LoopbackConnection(QTPInterfaceFn transport, size_t read_chunk)
      : ClientConnection(transport, MakeOptions(read_chunk)) {}

  static Options MakeOptions(size_t chunk) {
    Options o;
    o.read_chunk = chunk;
    o.log = [](int, const std::string&) {};
    return o;
  }

  bool OnMessage(uint16_t id, PacketStream& in) override {
    threads.push_back(GetCurrentThreadId());
    if (id == kUnknown) return false;
    if (id == kNeedsU32) in.ReadU32();
    Bytes body(in.Remaining());
    in.ReadBytes(body.data(), body.size());
    messages.push_back({id, body});
    return true;
  }
  void OnHandshakeDone(bool accepted) override {
    threads.push_back(GetCurrentThreadId());
    handshakes.push_back(accepted);
  }
  void OnLinkEvent(const LinkEvent& e) override {
    threads.push_back(GetCurrentThreadId());
    events.push_back(e);
  }
  void OnConnect(TransportSocket* socket, int error) override {
    threads.push_back(GetCurrentThreadId());
    ClientConnection::OnConnect(socket, error);
  }

  bool AllOnThisThread() const {
    for (DWORD t : threads) {
      if (t != GetCurrentThreadId()) return false;
    }
    return true;
  }

  std::vector<std::pair<uint16_t, Bytes>> messages;
  std::vector<bool> handshakes;
  std::vector<LinkEvent> events;
  std::vector<DWORD> threads;
};

std::unique_ptr<peers::PeerServer> StartPeer(peers::PeerOptions options) {
  auto server = std::make_unique<peers::PeerServer>(std::move(options));
  std::string error;
  EXPECT_TRUE(server->Start(&error)) << error;
  return server;
}

// A peer that answers every kAsk with kAnswer carrying `body`.
std::unique_ptr<peers::PeerServer> AnsweringPeer(Bytes key, Bytes body) {
  peers::PeerOptions o;
  o.session.key = std::move(key);
  o.make_role = [body] {
    auto role = std::make_unique<peers::HandlerRole>();
    role->On(kAsk, [body](peers::Session& s, const peers::Message&) { s.Send(kAnswer, body); });
    return role;
  };
  return StartPeer(o);
}

std::unique_ptr<peers::PeerServer> ScriptedPeer(const std::string& json) {
  std::string error;
  auto script = peers::Script::Parse(json, &error);
  EXPECT_TRUE(script) << error;
  peers::PeerOptions o;
  o.session = script->Apply(o.session);
  o.make_role = [s = *script] { return s.MakeRole(); };
  return StartPeer(o);
}

class LoopbackTransportTest : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override { ASSERT_TRUE(transport_.loaded()); }
  std::unique_ptr<LoopbackConnection> Connect(uint16_t port) {
    auto conn = std::make_unique<LoopbackConnection>(transport_.factory, GetParam());
    EXPECT_TRUE(conn->Create());
    EXPECT_TRUE(conn->Connect(port, "127.0.0.1"));
    return conn;
  }
  Transport transport_;
};

TEST_P(LoopbackTransportTest, HandshakeWithEveryKeyLengthThenMessagesBothWays) {
  for (size_t length : {size_t(16), size_t(24), size_t(32)}) {
    SCOPED_TRACE(length);
    const Bytes answer = Golden().u32(0xC0FFEE).text("under the session key");
    auto server = AnsweringPeer(KeyOf(length), answer);
    auto conn = Connect(server->port());
    ASSERT_TRUE(PumpUntil([&] { return !conn->handshakes.empty(); }));
    EXPECT_EQ(conn->handshakes, std::vector<bool>({true}));
    EXPECT_EQ(conn->codec().KeyLength(), length);

    const Bytes asked = Golden().u16(7).text("question");
    conn->SendRequest(kAsk, [&](PacketStream& out) { out.WriteRaw(asked.data(), asked.size()); });
    auto recorded = server->recorder().WaitFor(kAsk, 5s);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->body, asked);
    ASSERT_TRUE(PumpUntil([&] { return conn->messages.size() == 1; }));
    EXPECT_EQ(conn->messages[0].first, kAnswer);
    EXPECT_EQ(conn->messages[0].second, answer);
    EXPECT_TRUE(conn->events.empty());
    EXPECT_TRUE(conn->AllOnThisThread());
  }
}

TEST_P(LoopbackTransportTest, PiecesAndInterleavedMessagesDispatchTheSameMessages) {
  auto server = ScriptedPeer(R"({"interleave": true, "steps": [
      {"expect": 500},
      {"reply": 600, "hex": "01 02 03 04 05 06 07", "pieces": 1, "split_header": true},
      {"reply": 602, "hex": "", "pieces": 1},
      {"reply": 603, "fields": [{"u32": 1234}, {"text": "abc"}], "pieces": 0}]})");
  auto conn = Connect(server->port());
  ASSERT_TRUE(PumpUntil([&] { return !conn->handshakes.empty(); }));
  conn->SendRequest(kAsk, [](PacketStream&) {});
  ASSERT_TRUE(PumpUntil([&] { return conn->messages.size() >= 3; }));
  ASSERT_EQ(conn->messages.size(), 3u);  // CheckAct and BatchProtocol are the base's own
  EXPECT_EQ(conn->messages[0], std::make_pair(uint16_t(600), Bytes{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(conn->messages[1], std::make_pair(uint16_t(602), Bytes{}));
  EXPECT_EQ(conn->messages[2], std::make_pair(uint16_t(603), Bytes(Golden().u32(1234).text("abc"))));
  EXPECT_TRUE(conn->AllOnThisThread());
}

TEST_P(LoopbackTransportTest, HostileFramesGiveTheirEvents) {
  auto server = ScriptedPeer(R"({"steps": [
      {"expect": 500},
      {"reply": 4444, "hex": "c8"},
      {"reply": 601, "hex": "c8"},
      {"reply": 600, "hex": "07"},
      {"raw": "01 40 f4 01 00 00"}]})");
  auto conn = Connect(server->port());
  ASSERT_TRUE(PumpUntil([&] { return !conn->handshakes.empty(); }));
  conn->SendRequest(kAsk, [](PacketStream&) {});
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& e : conn->events) {
      if (e.kind == LinkFailure::kHeaderFailure) return true;
    }
    return false;
  }));
  // An unknown message, an unreadable body, a good message, a header
  // announcing more than a body can hold (reading in blocks, the cut finds
  // the header before the earlier messages are dispatched).
  ASSERT_EQ(conn->events.size(), 3u);
  auto event = [&](LinkFailure kind) -> const LinkEvent* {
    for (const auto& e : conn->events) {
      if (e.kind == kind) return &e;
    }
    return nullptr;
  };
  const LinkEvent* unknown = event(LinkFailure::kDefaultHandler);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->id, kUnknown);
  EXPECT_EQ(unknown->text, "OnPacketDefaultHandler(xyid = 4444, buff = \"C8 \", size = 1)");
  const LinkEvent* unreadable = event(LinkFailure::kExceptionHandler);
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->id, kNeedsU32);
  const LinkEvent* header = event(LinkFailure::kHeaderFailure);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->code, 16385);
  EXPECT_EQ(header->text, "Error: PACK_HEAD_LEN = 16385.");
  EXPECT_FALSE(conn->socket()->IsOpen()) << "the stream cannot be resynchronised";
  ASSERT_EQ(conn->messages.size(), 1u);
  EXPECT_EQ(conn->messages[0], std::make_pair(kAnswer, Bytes{0x07}));
}

TEST_P(LoopbackTransportTest, ARefusedPortGivesTheConnectFailure) {
  const uint16_t refused = peers::RefusedPort();
  ASSERT_NE(refused, 0);
  auto conn = Connect(refused);
  ASSERT_TRUE(PumpUntil([&] { return !conn->events.empty(); }));
  EXPECT_EQ(conn->events[0].kind, LinkFailure::kConnectFailed);
  EXPECT_NE(conn->events[0].code, 0);
  EXPECT_EQ(conn->socket()->GetErrorCode(), conn->events[0].code);
  EXPECT_TRUE(conn->socket()->IsFailed());
  EXPECT_TRUE(conn->AllOnThisThread());
}

TEST_P(LoopbackTransportTest, ClosedConnectionsConnectAgainAndSendWholeFrames) {
  auto server = AnsweringPeer(KeyOf(16), Bytes{});
  auto conn = std::make_unique<LoopbackConnection>(transport_.factory, GetParam());
  ASSERT_TRUE(conn->Create());
  conn->Close();  // before any connect: harmless
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(conn->Connect(server->port(), "127.0.0.1"));
    ASSERT_TRUE(PumpUntil([&] { return conn->handshakes.size() == static_cast<size_t>(round); }));
    // One frame with a 16 KiB body, taken by one Send.
    const Bytes big = Pattern(protocol::kMaxBodySize);
    const size_t before = server->recorder().Snapshot().size();
    conn->SendRequest(kAsk, [&](PacketStream& out) { out.WriteRaw(big.data(), big.size()); });
    auto recorded = server->recorder().WaitFor(kAsk, 5s, before);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->body, big);
    conn->Close();
  }
  EXPECT_EQ(server->sessions_started(), 2);
  EXPECT_TRUE(conn->AllOnThisThread());
}

INSTANTIATE_TEST_SUITE_P(ReadWholeOrInBlocks, LoopbackTransportTest, ::testing::Values(size_t(0), size_t(1024)));

// A reader that takes one byte per notification still gets a 16 KiB body:
// the transport reports again while unread data remains.
class OneByteSink : public SocketSink {
 public:
  void OnReceive(TransportSocket* socket, int error) override {
    ++reports;
    on_thread &= GetCurrentThreadId() == thread;
    uint8_t byte;
    if (error == 0 && socket->Recv(&byte, 1) == 1) bytes.push_back(byte);
  }
  void OnConnect(TransportSocket*, int error) override {
    on_thread &= GetCurrentThreadId() == thread;
    connected = error == 0;
  }
  const DWORD thread = GetCurrentThreadId();
  bool on_thread = true;
  bool connected = false;
  int reports = 0;
  Bytes bytes;
};

TEST(LoopbackTransportContract, OneByteReadsReceiveA16KiBBody) {
  Transport transport;
  ASSERT_TRUE(transport.loaded());
  // The peer deciphers the test's frame with the default key; its answer's
  // body (16384 bytes) is enciphered, which does not matter here.
  auto server = AnsweringPeer(KeyOf(16), Pattern(protocol::kMaxBodySize));
  TransportSocket* socket = transport.Socket();
  OneByteSink sink;
  socket->SetSink(&sink);
  socket->Close();
  ASSERT_TRUE(socket->Connect(server->port(), "127.0.0.1"));
  ASSERT_TRUE(PumpUntil([&] { return sink.connected; }));
  const Bytes ask = {0, 0, kAsk & 0xFF, kAsk >> 8};  // an empty frame
  ASSERT_EQ(socket->Send(ask.data(), 4), 4);
  const size_t frame = 4 + protocol::kMaxBodySize;
  ASSERT_TRUE(PumpUntil([&] { return sink.bytes.size() >= frame; }, 20000));
  EXPECT_EQ(sink.bytes.size(), frame);
  EXPECT_EQ(sink.bytes[0] | sink.bytes[1] << 8, static_cast<int>(protocol::kMaxBodySize));
  EXPECT_EQ(sink.bytes[2] | sink.bytes[3] << 8, kAnswer);
  EXPECT_GE(sink.reports, static_cast<int>(frame));
  EXPECT_TRUE(sink.on_thread);
  socket->Release();
}

}  // namespace
