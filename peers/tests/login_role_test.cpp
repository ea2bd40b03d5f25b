// The login server role: its checks of a sign-in request, and a whole
// exchange with the peer-server program running a "login" script.
#include "peers/login_role.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <json/json.h>
#include <signal.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "common/aes_cfb_codec.h"
#include "common/settings.h"
#include "peers/frame_client.h"
#include "peers/script.h"
#include "program_support.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/lobby2_bodies.h"

namespace {

namespace V10 = Protocol::V10;
namespace Lobby2 = Protocol::V10::Lobby2;
using peers::Bytes;
using peers::LoginServerRole;

const char kMachine[] = "****************00000001000000ff0000000000-1a-2b-3c-4d-5e";

V10::LoginPlayerConnectBody Request() {
  V10::LoginPlayerConnectBody r;
  std::memset(&r, 0, sizeof(r));
  r.login_type = 1;
  r.area_id = 3;
  std::strcpy(r.account, "name");
  std::strcpy(r.password, "secret");
  std::strcpy(r.machine, AesCfbCodec().EncryptTextHex(kMachine).c_str());
  r.system = 100;
  r.area_type_id = 4;
  r.screen_width = 1024;
  r.screen_height = 768;
  r.ad = 5;
  V10::PlayerConnectSignature(common::Settings().login_signing_text, r.account, r.screen_height, r.machine,
                              r.signature);
  return r;
}

TEST(LoginServerCheck, FindsWhatDiffers) {
  peers::LoginExpectation expect;
  expect.account = "name";
  expect.password = "secret";
  expect.machine_text = kMachine;
  expect.login_type = 1, expect.area_id = 3, expect.area_type_id = 4, expect.system = 100;
  expect.screen_width = 1024, expect.screen_height = 768, expect.ad = 5;
  const struct {
    const char* what;
    void (*change)(V10::LoginPlayerConnectBody&);
    std::vector<std::string> mismatches;
  } cases[] = {
      {"as built", [](auto&) {}, {}},
      {"signature", [](auto& r) { r.signature[3] ^= 1; }, {"signature"}},
      {"signed height", [](auto& r) { r.screen_height = 769; }, {"signature", "screen_height"}},
      {"signed account", [](auto& r) { std::strcpy(r.account, "other"); }, {"signature", "account"}},
      {"machine hex", [](auto& r) { std::strcpy(r.machine, "xyz"); }, {"signature", "machine"}},
      {"password", [](auto& r) { std::strcpy(r.password, "wrong"); }, {"password"}},
      {"unsigned fields", [](auto& r) { r.login_type = 3, r.system = 0, r.ad = 6; }, {"login_type", "system", "ad"}},
      {"zeros", [](auto& r) { r.zero_c = 1; }, {"zeros"}},
  };
  for (const auto& c : cases) {
    V10::LoginPlayerConnectBody r = Request();
    c.change(r);
    const auto check = LoginServerRole::Check(peers::EncodeBody(r), expect);
    EXPECT_EQ(check.mismatches, c.mismatches) << c.what;
    if (c.mismatches.empty()) { EXPECT_EQ(check.machine_text, kMachine); }
  }
  Bytes truncated = peers::EncodeBody(Request());
  truncated.resize(truncated.size() - 20);
  EXPECT_EQ(LoginServerRole::Check(truncated, expect).mismatches, std::vector<std::string>{"body"});
}

TEST(LoginServerCheck, AnnouncedCountsAreRefusedByTheReaders) {
  peers::LoginPeerConfig config;
  config.agents = {{1, "http://a/"}, {2, "http://b/"}};
  config.files = {{7, "x.dat", {1, 2, 3}, Bytes(16, 0), 3, 3}};
  V10::RespPatchAgentListBody agents;
  Bytes body = LoginServerRole::AgentListBody(config);
  V10::ReadBody(body.data(), body.size(), &agents);
  EXPECT_EQ(agents.count, 2u);
  EXPECT_STREQ(agents.entries[1].address, "http://b/");
  config.agent_count = 16;
  body = LoginServerRole::AgentListBody(config);
  EXPECT_THROW(V10::ReadBody(body.data(), body.size(), &agents), agproexception);
  config.agent_count = 15;
  body = LoginServerRole::AgentListBody(config);
  EXPECT_NO_THROW(V10::ReadBody(body.data(), body.size(), &agents));

  auto files = std::make_unique<V10::RespFileVerBody>();
  config.file_count = 50;
  body = LoginServerRole::FileVersionBody(config);
  EXPECT_NO_THROW(V10::ReadBody(body.data(), body.size(), files.get()));
  EXPECT_EQ(files->entries[49].file_id, 7);
  config.file_count = 51;
  body = LoginServerRole::FileVersionBody(config);
  EXPECT_THROW(V10::ReadBody(body.data(), body.size(), files.get()), agproexception);
}

template <class Body>
Body Read(const std::optional<peers::Message>& m, uint16_t id) {
  Body b;
  std::memset(&b, 0, sizeof(b));
  EXPECT_TRUE(m);
  if (!m) return b;
  EXPECT_EQ(m->id, id);
  V10::ReadBody(m->body.data(), m->body.size(), &b);
  return b;
}

TEST(LoginServerProgram, RunsTheWholeExchange) {
  const auto dir = peers_test::TempDir("login-peer");
  Bytes file(7000);
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  {
    Json::Value root;
    Json::Value& login = root["login"];
    login["agents"][0]["type"] = 2;
    login["agents"][0]["address"] = "http://127.0.0.1/c/";
    login["server_version"] = 77;
    login["player"]["result"] = 0;
    login["player"]["number_id"] = 4242;
    login["player"]["result_word"] = "NewPlayer";
    login["file_set_id"] = 9;
    login["files"][0]["id"] = 3;
    login["files"][0]["name"] = "Config\\GameList.dat";
    login["files"][0]["hex"] = common::FormatHex(file.data(), file.size());
    login["props"][0] = 11, login["props"][1] = 12, login["props"][2] = 13;
    login["expect"]["account"] = "name";
    std::ofstream(dir / "login.json") << root;
  }
  const auto port_file = dir / "port";
  const auto record = dir / "record.jsonl";
  const pid_t pid = peers_test::Spawn({PEER_SERVER_PATH, "--script", (dir / "login.json").string(), "--port-file",
                                       port_file.string(), "--record", record.string()});
  ASSERT_GT(pid, 0);
  const uint16_t port = peers_test::WaitForPortFile(port_file);
  ASSERT_NE(port, 0);
  peers::FrameClient client;
  ASSERT_TRUE(client.Connect(port, nullptr));
  ASSERT_GT(client.Handshake(), 0);

  ASSERT_TRUE(client.Send(Lobby2::ReqPatchAgentList, peers::EncodeBody(V10::ReqPatchAgentListBody{3, 1, 4})));
  const auto agents = Read<V10::RespPatchAgentListBody>(client.Receive(), Lobby2::RespPatchAgentList);
  EXPECT_EQ(agents.count, 1u);
  EXPECT_EQ(agents.entries[0].network_type, 2);
  ASSERT_TRUE(client.Send(Lobby2::ReqCheckVersion, peers::EncodeBody(V10::ReqCheckVersionBody{3, 4, 1})));
  const auto version = Read<V10::RespCheckVersionBody>(client.Receive(), Lobby2::RespCheckVersion);
  EXPECT_EQ(version.result, 0u);
  EXPECT_EQ(version.server_version, 77u);
  ASSERT_TRUE(client.Send(Lobby2::PlayerConnect, peers::EncodeBody(Request())));
  const auto player = Read<V10::PlayerDataRecord>(client.Receive(), Lobby2::PlayerData);
  EXPECT_EQ(player.number_id, 4242u);
  EXPECT_STREQ(player.result_word, "NewPlayer");
  ASSERT_TRUE(client.Send(Lobby2::ReqFileVer, peers::EncodeBody(V10::ReqFileVerBody{3, 4})));
  auto versions = std::make_unique<V10::RespFileVerBody>(
      Read<V10::RespFileVerBody>(client.Receive(), Lobby2::RespFileVer));
  ASSERT_EQ(versions->count, 1);
  EXPECT_EQ(versions->file_set_id, 9u);
  EXPECT_EQ(versions->entries[0].compressed_size, 7000u);
  uint8_t digest[16];
  AesCfbCodec::Md5Digest(file.data(), file.size(), digest);
  EXPECT_EQ(0, std::memcmp(versions->entries[0].md5, digest, 16));
  ASSERT_TRUE(client.Send(Lobby2::ReqFile, peers::EncodeBody(V10::ReqFileBody{9, 3, 4, 3})));
  Bytes got;
  for (uint32_t i = 0; i < 3; ++i) {
    auto chunk = std::make_unique<V10::RespFileBody>(Read<V10::RespFileBody>(client.Receive(), Lobby2::RespFile));
    EXPECT_EQ(chunk->chunk_count, 3u);
    EXPECT_EQ(chunk->chunk_index, i);
    EXPECT_LE(chunk->chunk_length, 3000u);
    got.insert(got.end(), chunk->chunk, chunk->chunk + chunk->kept());
  }
  EXPECT_EQ(got, file);
  ASSERT_TRUE(client.Send(Lobby2::ReqGetPropsAttrs, {}));
  const auto props = Read<V10::RespGetPropsAttrsBody>(client.Receive(), Lobby2::RespGetPropsAttrs);
  EXPECT_EQ(props.gold, 11u);
  EXPECT_EQ(props.contribution, 13u);
  client.Close();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(peers_test::WaitExit(pid), 0);
  std::vector<unsigned> ids;
  for (const auto& v : peers_test::ReadJsonLines(record)) ids.push_back(v["id"].asUInt());
  EXPECT_EQ(ids, (std::vector<unsigned>{1, 11, 10113, 10115, 10101, 10117, 10119, 10107}));
  // The record keeps the account, never the password, in text or in hex.
  std::ifstream in(record);
  const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(recorded.find("secret"), std::string::npos);
  EXPECT_EQ(recorded.find("736563726574"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("6e616d65"), std::string::npos) << "the account is kept";
  std::filesystem::remove_all(dir);
}

// With "refuse", a sign-in of another account or password gets the
// refusal's result and no player; the right one still signs in.
TEST(LoginServerProgram, RefusesAnotherAccountOrPassword) {
  const auto dir = peers_test::TempDir("login-refuse");
  {
    Json::Value root;
    Json::Value& login = root["login"];
    login["player"]["number_id"] = 4242;
    login["player"]["nickname"] = "Demo";
    login["expect"]["account"] = "name";
    login["expect"]["password"] = "secret";
    login["refuse"]["account"] = 101;
    login["refuse"]["password"] = 102;
    std::ofstream(dir / "login.json") << root;
  }
  const auto port_file = dir / "port";
  const pid_t pid = peers_test::Spawn({PEER_SERVER_PATH, "--script", (dir / "login.json").string(), "--port-file",
                                       port_file.string(), "--record", (dir / "record.jsonl").string()});
  ASSERT_GT(pid, 0);
  const uint16_t port = peers_test::WaitForPortFile(port_file);
  ASSERT_NE(port, 0);
  peers::FrameClient client;
  ASSERT_TRUE(client.Connect(port, nullptr));
  ASSERT_GT(client.Handshake(), 0);
  struct Case {
    const char* account;
    const char* password;
    unsigned result;
    uint32_t number_id;
  };
  for (const Case& c : {Case{"other", "secret", 101, 0}, Case{"name", "wrongpw", 102, 0},
                        Case{"other", "wrongpw", 101, 0}, Case{"name", "", 102, 0}, Case{"name", "secret", 0, 4242}}) {
    SCOPED_TRACE(std::string(c.account) + "/" + c.password);
    V10::LoginPlayerConnectBody r = Request();
    std::strcpy(r.account, c.account);
    std::strcpy(r.password, c.password);
    V10::PlayerConnectSignature(common::Settings().login_signing_text, r.account, r.screen_height, r.machine,
                                r.signature);
    ASSERT_TRUE(client.Send(Lobby2::PlayerConnect, peers::EncodeBody(r)));
    const auto player = Read<V10::PlayerDataRecord>(client.Receive(), Lobby2::PlayerData);
    EXPECT_EQ(player.result, c.result);
    EXPECT_EQ(player.number_id, c.number_id);
    EXPECT_STREQ(player.nickname, c.result ? "" : "Demo");
  }
  client.Close();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(peers_test::WaitExit(pid), 0);
  std::filesystem::remove_all(dir);
}

TEST(LoginServerConfig, AListFileFromItsTextIsSentCompressed) {
  const auto dir = peers_test::TempDir("login-xml");
  const std::string text = "<Root><Games><g id=\"11\" name=\"m\"/></Games></Root>";
  std::ofstream(dir / "list.xml") << text;
  struct Case {
    const char* name;
    std::string files;  // the "files" array
    bool parses;
  };
  const std::string path = (dir / "list.xml").string();
  const std::vector<Case> cases = {
      {"the text", "[{\"id\": 3, \"name\": \"gamecatalog_1.zip\", \"xml_file\": \"" + path + "\"}]", true},
      {"a missing file", "[{\"id\": 3, \"xml_file\": \"" + path + ".gone\"}]", false},
      {"hex beside it", "[{\"id\": 3, \"hex\": \"0102\", \"xml_file\": \"" + path + "\"}]", false},
  };
  for (const Case& c : cases) {
    Json::Value login;
    std::string error;
    ASSERT_TRUE(peers::ParseJsonText("{\"files\": " + c.files + "}", &login, &error)) << error;
    peers::LoginPeerConfig config;
    ASSERT_EQ(peers::ParseLoginPeerConfig(login, &config, &error), c.parses) << c.name;
    if (!c.parses) {
      EXPECT_FALSE(error.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(config.files.size(), 1u);
    const peers::LoginFile& file = config.files[0];
    EXPECT_EQ(file.size, text.size());
    EXPECT_EQ(file.compressed_size, file.data.size());
    std::string unpacked(text.size(), '\0');
    uLongf size = unpacked.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size, file.data.data(), file.data.size()), Z_OK);
    EXPECT_EQ(unpacked, text);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
