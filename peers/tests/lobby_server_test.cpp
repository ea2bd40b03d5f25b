// The lobby-server role: its checks of a binding request, and the role as
// the peer-server program offers it.
#include "peers/lobby_server.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "peers/frame_client.h"
#include "program_support.h"
#include "protocol/aes_cfb_codec.h"
#include "protocol/settings.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/lobby2_bodies.h"

namespace {

namespace V10 = Protocol::V10;
using peers::Bytes;
using peers::LobbyServerRole;

const char kMachine[] = "****************00000001000000ff0000000000-1a-2b-3c-4d-5e";

// A request as the lobby builds it, signed unless told otherwise.
V10::ReqBindMachineBody Request() {
  V10::ReqBindMachineBody r;
  std::memset(&r, 0, sizeof(r));
  r.kind = 1;
  r.area_id = 3;
  r.number_id = 99;
  std::strcpy(r.account, "name");
  std::strcpy(r.machine, AesCfbCodec().EncryptTextHex(kMachine).c_str());
  std::strcpy(r.password, "secret");
  for (int i = 0; i < 16; ++i) r.session_id[i] = static_cast<uint8_t>(i);
  r.lobby_version = 7;
  std::strcpy(r.adapter, "00-1a-2b-3c-4d-5e");
  V10::BindMachineSignature(protocol::Settings().signing_text, r.number_id, r.machine, r.session_id, r.signature);
  return r;
}

Bytes Encode(const V10::ReqBindMachineBody& r) {
  Bytes body(protocol::kMaxBodySize);
  PacketStream out = PacketStream::Writer(body.data(), body.size());
  V10::WriteBody(out, r);
  body.resize(out.Position());
  return body;
}

TEST(LobbyServerCheck, FindsWhatDiffers) {
  peers::BindMachineExpectation expect;
  expect.account = "name";
  expect.password = "secret";
  expect.lobby_version = 7;
  expect.kind = 1;
  const struct {
    const char* what;
    void (*change)(V10::ReqBindMachineBody&, peers::BindMachineExpectation&);
    std::vector<std::string> mismatches;
  } cases[] = {
      {"as built", [](auto&, auto&) {}, {}},
      {"signature", [](auto& r, auto&) { r.signature[0] ^= 1; }, {"signature"}},
      {"signed text changed", [](auto& r, auto&) { r.number_id = 100; }, {"signature"}},
      {"machine hex", [](auto& r, auto&) { std::strcpy(r.machine, "xyz"); }, {"signature", "machine"}},
      {"account", [](auto&, auto& e) { e.account = "other"; }, {"account"}},
      {"password cut", [](auto& r, auto& e) {
         std::strcpy(r.password, "012345678901234567890123456789");
         e.password = "0123456789012345678901234567890123";
       }, {}},
      {"version and kind", [](auto& r, auto&) { r.lobby_version = 8, r.kind = 2; }, {"kind", "version"}},
  };
  for (const auto& c : cases) {
    V10::ReqBindMachineBody r = Request();
    peers::BindMachineExpectation e = expect;
    c.change(r, e);
    const Bytes body = Encode(r);
    const auto check = LobbyServerRole::Check(body, e);
    EXPECT_EQ(check.mismatches, c.mismatches) << c.what;
    if (c.mismatches.empty()) {
      EXPECT_EQ(check.machine_text, kMachine) << c.what;
    }
  }
  Bytes truncated = Encode(Request());
  truncated.resize(truncated.size() - 20);
  EXPECT_EQ(LobbyServerRole::Check(truncated, expect).mismatches, std::vector<std::string>{"body"});
}

TEST(LobbyServerProgram, AnswersAndPrintsItsCheck) {
  const auto dir = peers_test::TempDir("lobby-peer");
  const auto port_file = dir / "port";
  const auto output = dir / "checks.jsonl";
  const pid_t pid = peers_test::Spawn(
      {PEER_SERVER_PATH, "--lobby-server", "3:16", "--port-file", port_file.string()}, output.string());
  ASSERT_GT(pid, 0);
  const uint16_t port = peers_test::WaitForPortFile(port_file);
  ASSERT_NE(port, 0);
  peers::FrameClient client;
  ASSERT_TRUE(client.Connect(port, nullptr));
  ASSERT_GT(client.Handshake(), 0);
  ASSERT_TRUE(client.Send(V10::Lobby2::ReqBindMachine, Encode(Request())));
  const auto answer = client.Receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, V10::Lobby2::RespBindMachine);
  EXPECT_EQ(answer->body, Bytes({3, 0, 16, 0, 0, 0}));
  client.Close();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(peers_test::WaitExit(pid), 0);
  std::ifstream in(output);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  Json::Value v;
  std::istringstream text(line);
  std::string errors;
  ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &v, &errors)) << line;
  EXPECT_TRUE(v["signature_ok"].asBool());
  EXPECT_EQ(v["machine_text"].asString(), kMachine);
  EXPECT_EQ(v["number_id"].asUInt(), 99u);
  EXPECT_FALSE(v.isMember("password"));
  EXPECT_EQ(line.find("secret"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
