#include "protocol/client_connection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/testing/golden.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"

using protocol::ClientConnection;
using protocol::LinkEvent;
using protocol::LinkFailure;
using protocol::ServerHandshake;
using protocol::testing::Bytes;
using protocol::testing::Golden;
using protocol::testing::MemoryPeer;
using protocol::testing::MemorySocket;
using protocol::testing::MemoryTransport;
namespace V10 = Protocol::V10;

namespace {

constexpr uint16_t kEcho = 500;      // a message the test connection reads whole
constexpr uint16_t kNeedsU32 = 501;  // a message whose reader wants a u32

class TestConnection : public ClientConnection {
 public:
  explicit TestConnection(size_t read_chunk)
      : ClientConnection(MemoryTransport::Interface(), MakeOptions(read_chunk, &lines)) {}

  static Options MakeOptions(size_t chunk, std::vector<std::string>* lines) {
    Options o;
    o.read_chunk = chunk;
    o.log_prefix = "Test => ";
    o.log = [lines](int, const std::string& line) { lines->push_back(line); };
    return o;
  }

  bool OnMessage(uint16_t id, PacketStream& in) override {
    if (id == kEcho) {
      Bytes body(in.Remaining());
      in.ReadBytes(body.data(), body.size());
      messages.push_back(body);
      return true;
    }
    if (id == kNeedsU32) {
      in.ReadU32();
      return true;
    }
    return false;
  }
  void OnHandshakeDone(bool accepted) override { handshakes.push_back(accepted); }
  void OnLinkEvent(const LinkEvent& e) override { events.push_back(e); }
  using ClientConnection::ExceptionHandler;

  std::vector<std::string> lines;
  std::vector<Bytes> messages;
  std::vector<bool> handshakes;
  std::vector<LinkEvent> events;
};

class ClientConnectionTest : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    peer.reset();
    conn.reset();
    MemoryTransport::Reset();
    conn = std::make_unique<TestConnection>(GetParam());
    ASSERT_TRUE(conn->Create());
    sock = MemoryTransport::Last();
    ASSERT_TRUE(conn->Connect(4000, "127.0.0.1"));
  }
  void TearDown() override {
    peer.reset();
    conn.reset();
    MemoryTransport::Reset();
  }
  // Connects and runs the handshake with a peer handing out `key`.
  MemoryPeer& Handshake(const Bytes& key) {
    peer = std::make_unique<MemoryPeer>(*sock, ServerHandshake::Config{1u, key});
    sock->DeliverConnect(0);
    peer->Exchange();
    return *peer;
  }

  std::unique_ptr<TestConnection> conn;
  MemorySocket* sock = nullptr;
  std::unique_ptr<MemoryPeer> peer;
};

TEST_P(ClientConnectionTest, HandshakeSwitchesToTheSessionKey) {
  for (size_t length : {size_t(16), size_t(24), size_t(32)}) {
    SetUp();
    Bytes key(length);
    for (size_t i = 0; i < length; ++i) key[i] = static_cast<uint8_t>(i * 3 + length);
    // The first frame is EncryptVer 1 under the default key.
    peer = std::make_unique<MemoryPeer>(*sock, ServerHandshake::Config{1u, key});
    sock->DeliverConnect(0);
    AesCfbCodec fresh;
    ASSERT_EQ(sock->sent().size(), 1u);
    EXPECT_EQ(sock->sent()[0], protocol::testing::Frame(V10::EncryptVer, Golden().u32(1), &fresh));
    peer->Exchange();
    ASSERT_EQ(peer->received().size(), 2u);
    EXPECT_EQ(peer->received()[1].id, V10::Encrypt::ReqKey);
    EXPECT_TRUE(peer->received()[1].body.empty());
    ASSERT_EQ(conn->handshakes, std::vector<bool>({true})) << length;
    EXPECT_EQ(conn->codec().KeyLength(), length);

    // Both directions now use the session key.
    peer->Reply(kEcho, Bytes{1, 2, 3, 4, 5});
    peer->Exchange();
    ASSERT_EQ(conn->messages.size(), 1u) << length;
    EXPECT_EQ(conn->messages[0], Bytes({1, 2, 3, 4, 5}));
    conn->SendBody(kEcho, V10::U32Body{0xABCD});
    peer->Serve();
    EXPECT_EQ(peer->received().back().body, Bytes(Golden().u32(0xABCD))) << length;
    EXPECT_TRUE(conn->events.empty());
    TearDown();
  }
}

TEST_P(ClientConnectionTest, RefusedKeyLengths) {
  // 20 bytes: SetKey refuses, both ends stay on the default key.
  Handshake(Bytes(20, 7));
  EXPECT_EQ(conn->handshakes, std::vector<bool>({false}));
  EXPECT_TRUE(conn->codec().UsesDefaultKey());
  peer->Reply(kEcho, Bytes{9});
  peer->Exchange();
  EXPECT_EQ(conn->messages, std::vector<Bytes>({Bytes{9}}));

  // 33 bytes: the short string is refused with code 3 and goes to the exception handler.
  TearDown();
  SetUp();
  Handshake(Bytes(33, 7));
  EXPECT_TRUE(conn->handshakes.empty());
  ASSERT_EQ(conn->events.size(), 1u);
  EXPECT_EQ(conn->events[0].kind, LinkFailure::kExceptionHandler);
  EXPECT_EQ(conn->events[0].id, V10::Encrypt::RespKey);
  EXPECT_EQ(conn->events[0].text.rfind("OnPacketException(xyid = 12, buff = \"21 7 7 ", 0), 0u);
  EXPECT_EQ(conn->lines.back(), "Test => " + conn->events[0].text);
}

TEST_P(ClientConnectionTest, VersionMismatchIsAnEvent) {
  peer = std::make_unique<MemoryPeer>(*sock, ServerHandshake::Config{2u, Bytes(16, 1)});
  sock->DeliverConnect(0);
  peer->Exchange();
  ASSERT_EQ(conn->events.size(), 1u);
  EXPECT_EQ(conn->events[0].kind, LinkFailure::kVersionMismatch);
  EXPECT_EQ(conn->events[0].code, 2);
  EXPECT_EQ(peer->received().size(), 1u) << "no key request after a mismatch";
}

TEST_P(ClientConnectionTest, FailureRowsReachTheirEvents) {
  MemoryPeer& p = Handshake(Bytes(16, 5));
  struct Row {
    const char* name;
    std::function<void()> cause;
    LinkFailure kind;
    std::string text;
  } rows[] = {
      {"receive error", [&] { sock->DeliverReceiveError(10054); }, LinkFailure::kReceiveError,
       "接收网络数据失败!代码:10054"},
      {"unknown identifier",
       [&] {
         p.Reply(4444, Bytes{0xC8});
         p.Exchange();
       },
       LinkFailure::kDefaultHandler, "OnPacketDefaultHandler(xyid = 4444, buff = \"C8 \", size = 1)"},
      {"unreadable body",
       [&] {
         p.Reply(kNeedsU32, Bytes{1, 2});
         p.Exchange();
       },
       LinkFailure::kExceptionHandler, "OnPacketException(xyid = 501, buff = \"1 2 \", size = 2)"},
      {"no buffer",
       [&] {
         conn->FailNextAllocations(1 + static_cast<int>(conn->FreeCount()));
         // Exhaust the pool so that the next frame needs an allocation.
         std::vector<PacketBuffer*> held;
         while (PacketBuffer* b = conn->AcquireBuffer()) held.push_back(b);
         p.Reply(kEcho, Bytes{1});
         p.Exchange();
         for (PacketBuffer* b : held) conn->ReleaseBuffer(b);
       },
       LinkFailure::kNoBuffer, "Error: Can't get new packet.(XYID=500,SIZE=2) "},
      {"body length 16385",
       [&] {
         p.ReplyRaw(protocol::testing::Header(16385, kEcho));
         p.Exchange();
       },
       LinkFailure::kHeaderFailure, "Error: PACK_HEAD_LEN = 16385."},
  };
  for (const Row& row : rows) {
    conn->events.clear();
    row.cause();
    ASSERT_EQ(conn->events.size(), 1u) << row.name;
    EXPECT_EQ(conn->events[0].kind, row.kind) << row.name;
    EXPECT_EQ(conn->events[0].text, row.text) << row.name;
    EXPECT_EQ(conn->lines.back(), "Test => " + row.text) << row.name;
  }
  EXPECT_FALSE(sock->IsOpen()) << "a header failure closes the link";
}

TEST_P(ClientConnectionTest, MessagesInTheIdleStateAreDropped) {
  AesCfbCodec server;
  sock->Deliver(protocol::testing::Frame(kEcho, Bytes{1}, &server));
  EXPECT_TRUE(conn->messages.empty());
  EXPECT_TRUE(conn->events.empty());
}

TEST_P(ClientConnectionTest, HexDumpOfLongBodies) {
  Bytes body(40);
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i + 1);
  conn->ExceptionHandler(77, body.data(), static_cast<uint16_t>(body.size()));
  std::string dump;
  for (int i = 1; i <= 32; ++i) dump += protocol::FormatText("%X ", i);
  ASSERT_EQ(conn->events.size(), 1u);
  EXPECT_EQ(conn->events[0].text, "OnPacketException(xyid = 77, buff = \"" + dump + "...\", size = 40)");
}

INSTANTIATE_TEST_SUITE_P(ReadModes, ClientConnectionTest, ::testing::Values(size_t(0), size_t(1024)),
                         [](const auto& info) { return info.param ? "Chunked" : "Exact"; });

TEST(ClientConnection, NoSocketIsLogged) {
  MemoryTransport::Reset();
  MemoryTransport::FailNextCreate();
  std::vector<std::string> lines;
  TestConnection conn(0);
  EXPECT_FALSE(conn.Create());
  ASSERT_EQ(conn.events.size(), 1u);
  EXPECT_EQ(conn.events[0].kind, LinkFailure::kNoSocket);
  EXPECT_EQ(conn.lines, std::vector<std::string>({"Test => Can't create socket."}));
  EXPECT_FALSE(conn.Connect(1, "x"));
  MemoryTransport::Reset();
}

TEST(ClientConnection, SendTraceAndConnectFailure) {
  MemoryTransport::Reset();
  std::vector<std::string> lines;
  ClientConnection::Options o;
  o.trace_level = 1;
  o.socket_kind = kTransportProxySocket;
  o.log = [&](int level, const std::string& line) { lines.push_back(std::to_string(level) + " " + line); };
  struct Conn : ClientConnection {
    using ClientConnection::ClientConnection;
    void OnLinkEvent(const LinkEvent& e) override { events.push_back(e); }
    std::vector<LinkEvent> events;
  };
  auto owner = std::make_unique<Conn>(MemoryTransport::Interface(), o);
  Conn& conn = *owner;
  ASSERT_TRUE(conn.Create());
  EXPECT_EQ(MemoryTransport::Last()->kind(), kTransportProxySocket);
  conn.Connect(80, "host");
  MemoryTransport::Last()->DeliverConnect(10061);
  ASSERT_EQ(conn.events.size(), 1u);
  EXPECT_EQ(conn.events[0].kind, LinkFailure::kConnectFailed);
  EXPECT_EQ(conn.events[0].code, 10061);
  EXPECT_EQ(conn.state(), ClientConnection::kIdle);
  MemoryTransport::Last()->DeliverConnect(0);
  EXPECT_EQ(conn.state(), ClientConnection::kConnected);
  EXPECT_EQ(lines, std::vector<std::string>({"1 Send => Protocol::V10::EncryptVer: 8"}));
  conn.End(5);
  EXPECT_EQ(conn.state(), 5);
  EXPECT_FALSE(MemoryTransport::Last()->IsOpen());
  owner.reset();
  MemoryTransport::Reset();
}

}  // namespace
