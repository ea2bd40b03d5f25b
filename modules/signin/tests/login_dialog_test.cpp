// The login dialog signing in against the login server peer on 127.0.0.1:
// the player's input, the lobby's notifications (a recording owner
// window), the pushed files, the end of a login, the failures, the input
// checks and the answers to the dialog's questions.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "catalog/CatalogObjectFactory.h"
#include "dialog_fixture.h"
#include "login_dialog_fixture.h"
#include "viewer_fixture.h"
#include "login_peer_setup.h"
#include "engine/controls/button.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "platform/kernel/path.h"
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
using signin_test::CatalogXml;
using signin_test::FindNamed;
using signin_test::HeaderAndBytes;
using signin_test::ListFile;
using signin_test::PumpReal;

using signin_test::g_notes;
using signin_test::LoginDialogTest;
using signin_test::Note;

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


// ---- failures -------------------------------------------------------------------------

const std::vector<Note> kStarted{{0x5005, 0, 0}};
const std::vector<Note> kCompleted{{0x5005, 0, 0}, {0x5003, 3, 4}, {0x5009, 3, 4}, {0x5008, 0, 0}};
const std::vector<uint16_t> kToSignIn{1, 11, 10113, 10115, 10101};

peers::LoginFile SmallFile(uint16_t id, const std::string& name, size_t size = 200) {
  peers::LoginFile file{id, name, peers::Bytes(size, 0x5A), peers::Bytes(16, 0x33), static_cast<uint32_t>(size), 999};
  return file;
}

struct FailureCase {
  const char* name;
  uint32_t encryptVersion = 1;
  bool refusedPort = false;
  std::function<void(peers::LoginPeerConfig&)> peer = [](peers::LoginPeerConfig&) {};
  std::map<int, std::string> hints = {};
  std::vector<Note> notes = {};
  std::string status = "";       // the status line starts with it
  std::string message = "";      // the message box's text; "" none shown
  std::optional<bool> inputsEnabled = std::nullopt;
  std::vector<uint16_t> requests = {};  // empty: not compared
  int settleMs = 0;              // else run until the login is idle again
  int waitMs = 8000;             // how long that may take
  int centres = -1;              // download centres added; -1 not compared
  std::vector<std::string> absent = {};  // files of the tree that must not exist
  std::vector<std::string> unrecorded = {};  // names without a [CHECKSUM] entry
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class LoginFailureTable : public LoginDialogTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoginFailureTable, OneShortRun) {
  const FailureCase& c = GetParam();
  c.peer(config_);
  OpenFor(c.refusedPort ? peers::RefusedPort() : StartPeer(c.encryptVersion));
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [code, text] : c.hints) dialog_->SetAuthHintMsg(code, text.c_str());
  TypeAndEnter();
  if (c.settleMs) {
    RunLogin([] { return false; }, c.settleMs);
  } else {
    EXPECT_TRUE(RunLogin([&] {
      return g_notes.size() >= c.notes.size() && dialog_->loginConnection()->loginState() == 0 &&
             dialog_->statusText().rfind(c.status, 0) == 0;
    }, c.waitMs));
    RunLogin([] { return false; }, 50);
  }
  EXPECT_EQ(g_notes, c.notes);
  ExpectStatusAndMessage(c.status, c.message);
  if (c.inputsEnabled) { EXPECT_EQ(LoginEnabled(), *c.inputsEnabled); }
  if (!c.requests.empty()) { EXPECT_EQ(Requests(), c.requests); }
  if (c.centres >= 0) { EXPECT_EQ(catalog_->GetDownloadCenters().size(), static_cast<size_t>(c.centres)); }
  for (const std::string& file : c.absent) EXPECT_FALSE(fs::exists(tree_->Path(file))) << file;
  const std::string versions = tree_->SystemPath("Users/versions.dat");
  for (const std::string& name : c.unrecorded) {
    EXPECT_EQ(signin::ReadIniText(versions.c_str(), "CHECKSUM", name.c_str(), ""), "") << name;
  }
  EXPECT_FALSE(fs::exists(fs::path(tree_->root()).parent_path() / "evil.dat"));
  EXPECT_FALSE(fs::exists("/abs.dat"));
}

std::vector<uint16_t> With(std::vector<uint16_t> ids, std::initializer_list<uint16_t> more) {
  ids.insert(ids.end(), more);
  return ids;
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginFailureTable, ::testing::Values(
    FailureCase{.name = "EncryptionVersion2", .encryptVersion = 2,
                .notes = {{0x5005, 0, 0}, {0x5007, 0, 2311}}, .status = "您的大厅版本太低，需要升级....",
                .inputsEnabled = true, .requests = {1}, .centres = 0},
    FailureCase{.name = "RefusedPort", .refusedPort = true, .notes = {{0x5005, 0, 0}, {0x5007, 0, 2312}},
                .status = "连接服务器失败! 代码(", .inputsEnabled = true},
    FailureCase{.name = "VersionRefused", .peer = [](auto& p) { p.version_result = 1; },
                .notes = {{0x5005, 0, 0}, {0x5004, 3, 4}}, .requests = {1, 11, 10113, 10115}, .centres = 2},
    FailureCase{.name = "WrongPassword", .peer = [](auto& p) { p.player.result = 3; }, .notes = kStarted,
                .status = "您所输入的帐号错误或者密码不正确!(3)", .message = "您所输入的帐号错误或者密码不正确! (#3)",
                .inputsEnabled = true, .requests = kToSignIn},
    FailureCase{.name = "UnlistedCode", .peer = [](auto& p) { p.player.result = 200; }, .notes = kStarted,
                .status = "登录失败, 请尝试更换其它的帐号或服务器!(200)",
                .message = "登录失败, 请尝试更换其它的帐号或服务器! (#200)", .inputsEnabled = true},
    FailureCase{.name = "HintText", .peer = [](auto& p) { p.player.result = 3; }, .hints = {{3, "请联系客服"}},
                .notes = kStarted, .status = "请联系客服(3)", .message = "请联系客服 (#3)"},
    // A reply that cannot be read ends the login: the inputs come back
    // and the status line says so.
    FailureCase{.name = "SixteenCentres", .peer = [](auto& p) { p.agent_count = 16; }, .notes = kStarted,
                .status = "登录游戏大厅失败!", .inputsEnabled = true, .requests = {1, 11, 10113}, .centres = 0},
    FailureCase{.name = "UnreadablePlayerData", .peer = [](auto& p) { p.raw_replies[10102] = {0, 1, 2}; },
                .notes = kStarted, .status = "登录游戏大厅失败!", .inputsEnabled = true, .requests = kToSignIn},
    FailureCase{.name = "FiftyOneFileEntries",
                .peer = [](auto& p) { p.files = {SmallFile(1, "a.dat")}, p.file_count = 51; },
                .notes = kStarted, .status = "登录游戏大厅失败!", .inputsEnabled = true,
                .requests = With(kToSignIn, {10117}), .absent = {"Users/a.dat"}},
    FailureCase{.name = "UnreadableFileChunk",
                .peer = [](auto& p) {
                  p.files = {SmallFile(1, "a.dat")};
                  p.raw_replies[10120] = {1, 0, 0, 0, 3};
                },
                .notes = kStarted, .status = "登录游戏大厅失败!", .inputsEnabled = true,
                .requests = With(kToSignIn, {10117, 10119}), .absent = {"Users/a.dat"}},
    // Claims past what a login's files may hold: refused before a byte is
    // asked for, alone or together.
    FailureCase{.name = "AFourGigabyteClaim",
                .peer = [](auto& p) {
                  p.files = {SmallFile(1, "huge.dat")};
                  p.files[0].compressed_size = 0xFFFFFFF0u;
                },
                .notes = kStarted, .status = "登录游戏大厅失败!", .inputsEnabled = true,
                .requests = With(kToSignIn, {10117}), .absent = {"Users/huge.dat"}},
    FailureCase{.name = "ClaimsOverTheSum",
                .peer = [](auto& p) {
                  p.files = {SmallFile(1, "one.dat"), SmallFile(2, "two.dat")};
                  p.files[0].compressed_size = p.files[1].compressed_size = 40u << 20;
                },
                .notes = kStarted, .status = "登录游戏大厅失败!", .inputsEnabled = true,
                .requests = With(kToSignIn, {10117}), .absent = {"Users/one.dat", "Users/two.dat"}},
    // No answer: the login ends after its time-out.
    FailureCase{.name = "NoAnswer", .peer = [](auto& p) { p.unanswered = {10101}; }, .notes = kStarted,
                .status = "登录超时,登录失败!", .inputsEnabled = true, .requests = kToSignIn,
                .waitMs = static_cast<int>(signin::kLoginAnswerTimeoutMs) + 10000},
    FailureCase{.name = "ShortFile",
                .peer = [](auto& p) {
                  p.files = {SmallFile(1, "short.dat")};
                  p.files[0].compressed_size = 300;  // 200 bytes come
                },
                .notes = kCompleted, .requests = With(kToSignIn, {10117, 10119, 10107}),
                .absent = {"Users/short.dat", "Users/short.dat.part"}, .unrecorded = {"short.dat"}},
    FailureCase{.name = "NamesOutsideTheUserFolder",
                .peer = [](auto& p) {
                  p.files = {SmallFile(1, "..\\evil.dat"), SmallFile(2, "\\abs.dat"), SmallFile(3, "C:\\drive.dat"),
                             SmallFile(4, "ok.dat")};
                },
                .notes = kCompleted, .requests = With(kToSignIn, {10117, 10119, 10119, 10119, 10119, 10107}),
                .absent = {"evil.dat", "Users/drive.dat", "Users/C:", "drive.dat"},
                .unrecorded = {"..\\evil.dat", "\\abs.dat", "C:\\drive.dat"}},
    FailureCase{.name = "ClosedInTheMiddle",
                .peer = [](auto& p) {
                  p.files = {SmallFile(1, "big.dat", 200)};
                  p.chunk_size = 40;
                  p.close_after_chunks = 1;
                },
                .notes = kStarted, .status = "登录游戏大厅失败!", .inputsEnabled = true,
                .absent = {"Users/big.dat"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginDialogTest, AnOversizedHeaderClosesTheLink) {
  // Answers the first request with a header announcing 16385 body bytes.
  peers::LoopbackServer server([](int fd) {
    uint8_t request[8];
    if (::read(fd, request, sizeof request) <= 0) return;
    const uint8_t header[] = {0x01, 0x40, 0x01, 0x00};
    if (::write(fd, header, sizeof header) != sizeof header) return;
    peers::ReadToEnd(fd, 3000);
  });
  OpenFor(server.port());
  TypeAndEnter();
  ASSERT_TRUE(RunLogin([&] { return dialog_->statusText() == "登录游戏大厅失败!"; }));
  EXPECT_EQ(Logged("Error: PACK_HEAD_LEN = 16385."), 1);
  EXPECT_TRUE(LoginEnabled());
  EXPECT_EQ(dialog_->loginConnection()->loginState(), 0);
  EXPECT_EQ(g_notes, kStarted);
}

TEST_F(LoginDialogTest, ANameRefusedIsSkippedAndTheNextFileIsSaved) {
  config_.files = {SmallFile(1, "..\\evil.dat"), SmallFile(2, "ok.dat")};
  OpenFor(StartPeer());
  TypeAndEnter();
  ASSERT_TRUE(RunLogin([&] { return Noted(0x5008); }));
  EXPECT_TRUE(tree_->Exists("Users/ok.dat"));
  const std::string versions = tree_->SystemPath("Users/versions.dat");
  EXPECT_EQ(signin::ReadIniText(versions.c_str(), "CHECKSUM", "ok.dat", ""), std::string(32, '3'));
  EXPECT_EQ(signin::ReadIniText(versions.c_str(), "CHECKSUM", "..\\evil.dat", ""), "");
}

TEST_F(LoginDialogTest, WithBootOpenAFinishedFileLeavesAReadableCopy) {
  tree_->Write("BOOT.INI", "[INSIDE]\r\nopen=1\r\n");
  const std::string xml = "<Catalog><Servers/></Catalog>";
  config_.files = {ListFile(1, "Lists\\copy.zip", xml, 0x44)};
  OpenFor(StartPeer());
  TypeAndEnter();
  ASSERT_TRUE(RunLogin([&] { return Noted(0x5008); }));
  EXPECT_EQ(tree_->Read("Users/Lists/copy.zip.xml"), xml);
  EXPECT_TRUE(tree_->Exists("Users/Lists/copy.zip"));
}

TEST_F(LoginDialogTest, AskVersionWithYesResetsTheLobbyVersionAndLogsInAgain) {
  tree_->Write("BOOT.INI", "[INSIDE]\r\naskversion=1\r\n");
  config_.version_result = 1;
  config_.server_version = (1u << 22) | (2u << 9) | (3u << 5) | 4u;
  platform::user::AddScriptedAnswer("版本不是最新", platform::user::ModalAnswer{IDYES, ""});
  OpenFor(StartPeer());
  TypeAndEnter();
  // Yes once; the second refusal is answered No and ends the login.
  ASSERT_TRUE(RunLogin([&] {
    if (tree_->Exists("versions.dat")) {
      platform::user::ClearScriptedAnswers();
      platform::user::AddScriptedAnswer("版本不是最新", platform::user::ModalAnswer{IDNO, ""});
    }
    return Noted(0x5004);
  }));
  const std::string versions = tree_->SystemPath("versions.dat");
  EXPECT_EQ(signin::ReadIniText(versions.c_str(), "VERSIONS", "Lobby", ""), "1.2.3.4");
  EXPECT_EQ(Requests(1), (std::vector<uint16_t>{1, 11, 10113, 10115}));
  EXPECT_EQ(Requests(2), (std::vector<uint16_t>{1, 11, 10113, 10115})) << "the login started again";
  const auto all = server_->recorder().Snapshot();
  const auto second = std::find_if(all.begin(), all.end(), [](const auto& m) { return m.session == 2 && m.id == 10115; });
  ASSERT_NE(second, all.end());
  ASSERT_GE(second->body.size(), 12u);
  uint32_t version = 0;
  std::memcpy(&version, second->body.data() + 8, 4);
  EXPECT_EQ(version, config_.server_version) << "the new lobby version is asked";
  EXPECT_EQ(g_notes, (std::vector<Note>{{0x5005, 0, 0}, {0x5004, 3, 4}}));
}

TEST_F(LoginDialogTest, ResultTwoOpensTheRegistrationPage) {
  config_.player.result = 2;
  signin_test::ViewerFixture viewers(*tree_);
  viewers.InstallProbe();
  for (const int popup : {1, 0}) {
    SCOPED_TRACE(popup);
    std::vector<std::string> shell;
    platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
      shell = argv;
      return true;
    });
    WritePanelSettings("PopupRegister=" + std::to_string(popup) + "\r\n");
    if (!server_) StartPeer();
    if (!dialog_) OpenFor(server_->port());
    dialog_->LoadPanelSettings();
    g_notes.clear();
    viewers.Forget();
    if (popup == 1) {
      TypeAndEnter();
    } else {
      TypeAndEnter("", "");  // the fields kept their texts
    }
    ASSERT_TRUE(RunLogin([&] { return dialog_->statusText().find("(2)") != std::string::npos; }));
    if (popup == 1) {
      EXPECT_EQ(shell, (std::vector<std::string>{"xdg-open", "http://127.0.0.1/reg"}));
      EXPECT_FALSE(viewers.WaitForStarts(1, 300)) << "the viewer is not started";
    } else {
      EXPECT_TRUE(shell.empty());
      ASSERT_TRUE(viewers.WaitForStarts(1));
      const outside::StartRecord started = viewers.Started().front();
      EXPECT_EQ(signin_test::EnvOf(started, "ZK_ENVAR_WEBVIEWER_TITLE"), "帐号申请");
      EXPECT_EQ(signin_test::EnvOf(started, "ZK_ENVAR_WEBVIEWER_URL"), "http://127.0.0.1/reg");
      EXPECT_EQ(signin_test::EnvOf(started, "ZK_ENVAR_WEBVIEWER_WINDOW_CX"), "600");
      EXPECT_EQ(signin_test::EnvOf(started, "ZK_ENVAR_WEBVIEWER_WINDOW_CY"), "450");
    }
    EXPECT_FALSE(MessageShown()) << "no message box for R = 2";
    dialog_->SetStatusText("%s", "");
  }
  signin_test::ViewerFixture::EndViewers(*dialog_);
}

TEST(WebAddressOpen, OnlyHttpAndHttpsReachTheShell) {
  std::vector<std::vector<std::string>> opened;
  platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  const struct {
    const char* address;
    bool opens;
  } cases[] = {{"http://example.test/a", true},  {"HTTPS://example.test/", true}, {"file:///etc/passwd", false},
               {"Bin\\Lobby.exe", false},         {"javascript:alert(1)", false},  {"", false},
               {"http://x.test/;rm -rf", true}};
  for (const auto& c : cases) {
    opened.clear();
    EXPECT_EQ(signin::OpenWebAddress(0, c.address), c.opens) << c.address;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
    if (c.opens && !opened.empty()) { EXPECT_EQ(opened[0].size(), 2u) << "one argument"; }
  }
  platform::SetOpenerHook({});
}

// ---- input checks -----------------------------------------------------------------------

struct InputCase {
  const char* name;
  const char* account;
  const char* password;
  int numberIdLogin;
  bool guest;
  std::string servers;      // "": the peer's server; "none": an empty list
  bool unknownServer;       // the box shows a name no entry has
  std::string status;       // the status line starts with it
  std::string message;      // "" no box
  bool started;             // 0x5005 sent
  bool connects;            // the peer sees a connection / a connection is attempted
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class InputCheckTable : public LoginDialogTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputCheckTable, Checks) {
  const InputCase& c = GetParam();
  WritePanelSettings("EnableNumberIDLogin=" + std::to_string(c.numberIdLogin) + "\r\n");
  if (c.guest) WriteLoginSettings("GuestJoin=1\r\nGuestId=guest01\r\n");
  config_.expect = {};
  if (c.guest) {
    config_.expect.login_type = 3;
    config_.expect.account = "guest01";
    config_.expect.password = "";
  }
  const uint16_t port = StartPeer();
  if (c.servers == "none") {
    OpenFor(-1);
  } else {
    OpenFor(port);
  }
  ASSERT_FALSE(HasFatalFailure());
  if (c.unknownServer) {
    dialog_->serverLists().servers.begin()->second.name = "别的";
  }
  if (c.guest) {
    // The guest's notice goes to the panel window's parent (its owner).
    SetWindowLongPtrA(window_, GWLP_HWNDPARENT, static_cast<LONG_PTR>(lobby_));
    const POINT at = CentreOf(FindNamed(dialog_, "登录按钮"));
    ClickAt(at.x, at.y);
  } else {
    TypeAndEnter(c.account, c.password);
  }
  if (c.connects && c.servers != "none") {
    EXPECT_TRUE(RunLogin([&] { return !state_->Checks().empty(); }));
  } else {
    RunLogin([] { return false; }, 300);
  }
  ExpectStatusAndMessage(c.status, c.message);
  if (!c.message.empty()) {
    EXPECT_EQ(dialog_->pendingQuestion(), signin::kInputNotice);
    EXPECT_FALSE(LoginEnabled());
  }
  int started = 0;
  for (const Note& n : g_notes) started += n.code == 0x5005;
  EXPECT_EQ(started, c.started ? 1 : 0);
  if (c.servers == "none") {
    EXPECT_TRUE(Noted(0x5007)) << "a connection was attempted";
  } else if (c.connects) {
    const auto checks = state_->Checks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].mismatches.empty()) << checks[0].mismatches.front();
  } else {
    EXPECT_TRUE(Requests().empty());
  }
}

const char kEmptyText[] = "请输入游戏的帐号与密码！";
const char kDigitsMessage[] = "为了您的帐号安全，系统禁止使用数字帐号登录！\n请输入您的Kestra通行证帐号再次登录！";

INSTANTIATE_TEST_SUITE_P(Cases, InputCheckTable, ::testing::Values(
    InputCase{"EmptyAccount", "", "pw", 0, false, "", false, kEmptyText, kEmptyText, false, false},
    InputCase{"EmptyPassword", "name", "", 0, false, "", false, kEmptyText, kEmptyText, false, false},
    InputCase{"DigitsRefused", "12345", "pw", 0, false, "", false, "系统禁止使用数字帐号登录！", kDigitsMessage, false,
              false},
    InputCase{"DigitsAndALetter", "12345a", "pw", 0, false, "", false, "", "", true, true},
    InputCase{"DigitsAllowed", "12345", "pw", 1, false, "", false, "", "", true, true},
    InputCase{"Guest", "", "typed", 0, true, "", false, "", "", true, true},
    InputCase{"NoServers", "name", "pw", 0, false, "none", false, "连接服务器失败! 代码(", "", true, true},
    InputCase{"UnknownServer", "name", "pw", 0, false, "", true, "请选择登录服务器！", "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the message box ----------------------------------------------------------------------

TEST(MessageWindowSize, WidthByTheLongestLine) {
  const struct {
    std::string text;
    int width;
  } cases[] = {{std::string(40, 'x'), 380}, {std::string(25, 'x'), 320}, {std::string(19, 'x'), 320},
               {"short\n" + std::string(50, 'x') + "\nend", 440}, {"", 320}};
  for (const auto& c : cases) EXPECT_EQ(signin::MessagePanel::WidthFor(c.text.c_str()), c.width) << c.text;
}

class MessageAnswerTest : public LoginDialogTest {
 protected:
  void SetUp() override {
    LoginDialogTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OpenFor(peers::RefusedPort());
  }
  void Ask(int code) {
    dialog_->SetPendingQuestion(code);
    dialog_->EnableInputs(false);
    dialog_->ShowMessage(std::string(40, 'x').c_str(), 0x4003);
    PumpReal([] { return false; }, 30);
  }
  void Answer(int answer) {
    widgets::MsgDlg* box = dialog_->messagePanel().box();
    ClickMessageButton(answer == 1 ? box->okButton() : box->cancelButton());
  }
};

TEST_F(MessageAnswerTest, PendingCodesCrossedWithAnswers) {
  const struct {
    int code, answer;
    int pendingAfter;
    bool savePassword;
  } cases[] = {{1, 1, 0, true}, {1, 2, 1, false}, {3, 1, 0, false}, {3, 2, 3, false}, {4, 2, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " answered " + std::to_string(c.answer));
    dialog_->SetSavePasswordChecked(false);
    Ask(c.code);
    ASSERT_TRUE(MessageShown());
    RECT r{};
    GetWindowRect(dialog_->messagePanel().GetWindow(), &r);
    EXPECT_EQ(r.right - r.left, 380);
    EXPECT_EQ(r.bottom - r.top, 169);
    Answer(c.answer);
    EXPECT_FALSE(MessageShown());
    EXPECT_TRUE(LoginEnabled());
    EXPECT_EQ(dialog_->pendingQuestion(), c.pendingAfter);
    EXPECT_EQ(dialog_->savePasswordChecked(), c.savePassword);
  }
}

TEST_F(MessageAnswerTest, DeletingAnAccountTakesOneAccountAndOneItem) {
  for (const char* name : {"alpha", "beta", "gamma"}) {
    LoginRecord record{};
    record.areaTypeId = 4;
    record.numberId = name[0];
    record.SetTypedAccount(name);
    dialog_->RememberAccount(record);
  }
  ASSERT_EQ(signin_test::BoxItems(dialog_->accountBox()).size(), 3u);
  dialog_->accountBox()->SetCurSel(1);
  const std::string chosen = dialog_->accountBox()->GetLBText(1);
  Ask(signin::kDeleteAccountQuestion);
  Answer(2);
  EXPECT_EQ(dialog_->accounts().size(), 3u) << "the second button deletes nothing";
  dialog_->accountBox()->SetCurSel(1);
  Ask(signin::kDeleteAccountQuestion);
  Answer(1);
  EXPECT_EQ(dialog_->accounts().size(), 2u);
  const auto items = signin_test::BoxItems(dialog_->accountBox());
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(std::find(items.begin(), items.end(), chosen), items.end());
  EXPECT_EQ(dialog_->pendingQuestion(), signin::kNoQuestion);
}

TEST_F(MessageAnswerTest, TheSavePasswordCheckAsksFirst) {
  const POINT at = CentreOf(FindNamed(dialog_, "保存密码复选按钮"));
  ClickAt(at.x, at.y);
  EXPECT_EQ(dialog_->pendingQuestion(), signin::kSavePasswordQuestion);
  EXPECT_EQ(MessageText(), "记住密码有一定风险，您确定要记住密码吗？");
  EXPECT_FALSE(dialog_->savePasswordChecked());
  EXPECT_FALSE(LoginEnabled());
  Answer(1);
  EXPECT_TRUE(dialog_->savePasswordChecked());
  // Pressed while checked: no question.
  ClickAt(at.x, at.y);
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(dialog_->pendingQuestion(), signin::kNoQuestion);
}

TEST_F(MessageAnswerTest, LoginDoneWithoutAnOwnerStillFillsAndSaves) {
  dialog_->SetOwnerWindow(0);
  signin::ServerEntry entry;
  entry.id = 8, entry.areaId = 3, entry.areaTypeId = 4, entry.loginType = 2, entry.networkType = 5, entry.port = 1;
  entry.host = std::string(70, 'h');
  dialog_->ConnectToServer(entry);
  ASSERT_TRUE(RunLogin([&] { return dialog_->statusText().rfind("连接服务器失败", 0) == 0; }));
  EXPECT_EQ(dialog_->NotifyLoginDone(), 1);
  const LoginServerRecord& r = dialog_->serverRecord();
  EXPECT_EQ(r.areaId, 3u);
  EXPECT_EQ(r.networkType, 5u);
  EXPECT_EQ(std::string(r.host), std::string(64, 'h')) << "cut to 64";
  EXPECT_TRUE(g_notes.empty());
  EXPECT_TRUE(tree_->Exists("CustomInfo.dat"));
  EXPECT_EQ(signin::ReadIniInt(tree_->SystemPath("Users/Config.ini").c_str(), "LOGIN", "LastServerID", 0), 8);
  // A cancel keeps the record.
  dialog_->SetOwnerWindow(lobby_);
  dialog_->NotifyLoginCancel();
  EXPECT_EQ(g_notes, (std::vector<Note>{{0x5001, 0, 0}}));
  EXPECT_EQ(dialog_->serverRecord().areaId, 3u);
  EXPECT_EQ(std::string(dialog_->serverRecord().host), std::string(64, 'h'));
}

}  // namespace
