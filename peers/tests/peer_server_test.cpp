/*
 * Starts the peer server on loopback, in the test process or as the finished program, and talks to
 * it through a client that knows the framing and the key exchange. A test sets options or a JSON
 * script, connects, shakes hands, and only then sends the message on which the scripted steps
 * wait. What the server received is read from its recorder or, for the program, from the record
 * file after it has exited. The handshake itself puts two messages into the record, which the
 * counts and indexes below take into account.
 */
#include "peers/peer_server.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "peers/frame_client.h"
#include "program_support.h"
#include "peers/script.h"
#include "common/settings.h"
#include "protocol/testing/golden.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/lobby2_bodies.h"


using peers::Bytes;
using peers::FrameClient;
using peers::PeerOptions;
using peers::PeerServer;
using protocol::testing::Golden;
using protocol::testing::Hex;
namespace V10 = Protocol::V10;
using namespace std::chrono_literals;

namespace {

// Returns the server even when the start failed; the failure is then reported here, together with
// the reason.
std::unique_ptr<PeerServer> StartPeer(PeerOptions options) {
  auto server = std::make_unique<PeerServer>(std::move(options));
  std::string error;
  EXPECT_TRUE(server->Start(&error)) << error;
  return server;
}

std::unique_ptr<PeerServer> StartScripted(const std::string& json) {
  std::string error;
  auto script = peers::Script::Parse(json, &error);
  EXPECT_TRUE(script) << error;
  PeerOptions o;
  o.session = script->Apply(o.session);
  // The lambda holds its own copy of the script, because the local one is gone when this function
  // returns while the server still makes roles from it.
  o.make_role = [s = *script] { return s.MakeRole(); };
  return StartPeer(o);
}

// Counts up from 0x30, so KeyOf(3) is 30 31 32. No two bytes of these short keys are alike, and a
// key that was shifted or cut would show.
Bytes KeyOf(size_t n) {
  Bytes k(n);
  for (size_t i = 0; i < n; ++i) k[i] = static_cast<uint8_t>(0x30 + i);
  return k;
}

}  // namespace

TEST(PeerServer, HandshakeWithEveryKeyLengthAndARecordedMessage) {
  // For these three lengths the client takes over the key it was given, which the codec's key
  // length confirms after the handshake.
  for (size_t length : {size_t(16), size_t(24), size_t(32)}) {
    PeerOptions o;
    o.session.key = KeyOf(length);
    auto server = StartPeer(o);
    FrameClient client;
    std::string error;
    ASSERT_TRUE(client.Connect(server->port(), &error)) << error;
    EXPECT_EQ(client.Handshake(), static_cast<int>(length));
    EXPECT_EQ(client.codec().KeyLength(), length);
    Bytes body = Golden().u32(0xDEADBEEF).text("under the session key");
    ASSERT_TRUE(client.Send(500, body));
    // Sending returns before the server has handled the message, so the recorder is waited on. A
    // body that arrives unchanged shows that both ends use the same key.
    auto got = server->recorder().WaitFor(500, 2s);
    ASSERT_TRUE(got) << length;
    EXPECT_EQ(got->body, body);
    // Sessions are counted from 1.
    EXPECT_EQ(got->session, 1);
    auto all = server->recorder().Snapshot();
    // The version message and the key request of the handshake come first, and the test's own
    // message follows.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0].id, V10::EncryptVer);
    EXPECT_EQ(all[1].id, V10::Encrypt::ReqKey);
  }
}

// Requests that carry a password are recorded with it starred out; one
// that does not decode is recorded without its body.
TEST(PeerServer, RecordsHoldNoPasswords) {
  namespace RC = V10::Game::RoomClient;
  V10::LoginPlayerConnectBody login{};
  std::strcpy(login.account, "demo");
  std::strcpy(login.password, "demo123");
  V10::ReqHZBody fetch{};
  fetch.kind = 1;
  fetch.amount = 500;
  std::strcpy(fetch.password, "bank-pw");
  V10::ReqRemitBody remit{};
  remit.target_number = 77;
  std::strcpy(remit.password, "bank-pw");
  V10::ReqSetBankPwdBody change{};
  std::strcpy(change.old_password, "bank-pw");
  std::strcpy(change.new_password, "new-pw1");
  V10::ReqBindMachineBody bind{};
  std::strcpy(bind.password, "demo123");
  Bytes broken = peers::EncodeBody(login);
  // Cut short so that it no longer decodes as a login. The places of its password are then
  // unknown, and the whole body has to stay out of the record.
  broken.resize(60);
  // The last member is the part of the body that must survive in hexadecimal. For the ReqHZ row
  // that is kind 1 as one byte and amount 500, or 0x1F4, as four bytes low byte first: 01 f4 01 00
  // 00.
  struct Case {
    uint16_t id;
    Bytes body;
    std::vector<std::string> secrets;
    std::string kept;  // hex that stays
  } cases[] = {
      {V10::Lobby2::PlayerConnect, peers::EncodeBody(login), {"demo123"}, "64656d6f"},
      {V10::Lobby2::ReqBindMachine, peers::EncodeBody(bind), {"demo123"}, ""},
      {RC::ReqHZ, peers::EncodeBody(fetch), {"bank-pw"}, "01f4010000"},
      {RC::ReqRemit, peers::EncodeBody(remit), {"bank-pw"}, "4d000000"},
      {RC::ReqSetBankPwd, peers::EncodeBody(change), {"bank-pw", "new-pw1"}, ""},
      {V10::Lobby2::PlayerConnect, broken, {"demo123"}, ""},
  };
  for (const Case& c : cases) {
    peers::Message m;
    m.id = c.id;
    m.body = c.body;
    const std::string line = peers::Recorder::JsonLine(m);
    for (const std::string& secret : c.secrets) {
      EXPECT_EQ(line.find(secret), std::string::npos) << c.id << " " << line;
      // Bodies are written as hexadecimal, so a search for the plain text alone would miss a
      // password that was left in.
      const std::string hex = common::FormatHex(reinterpret_cast<const uint8_t*>(secret.data()), secret.size());
      EXPECT_EQ(line.find(hex), std::string::npos) << c.id << " " << line;
    }
    if (!c.kept.empty()) {
      EXPECT_NE(line.find(c.kept), std::string::npos) << c.id << " " << line;
    }
    // The size is that of the body as it arrived, also where the body itself is left out.
    EXPECT_NE(line.find("\"size\":" + std::to_string(c.body.size())), std::string::npos) << line;
  }
}

TEST(PeerServer, RefusalKeyLengthsAndVersion) {
  {
    PeerOptions o;
    // 20 bytes is not a length the client can use. The handshake still reports it, but the codec
    // stays on its default key.
    o.session.key = KeyOf(20);
    auto server = StartPeer(o);
    FrameClient client;
    ASSERT_TRUE(client.Connect(server->port(), nullptr));
    EXPECT_EQ(client.Handshake(), 20);
    EXPECT_TRUE(client.codec().UsesDefaultKey());
    Bytes body{1, 2, 3};
    client.Send(500, body);
    // The server must have stayed on the default key too, or the body would not come out as it was
    // sent.
    auto got = server->recorder().WaitFor(500, 2s);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, body) << "both ends stayed on the default key";
  }
  {
    PeerOptions o;
    o.session.key = KeyOf(33);
    auto server = StartPeer(o);
    FrameClient client;
    ASSERT_TRUE(client.Connect(server->port(), nullptr));
    EXPECT_EQ(client.Handshake(), 33);
  }
  {
    PeerOptions o;
    // With a version the client does not accept the handshake ends before a key is taken: the
    // result is 0, and the version that was offered comes back through the pointer.
    o.session.version = 3;
    auto server = StartPeer(o);
    FrameClient client;
    ASSERT_TRUE(client.Connect(server->port(), nullptr));
    uint32_t version = 0;
    EXPECT_EQ(client.Handshake(&version), 0);
    EXPECT_EQ(version, 3u);
  }
}

TEST(PeerServer, ScriptedWritesInPiecesAndInterleaved) {
  // Replies of several kinds, sent with different settings for pieces and split headers. The steps
  // on their own change those settings for the replies that come after them.
  auto server = StartScripted(R"({"interleave": true, "steps": [
      {"expect": 500},
      {"reply": 600, "fields": [{"u8": 7}, {"u16": 513}, {"text": "abc"}, {"gbk": "\u4e2d\u6587"}], "pieces": 1},
      {"reply": 601, "hex": "0102030405", "pieces": 0, "split_header": true},
      {"split_header": false}, {"pieces": 3},
      {"reply": 603, "fields": [{"bytes": "aa"}, {"short": "0102"}, {"i16": -2}, {"u64": 5}]}]})");
  // Both rounds use the same server, and the second connection gets the steps from the beginning.
  // Reading one byte at a time forces the client to put each frame together from many reads.
  for (size_t read_size : {size_t(1), size_t(4096)}) {
    FrameClient client;
    client.SetReadSize(read_size);
    ASSERT_TRUE(client.Connect(server->port(), nullptr));
    ASSERT_EQ(client.Handshake(), 16);
    client.Send(500, Bytes{});
    // Passing true hands over the interleaved messages as well. The calls without it further down
    // go straight to the scripted replies.
    auto a = client.Receive(5s, true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, V10::CheckAct) << "interleaved";
    auto b = client.Receive(5s, true);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->id, V10::BatchProtocol);
    auto m600 = client.Receive();
    ASSERT_TRUE(m600);
    EXPECT_EQ(m600->id, 600);
    // The "gbk" field turns its two characters into the four bytes D6 D0 CE C4, while 513 goes out
    // as a 16-bit number.
    EXPECT_EQ(m600->body, Bytes(Golden().u8(7).u16(513).text("abc").text("\xD6\xD0\xCE\xC4")));
    auto m601 = client.Receive();
    ASSERT_TRUE(m601);
    EXPECT_EQ(m601->body, Hex("0102030405"));
    auto m603 = client.Receive();
    ASSERT_TRUE(m603);
    EXPECT_EQ(m603->id, 603);
    // "short" puts the length in front, giving 2, 1, 2, and -2 as a 16-bit number is 0xFFFE.
    EXPECT_EQ(m603->body, Bytes(Golden().u8(0xAA).u8(2).u8(1).u8(2).u16(0xFFFE).u64(5)));
    // Makes sure that the small read size really took effect.
    if (read_size == 1) {
      EXPECT_GT(client.recv_calls(), 40u);
    }
  }
}

TEST(PeerServer, HostileFrames) {
  // A raw frame starts with the body length and the id, two bytes each and low byte first. "00 00
  // e8 03" is an empty body with id 0x3E8, or 1000, and "0a 00 f4 01" announces 10 bytes for id
  // 500, of which only 3 follow.
  auto server = StartScripted(R"({"steps": [
      {"expect": 500},
      {"raw": "00 00 e8 03"},
      {"reply": 4444, "hex": "c8"},
      {"raw": "0a 00 f4 01 01 02 03"},
      {"close": true}]})");
  FrameClient client;
  ASSERT_TRUE(client.Connect(server->port(), nullptr));
  ASSERT_EQ(client.Handshake(), 16);
  client.Send(500, Bytes{});
  auto empty = client.Receive();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->id, 1000);
  EXPECT_TRUE(empty->body.empty());
  auto unknown = client.Receive();
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->id, 4444);
  EXPECT_EQ(unknown->body, Bytes{0xC8});
  // The close comes while 7 bytes are still missing, so the client must report the end of the link
  // and not hand over half a message.
  EXPECT_FALSE(client.Receive()) << "a truncated body never completes";
  EXPECT_TRUE(client.PeerClosed());

  // The length 0x4001 is 16385, one more than the 16384 bytes a body may have.
  auto too_long = StartScripted(R"({"steps": [{"expect": 500}, {"raw": "01 40 f4 01 00 00"}]})");
  FrameClient c2;
  ASSERT_TRUE(c2.Connect(too_long->port(), nullptr));
  ASSERT_EQ(c2.Handshake(), 16);
  c2.Send(500, Bytes{});
  EXPECT_FALSE(c2.Receive(300ms));
  // The oversized frame is not delivered; only its id and the announced length are noted.
  ASSERT_EQ(c2.too_long().size(), 1u);
  EXPECT_EQ(c2.too_long()[0], std::make_pair(uint16_t(500), size_t(16385)));
}

TEST(PeerServer, CloseAfterMessagesAndRefusedPort) {
  // The handshake's two messages count as well, so the server closes after 500 and 501.
  auto server = StartScripted(R"({"steps": [{"close_after": 4}]})");
  FrameClient client;
  ASSERT_TRUE(client.Connect(server->port(), nullptr));
  ASSERT_EQ(client.Handshake(), 16);
  client.Send(500, Bytes{1});
  client.Send(501, Bytes{2});
  EXPECT_FALSE(client.Receive(3s));
  EXPECT_TRUE(client.PeerClosed());
  EXPECT_EQ(server->recorder().Snapshot().size(), 4u);

  // A port on which nobody listens, so the connect fails at once with a refusal.
  uint16_t refused = peers::RefusedPort();
  ASSERT_NE(refused, 0);
  FrameClient nobody;
  std::string error;
  EXPECT_FALSE(nobody.Connect(refused, &error));
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

TEST(PeerServer, ListensOnlyOnLoopback) {
  // Even the name "localhost" is refused, since a name could resolve to something else. The error
  // text gives the address to use.
  for (const char* address : {"0.0.0.0", "192.168.1.1", "localhost", ""}) {
    PeerOptions o;
    o.bind_address = address;
    PeerServer server(o);
    std::string error;
    EXPECT_FALSE(server.Start(&error)) << address;
    EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
  }
}

TEST(PeerServer, HandlerRoleAnswers) {
  PeerOptions o;
  // The factory builds a role with its handlers in place. This one sends the body back with one
  // byte added, which tells the answer from a plain echo.
  o.make_role = [] {
    auto role = std::make_unique<peers::HandlerRole>();
    role->On(700, [](peers::Session& s, const peers::Message& m) {
      Bytes answer = m.body;
      answer.push_back(0xFF);
      s.Send(701, answer);
    });
    return role;
  };
  auto server = StartPeer(o);
  FrameClient client;
  ASSERT_TRUE(client.Connect(server->port(), nullptr));
  ASSERT_EQ(client.Handshake(), 16);
  client.Send(700, Bytes{5, 6});
  auto answer = client.Receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, 701);
  EXPECT_EQ(answer->body, Bytes({5, 6, 0xFF}));
}

TEST(PeerScript, MalformedScriptsGiveClearErrors) {
  // Steps and fields are counted from 0 in the messages. The size check covers the fields of a
  // reply together: 16384 zeros just fit, and the single u8 after them goes over the limit.
  struct Case {
    const char* json;
    const char* error_part;
  } cases[] = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"steps": {}})", "steps is not an array"},
      {R"({"steps": [{"jump": 1}]})", "step 0: no known step"},
      {R"({"steps": [{"expect": 70000}]})", "step 0 expect is out of range"},
      {R"({"steps": [{"reply": 1, "hex": "zz"}]})", "step 0 hex is not hex text"},
      {R"({"steps": [{"reply": 1, "fields": [{"u8": 256}]}]})", "step 0 field 0 is out of range"},
      {R"({"steps": [{"reply": 1, "fields": [{"float": 1}]}]})", "unknown kind \"float\""},
      {R"({"steps": [{"reply": 1, "fields": [{"zeros": 16384}, {"u8": 1}]}]})", "body above 16384 bytes"},
      {R"({"steps": [{"reply": 1, "fields": [{"short": "00000000000000000000000000000000000000000000000000000000000000000000"}]}]})",
       "short string above 32 bytes"},
      {R"({"key": "0102x"})", "key is not hex text"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(peers::Script::Parse(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << c.json << " gave: " << error;
  }
}

using peers_test::Spawn;
using peers_test::TempDir;
using peers_test::WaitExit;

TEST(PeerServerProgram, ScriptPortFileRecordingAndStopByPid) {
  auto dir = TempDir("peer-program");
  auto script = dir / "script.json";
  // The key is 48 hexadecimal digits, or 24 bytes, which is the length the handshake has to report
  // below.
  std::ofstream(script) << R"({"key": "000102030405060708090a0b0c0d0e0f1011121314151617",
                              "steps": [{"expect": 500}, {"reply": 501, "fields": [{"u32": 9}]}]})";
  auto port_file = dir / "port";
  auto record = dir / "record.jsonl";
  pid_t pid = Spawn({PEER_SERVER_PATH, "--script", script.string(), "--port-file", port_file.string(), "--record",
                     record.string()});
  ASSERT_GT(pid, 0);
  // The port file appears once the program is listening, so waiting for it also keeps the client
  // from connecting too early.
  const uint16_t port = peers_test::WaitForPortFile(port_file);
  ASSERT_NE(port, 0) << "no port file";
  FrameClient client;
  ASSERT_TRUE(client.Connect(port, nullptr));
  ASSERT_EQ(client.Handshake(), 24);
  client.Send(500, Bytes{0xAB, 0xCD});
  auto answer = client.Receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, 501);
  EXPECT_EQ(answer->body, Bytes(Golden().u32(9)));
  client.Close();
  // The record is read only after the program has exited on SIGTERM, when nothing more can be
  // added to it.
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitExit(pid), 0);

  std::ifstream lines(record);
  std::vector<Json::Value> entries;
  // Each line of the file is a JSON object of its own, so the lines are parsed one by one.
  for (std::string line; std::getline(lines, line);) {
    Json::Value v;
    std::istringstream in(line);
    Json::CharReaderBuilder b;
    std::string errs;
    ASSERT_TRUE(Json::parseFromStream(b, in, &v, &errs)) << line;
    entries.push_back(v);
  }
  // Two messages of the handshake and the one with id 500, in the order in which they arrived. The
  // server's own answer 501 is not among them.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["id"].asInt(), 1);
  EXPECT_EQ(entries[0]["name"].asString(), "Protocol::V10::EncryptVer");
  EXPECT_EQ(entries[0]["body"].asString(), "01000000");
  EXPECT_EQ(entries[1]["id"].asInt(), 11);
  EXPECT_EQ(entries[2]["id"].asInt(), 500);
  EXPECT_EQ(entries[2]["body"].asString(), "abcd");
  EXPECT_TRUE(entries[2].isMember("ms"));
  std::filesystem::remove_all(dir);
}

TEST(PeerServerProgram, RefusesOtherBindAddressesAndBadArguments) {
  // Status 1 means that the arguments could be read but the server refused to start. Status 2
  // means that the arguments are unusable: a port above 65535, a script that is not there, or an
  // unknown option.
  EXPECT_EQ(WaitExit(Spawn({PEER_SERVER_PATH, "--bind", "0.0.0.0"})), 1);
  EXPECT_EQ(WaitExit(Spawn({PEER_SERVER_PATH, "--port", "99999"})), 2);
  EXPECT_EQ(WaitExit(Spawn({PEER_SERVER_PATH, "--script", "/nonexistent/script.json"})), 2);
  EXPECT_EQ(WaitExit(Spawn({PEER_SERVER_PATH, "--frobnicate"})), 2);
}
