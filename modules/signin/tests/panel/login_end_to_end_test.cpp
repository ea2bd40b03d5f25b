// A whole login as the player does it: the host program stands in for the
// lobby, the login server peer runs in this process on 127.0.0.1, the
// account and password are typed into the panel through the desktop
// automation.
#include <strings.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "login_host.h"
#include "login_peer_setup.h"
#include "panel/LoginRecord.h"
#include "peers/login_role.h"
#include "peers/peer_server.h"
#include "platform/automation/testing.h"
#include "utility/ListContainer.h"

namespace {

using namespace signin_panel_test;
using signin_test::HeaderAndBytes;
using signin_test::ListFile;

std::vector<uint8_t> FromHex(const std::string& text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

std::string After(const std::string& line, const std::string& prefix) {
  return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
}

TEST(LoginEndToEnd, TypedAccountAndPasswordThenEnterSignIn) {
  engine::test::StartHeadlessDesktop();
  peers::LoginPeerConfig config = signin_test::PlayerLoginConfig();
  config.player.nickname = "nick";
  auto state = std::make_shared<peers::LoginServerState>();
  auto shared = std::make_shared<peers::LoginPeerConfig>();
  peers::PeerOptions options;
  options.make_role = [shared, state] { return std::make_unique<peers::LoginServerRole>(*shared, state); };
  peers::PeerServer server(options);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  const std::string port = std::to_string(server.port());

  // The catalogue list of the area type is up to date; one more is pushed.
  const std::string catalog = signin_test::CatalogXml(server.port());
  const peers::LoginFile current = ListFile(3, "unattachedgamecatalog_1.zip", catalog, 0x11);
  const std::string pushedXml = "<Catalog><WebURL/><LobbyServer/>" + std::string(300, ' ') + "</Catalog>";
  const peers::LoginFile pushed = ListFile(7, "Lists\\areagamecatalog_2.zip", pushedXml, 0x22);
  config.files = {current, pushed};
  config.chunk_size = 60;
  *shared = config;

  LoginHost host("[PATCHMANAGER]\r\nPATH=dl/{AREAID}/{AREATYPEID}/\r\n");
  ASSERT_NE(host.host(), 0u);
  WriteFile(host.Path("Area/AppConfig.xml"), "<App area=\"3\" areatypeid=\"4\"><LobbyServer><Server id=\"1\" name=\"一区\" "
                                             "ip=\"127.0.0.1\" port=\"" + port + "\" areaid=\"3\"/></LobbyServer></App>");
  WriteFile(host.Path("Users/unattachedgamecatalog_1.zip"), HeaderAndBytes(current));
  WriteFile(host.Path("Users/versions.dat"), "[CHECKSUM]\r\nunattachedgamecatalog_1.zip=" + std::string(32, '1') + "\r\n");

  ASSERT_EQ(host.Command("new 0"), 1);
  const HWND panel = static_cast<HWND>(host.Command("create 0"));
  ASSERT_NE(panel, 0u);
  host.Command("move 0 100 100 402 282");
  ASSERT_EQ(host.Command("start 0 7"), 1);
  ASSERT_DONE(automation::WaitUntil([&] { return Visible(panel); }, "the panel shows", 10000, panel));
  auto d = automation::Describe(panel);
  ASSERT_TRUE(d) << d.error();

  // As the player: the account row (the account box lies over it), the
  // password box, then Enter.
  auto children = automation::ListChildren(panel);
  ASSERT_TRUE(children) << children.error();
  HWND accountBox = 0, accountEdit = 0;
  for (const automation::Window& w : *children) {
    if (w.id == 8213) accountBox = w.hwnd;
  }
  for (const automation::Window& w : *children) {
    if (accountBox && w.parent == accountBox && strcasecmp(w.class_name.c_str(), "Edit") == 0) accountEdit = w.hwnd;
  }
  ASSERT_NE(accountEdit, 0u) << "the account box's field";
  const automation::Element* password = Child(*d, "登录密码");
  ASSERT_TRUE(password) << d->Tree();
  ASSERT_DONE(automation::Click(accountEdit, POINT{10, 5}));
  ASSERT_DONE(automation::Type(panel, "player1"));
  ASSERT_DONE(automation::WaitUntil([&] {
    auto typed = automation::WindowText(accountEdit);
    return typed && *typed == "player1";
  }, "the account typed", 10000, panel));
  ASSERT_DONE(automation::Click(*password));
  ASSERT_DONE(automation::Type(panel, "secret1"));
  ASSERT_DONE(automation::WaitUntil([&] {
    auto now = automation::Describe(panel);
    const automation::Element* box = now ? Child(*now, "登录密码") : nullptr;
    return box && box->text == "secret1";
  }, "the password typed", 10000, panel));
  ASSERT_DONE(automation::PressKey(panel, VK_RETURN));
  ASSERT_DONE(automation::WaitUntil([&] { return !host.LinesWith("note 0x5008").empty(); }, "the props reply", 15000,
                                    panel));

  // The requests of the login's connection, in order; the up-to-date list is not asked for.
  std::vector<uint16_t> requests;
  for (const auto& m : server.recorder().Snapshot()) {
    if (m.session == 1) requests.push_back(m.id);
  }
  EXPECT_EQ(requests, (std::vector<uint16_t>{1, 11, 10113, 10115, 10101, 10117, 10119, 10107}));
  const auto checks = state->Checks();
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_TRUE(checks[0].mismatches.empty()) << checks[0].mismatches.front();
  EXPECT_TRUE(checks[0].signature_ok);
  EXPECT_EQ(host.LinesWith("note "), (std::vector<std::string>{"note 0x5005 panel 0 0", "note 0x5003 panel 3 4",
                                                               "note 0x5009 panel 3 4", "note 0x5008 panel 0 0"}));

  ASSERT_EQ(host.Command("report 0"), 1);
  const std::vector<uint8_t> record = FromHex(After(host.Last("loginrecord "), "loginrecord "));
  ASSERT_EQ(record.size(), LoginRecord::kSize);
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, record.data() + at, 4);
    return v;
  };
  auto text = [&](size_t at) { return std::string(reinterpret_cast<const char*>(record.data() + at)); };
  EXPECT_EQ(u32(0), 3u);
  EXPECT_EQ(u32(4), 4u);
  EXPECT_EQ(u32(8), 4242u);
  EXPECT_EQ(u32(12), 6u);
  EXPECT_EQ(u32(16), 1u);
  EXPECT_EQ(text(24), "Player1");
  EXPECT_EQ(text(177), "nick");
  EXPECT_EQ(text(228), "player1");
  EXPECT_EQ(record[324], 0xAB);
  EXPECT_EQ(u32(340), 11u);
  EXPECT_EQ(u32(348), 13u);
  EXPECT_EQ(text(372), "NewPlayer");
  EXPECT_EQ(u32(728), 1u);

  const std::vector<uint8_t> serverRecord = FromHex(After(host.Last("serverrecord "), "serverrecord "));
  ASSERT_EQ(serverRecord.size(), 92u);
  uint32_t areaId = 0, serverPort = 0;
  std::memcpy(&areaId, serverRecord.data() + 4, 4);
  std::memcpy(&serverPort, serverRecord.data() + 20, 4);
  EXPECT_EQ(areaId, 3u);
  EXPECT_EQ(serverPort, server.port());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(serverRecord.data() + 24)), "127.0.0.1");

  EXPECT_EQ(host.LinesWith("centre "), (std::vector<std::string>{"centre 1 http://127.0.0.1/one/dl/3/4/",
                                                                 "centre 2 http://127.0.0.1/two/dl/3/4/"}));
  EXPECT_EQ(host.LinesWith("server "), (std::vector<std::string>{"server 5"}));

  // The pushed list under the user folder, readable as a list, its digest recorded.
  std::ifstream in(host.Path("Users/Lists/areagamecatalog_2.zip"), std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, HeaderAndBytes(pushed));
  std::string xml;
  EXPECT_TRUE(utility::DecodeListContainer(saved, &xml));
  EXPECT_EQ(xml, pushedXml);
  std::ifstream versions(host.Path("Users/versions.dat"));
  const std::string versionsText((std::istreambuf_iterator<char>(versions)), std::istreambuf_iterator<char>());
  EXPECT_NE(versionsText.find("Lists\\areagamecatalog_2.zip=" + std::string(32, '2')), std::string::npos)
      << versionsText;
  EXPECT_TRUE(fs::exists(host.Path("CustomInfo.dat")));
  std::ifstream user(host.Path("Users/Config.ini"));
  const std::string userText((std::istreambuf_iterator<char>(user)), std::istreambuf_iterator<char>());
  EXPECT_NE(userText.find("LastUserID=player1"), std::string::npos) << userText;

  // The game-server test reaches the catalogue.
  ASSERT_DONE(automation::WaitUntil([&] {
    host.Command("report 0");
    return host.Last("tested ") == "tested 1";
  }, "the game-server test", 10000, panel));
  auto picture = automation::SavePicture(panel, SIGNIN_TEST_PICTURES);
  EXPECT_TRUE(picture) << picture.error();
  server.Stop();
}

}  // namespace
