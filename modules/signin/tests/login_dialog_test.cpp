// The login dialog signing in against the login server peer on 127.0.0.1:
// the player's input, the lobby's notifications (a recording owner
// window), the pushed files, the end of a login, the failures, the input
// checks and the answers to the dialog's questions.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog/CatalogObjectFactory.h"
#include "dialog_fixture.h"
#include "engine/shell/gui_shell.h"
#include "panel/LoginPanel.h"
#include "panel/PanelNotifyRecord.h"
#include "peers/login_role.h"
#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "platform/kernel/protect.h"
#include "platform/kernel/shell.h"
#include "platform/user/input.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "signin/HardwareText.h"
#include "signin/LoginSettings.h"
#include "utility/ListContainer.h"

namespace {

namespace fs = std::filesystem;
using signin_test::FindNamed;
using signin_test::PumpReal;

struct Note {
  uint32_t code;
  uint32_t a, b;
  bool operator==(const Note&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Note& n) {
  return out << std::hex << "{0x" << n.code << std::dec << ", " << n.a << ", " << n.b << "}";
}

std::vector<Note> g_notes;

LRESULT CALLBACK LobbyProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPanelNotifyMessage) {
    const auto* note = reinterpret_cast<const PanelNotifyRecord*>(lparam);
    g_notes.push_back({note->code, static_cast<uint32_t>(note->a), static_cast<uint32_t>(note->b)});
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

peers::Bytes Compress(const std::string& text) {
  uLongf size = compressBound(text.size());
  peers::Bytes out(size);
  compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
  out.resize(size);
  return out;
}

// A catalogue list file as the login server pushes it.
peers::LoginFile ListFile(uint16_t id, const std::string& name, const std::string& xml, uint8_t digest) {
  peers::LoginFile file{id, name, Compress(xml), peers::Bytes(16, digest), 0, static_cast<uint32_t>(xml.size())};
  file.compressed_size = static_cast<uint32_t>(file.data.size());
  return file;
}

Protocol::V10::FileVersionEntry EntryOf(const peers::LoginFile& file) {
  Protocol::V10::FileVersionEntry e{};
  std::memcpy(e.md5, file.md5.data(), 16);
  e.compressed_size = file.compressed_size;
  e.size = file.size;
  e.file_id = file.id;
  std::strncpy(e.name, file.name.c_str(), sizeof e.name - 1);
  return e;
}

std::string HeaderAndBytes(const peers::LoginFile& file) {
  const auto header = signin::FileHeaderImage(EntryOf(file));
  return std::string(header.begin(), header.end()) + std::string(file.data.begin(), file.data.end());
}

// The catalogue list of the area type: its login server, one test server
// and one game server.
std::string CatalogXml(int port) {
  const std::string p = std::to_string(port);
  return "<Catalog><WebURL/><LobbyServer><Server id=\"9\" name=\"新区\" ip=\"127.0.0.1\" port=\"" + p +
         "\" areaid=\"3\" areatypeid=\"4\"/></LobbyServer><TestServer><Server id=\"1\" ip=\"127.0.0.1\" port=\"" + p +
         "\" name=\"t\"/></TestServer><Servers><Server id=\"5\" ip=\"g5\" port=\"9\"/></Servers></Catalog>";
}

class LoginDialogTest : public signin_test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::protect::SetStoreFolder(tree_->Path("protect"));
    g_notes.clear();
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = LobbyProc;
      wc.lpszClassName = "LoginTestLobby";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    lobby_ = CreateWindowExA(0, "LoginTestLobby", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    AppendHardwareTextWithMac(machine_);
    config_.agents = {{1, "http://127.0.0.1/one/"}, {2, "http://127.0.0.1/two/"}};
    config_.player.number_id = 4242;
    config_.player.account = "Player1";
    config_.player.pt_id = "pt-7";
    config_.player.nickname = "昵称";
    config_.player.sex = 1;
    config_.player.flags = 0x30;
    config_.player.session = peers::Bytes(16, 0xAB);
    config_.player.values[0] = 41, config_.player.values[4] = 45;
    config_.player.result_word = "NewPlayer";
    config_.player.vip_level = 6;
    config_.player.area_type_id = 4;
    config_.player.further = "more";
    config_.player.vip_time = 99;
    config_.props[0] = 11, config_.props[1] = 12, config_.props[2] = 13;
    config_.expect.account = "player1";
    config_.expect.password = "secret1";
    config_.expect.machine_text = machine_;
    config_.expect.login_type = 1, config_.expect.area_id = 3, config_.expect.area_type_id = 4;
    config_.expect.system = 100;
    config_.expect.screen_width = static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN));
    config_.expect.screen_height = static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN));
    config_.expect.ad = 0;
  }
  void TearDown() override {
    platform::SetOpenerHook({});
    platform::user::ClearScriptedAnswers();
    if (server_) server_->Stop();
    DialogTest::TearDown();
    if (lobby_) DestroyWindow(lobby_);
    platform::protect::SetStoreFolder("");
  }

  // Each session takes the configuration as it is when the session starts.
  uint16_t StartPeer(uint32_t version = 1) {
    peers::PeerOptions options;
    options.session.version = version;
    auto state = state_;
    options.make_role = [this, state] { return std::make_unique<peers::LoginServerRole>(config_, state); };
    server_ = std::make_unique<peers::PeerServer>(options);
    std::string error;
    EXPECT_TRUE(server_->Start(&error)) << error;
    return server_->port();
  }

  // The area with one login server and the registration page, then the
  // dialog owned by the recording lobby window.
  void OpenFor(int port, const std::string& servers = "") {
    std::string list = servers;
    if (list.empty() && port >= 0) {
      list = "<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"" + std::to_string(port) + "\" areaid=\"3\"/>";
    }
    WriteAppConfig("<App area=\"3\" areatypeid=\"4\"><WebURL><Url type=\"13\" url=\"http://127.0.0.1/reg\"/></WebURL>"
                   "<LobbyServer>" + list + "</LobbyServer></App>");
    OpenDialog();
    if (HasFatalFailure()) return;
    dialog_->SetOwnerWindow(lobby_);
    dialog_->SetGameCatalog(catalog_.get());
  }

  void TypeAndEnter(const char* account = "player1", const char* password = "secret1") {
    if (*account) TypeAccount(account);
    if (*password) TypePassword(password);
    const POINT at = CentreOf(FindNamed(dialog_, "登录密码"));
    ClickAt(at.x, at.y);
    platform::user::InjectKey(VK_RETURN, true);
    platform::user::InjectKey(VK_RETURN, false);
    Frames();
  }

  bool Noted(uint32_t code) const {
    for (const Note& n : g_notes) {
      if (n.code == code) return true;
    }
    return false;
  }
  // Frames until the login is back to idle after it started (or `ms`).
  bool RunLogin(const std::function<bool()>& done, int ms = 8000) {
    return PumpReal([&] {
      dialog_->OnUpdate(0);
      return done();
    }, ms);
  }
  bool RunUntilIdle(int ms = 8000) {
    bool started = false;
    return RunLogin([&] {
      started = started || dialog_->loginConnection()->loginState() != 0;
      return started && dialog_->loginConnection()->loginState() == 0;
    }, ms);
  }

  // The requests of the login's connection (the first; a server-line test
  // may connect later).
  std::vector<uint16_t> Requests(int session = 1) const {
    std::vector<uint16_t> ids;
    for (const auto& m : server_->recorder().Snapshot()) {
      if (m.session == session) ids.push_back(m.id);
    }
    return ids;
  }
  bool LoginEnabled() const { return FindNamed(dialog_, "登录按钮")->IsEnabled() != FALSE; }
  std::string MessageText() const {
    widgets::MsgDlg* box = dialog_->messagePanel().box();
    return box ? box->messageText()->GetText() : "";
  }
  bool MessageShown() const {
    const HWND window = dialog_->messagePanel().GetWindow();
    return window && IsWindowVisible(window);
  }
  // Clicks a button of the message window as the player does.
  void ClickMessageButton(engine::GUI* button) {
    RECT window{}, element{};
    GetWindowRect(dialog_->messagePanel().GetWindow(), &window);
    button->GetScreenRect(&element, nullptr);
    platform::user::InjectMouseMove(window.left + (element.left + element.right) / 2,
                                    window.top + (element.top + element.bottom) / 2);
    PumpReal([] { return false; }, 30);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    PumpReal([] { return false; }, 30);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    PumpReal([] { return false; }, 30);
  }

  HWND lobby_ = 0;
  std::string machine_;
  peers::LoginPeerConfig config_;
  std::shared_ptr<peers::LoginServerState> state_ = std::make_shared<peers::LoginServerState>();
  std::unique_ptr<peers::PeerServer> server_;
  std::unique_ptr<GameCatalogObject> catalog_ = catalog::CreateCatalogObject();
};

// ---- a full login -------------------------------------------------------------------

TEST_F(LoginDialogTest, AFullLoginFromTypingToTheProps) {
  // The catalogue file is up to date; the second list is pushed in chunks.
  const uint16_t port = StartPeer();  // the role takes the files when it starts a session
  const peers::LoginFile current = ListFile(3, "unattachedgamecatalog_1.zip", CatalogXml(port), 0x11);
  const std::string pushedXml = std::string("<Catalog><WebURL/><LobbyServer>") + std::string(400, ' ') +
                                "</LobbyServer><Servers/></Catalog>";
  const peers::LoginFile pushed = ListFile(7, "Lists\\areagamecatalog_2.zip", pushedXml, 0x22);
  config_.files = {current, pushed};
  config_.chunk_size = 40;
  tree_->Write("Users/unattachedgamecatalog_1.zip", HeaderAndBytes(current));
  tree_->Write("Users/versions.dat", "[CHECKSUM]\r\nunattachedgamecatalog_1.zip=" + std::string(32, '1') + "\r\n");
  tree_->Write("Area/Config/Config.ini", "[PATCHMANAGER]\r\nPATH=dl/{AREAID}/{AREATYPEID}/\r\n");
  OpenFor(1);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(dialog_->serverLists().servers.size(), 1u);
  EXPECT_EQ(dialog_->serverLists().servers.begin()->second.name, "新区") << "the catalogue file's server";

  TypeAndEnter();
  ASSERT_TRUE(RunLogin([&] { return Noted(login_notify::kPropsStored); })) << ::testing::PrintToString(g_notes);

  EXPECT_EQ(Requests(), (std::vector<uint16_t>{1, 11, 10113, 10115, 10101, 10117, 10119, 10107}));
  const auto checks = state_->Checks();
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_TRUE(checks[0].mismatches.empty()) << checks[0].mismatches.front();
  EXPECT_TRUE(checks[0].signature_ok);
  EXPECT_EQ(g_notes, (std::vector<Note>{{0x5005, 0, 0}, {0x5003, 3, 4}, {0x5009, 3, 4}, {0x5008, 0, 0}}))
      << "Enter starts exactly one attempt";

  // The record at the offsets the lobby reads.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&dialog_->loginRecord());
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes + at, 4);
    return v;
  };
  auto text = [&](size_t at) { return std::string(reinterpret_cast<const char*>(bytes + at)); };
  const struct {
    size_t offset;
    uint32_t value;
  } numbers[] = {{0, 3}, {4, 4}, {8, 4242}, {16, 1}, {12, 6}, {20, 99}, {312, 1}, {320, 0x30}, {340, 11},
                 {344, 12}, {348, 13}, {352, 41}, {368, 45}, {728, 1}};
  for (const auto& n : numbers) EXPECT_EQ(u32(n.offset), n.value) << "offset " << n.offset;
  const struct {
    size_t offset;
    std::string value;
  } texts[] = {{24, "Player1"}, {75, "pt-7"}, {228, "player1"}, {279, "secret1"}, {177, "昵称"}, {372, "NewPlayer"}, {473, "more"}};
  for (const auto& t : texts) EXPECT_EQ(text(t.offset), t.value) << "offset " << t.offset;
  EXPECT_EQ(bytes[324], 0xAB);
  EXPECT_EQ(bytes[339], 0xAB);

  // The pushed list: header and bytes under the user folder, readable as a list.
  ASSERT_TRUE(tree_->Exists("Users/Lists/areagamecatalog_2.zip"));
  const std::string saved = tree_->Read("Users/Lists/areagamecatalog_2.zip");
  EXPECT_EQ(saved, HeaderAndBytes(pushed));
  std::string xml;
  ASSERT_TRUE(utility::DecodeListContainer(saved, &xml));
  EXPECT_EQ(xml, pushedXml);
  const std::string versions = tree_->SystemPath("Users/versions.dat");
  EXPECT_EQ(signin::ReadIniText(versions.c_str(), "CHECKSUM", "Lists\\areagamecatalog_2.zip", ""), std::string(32, '2'));
  EXPECT_EQ(signin::ReadIniText(versions.c_str(), "CHECKSUM", "unattachedgamecatalog_1.zip", ""), std::string(32, '1'));
  EXPECT_TRUE(dialog_->catalogReloadPending());

  // Download centres with PATH; game servers and their test.
  std::vector<std::pair<int, std::string>> centres;
  for (const DownloadCenter& c : catalog_->GetDownloadCenters()) centres.emplace_back(c.networkType, c.address);
  EXPECT_EQ(centres, (std::vector<std::pair<int, std::string>>{{1, "http://127.0.0.1/one/dl/3/4/"},
                                                               {2, "http://127.0.0.1/two/dl/3/4/"}}));
  ASSERT_EQ(catalog_->GetServerList().size(), 1u);
  EXPECT_EQ(catalog_->GetServerList().front().id, 5);
  EXPECT_TRUE(RunLogin([&] { return !catalog_->GetTestedServers().empty(); })) << "the game-server test";

  const LoginServerRecord& server = dialog_->serverRecord();
  EXPECT_EQ(server.reserved, 0u);
  EXPECT_EQ(server.areaId, 3u);
  EXPECT_EQ(server.areaTypeId, 4u);
  EXPECT_EQ(server.loginType, 1u);
  EXPECT_EQ(server.port, port);
  EXPECT_STREQ(server.host, "127.0.0.1");
  EXPECT_TRUE(tree_->Exists("CustomInfo.dat"));
  const std::string user = tree_->SystemPath("Users/Config.ini");
  EXPECT_EQ(signin::ReadIniText(user.c_str(), "LOGIN", "LastUserID", ""), "player1");
  EXPECT_EQ(signin::ReadIniInt(user.c_str(), "LOGIN", "LastServerID", 0), 9);
  EXPECT_EQ(Logged("secret1"), 0) << "the password is never logged";

  // The next refresh reads the lists again from the catalogue file.
  dialog_->Refresh();
  EXPECT_FALSE(dialog_->catalogReloadPending());
}

}  // namespace
