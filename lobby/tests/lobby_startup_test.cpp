// The lobby's start-up: the work environment and the command line in this
// process, then the program Lobby run as a child process on this test's
// desktop from a work tree the test writes (a recording Network library in
// Bin, BOOT.INI, the area's AppConfig.xml and toolbar index, two skin
// folders), read through the desktop automation.
#include "lobby/LobbyStartup.h"

#include "lobby/CommandLineOptions.h"
#include "platform/automation/automation.h"
#include "platform/kernel/env.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "lobby_program_fixture.h"
#include "lobby_skins.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lobby {
namespace {

namespace automation = platform::automation;
namespace fs = std::filesystem;
using lobby_test::LobbyProgramTest;

// The modal log on standard error is UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string Env(const char* name) { return platform::env::Get(name).value_or("<unset>"); }

std::string ReadSetupPath(const std::string& key_path) {
  HKEY key = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
  char value[MAX_PATH] = {};
  DWORD size = sizeof value;
  DWORD type = 0;
  const LONG result = RegQueryValueExA(key, "SetupPath", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? std::string(value) : "<no value>";
}

// A work folder with BOOT.INI and the area's AppConfig.xml.
void WriteArea(const std::string& work, const std::string& boot, const std::string& area_folder,
               const std::string& app_config) {
  fs::create_directories(work + "/" + area_folder);
  outside_test::WriteFile(work + "/BOOT.INI", boot);
  if (!app_config.empty()) outside_test::WriteFile(work + "/" + area_folder + "/AppConfig.xml", app_config);
}

class WorkEnvironmentTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static outside_test::TempFolder registry;
    setenv(platform::kEnvRegistry, registry.path().c_str(), 1);
  }
  outside_test::TempFolder folder_;
};

TEST_F(WorkEnvironmentTest, TheElevenFoldersAndTheArea) {
  const std::string work = folder_ / "w";
  WriteArea(work, "[CONFIG]\r\nAREAID=7\r\nAREATYPEID=2\r\n", "Area/7/2",
            "<config areaid=\"31\" areatypeid=\"4\" areaname=\"东区\" areatypename=\"x\"/>");
  const std::string w = platform::ToSystemPath(work);
  ASSERT_EQ(SetupWorkEnvironment(w), 1);
  const std::pair<const char*, std::string> rows[] = {
      {"ZK_ENVAR_DIR_WORK", w},
      {"ZK_ENVAR_DIR_BINARY", w + "\\Bin"},
      {"ZK_ENVAR_DIR_PLUGIN", w + "\\Plugins"},
      {"ZK_ENVAR_DIR_SKIN", w + "\\Skins"},
      {"ZK_ENVAR_DIR_THEME", w + "\\Theme"},
      {"ZK_ENVAR_DIR_MODULE", w + "\\Modules"},
      {"ZK_ENVAR_DIR_GAME", w + "\\Games"},
      {"ZK_ENVAR_DIR_AREA", w + "\\Area\\7\\2"},
      {"ZK_ENVAR_DIR_USER", w + "\\Users\\7"},
      {"ZK_ENVAR_DIR_UPDATE", w + "\\Update"},
      {"ZK_ENVAR_DIR_TEMP", w + "\\Temp"},
      {"ZK_ENVAR_AREAID", "31"},
      {"ZK_ENVAR_AREATYPEID", "4"},
      {"ZK_ENVAR_AREANAME", "东区"},
  };
  for (const auto& [name, value] : rows) EXPECT_EQ(Env(name), value) << name;
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  EXPECT_EQ(ReadSetupPath("Software\\Oskavel\\7\\2"), current);
}

TEST_F(WorkEnvironmentTest, AreaVariantsAndAWorkFolderWithPercent) {
  const std::string work = folder_ / "50%d%s";
  WriteArea(work, "[CONFIG]\r\nAREAID=9\r\n", "Area/9", "<config area=\"12\"/>");
  const std::string w = platform::ToSystemPath(work);
  ASSERT_EQ(SetupWorkEnvironment(w), 1);
  EXPECT_EQ(Env("ZK_ENVAR_DIR_WORK"), w);
  EXPECT_EQ(Env("ZK_ENVAR_DIR_AREA"), w + "\\Area\\9\\");
  EXPECT_EQ(Env("ZK_ENVAR_AREAID"), "12");
  EXPECT_EQ(Env("ZK_ENVAR_AREATYPEID"), "0");
  EXPECT_EQ(Env("ZK_ENVAR_AREANAME"), "");
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  EXPECT_EQ(ReadSetupPath("Software\\Oskavel\\9\\"), current);
}

TEST_F(WorkEnvironmentTest, NoAreaIdOrNoFolderFails) {
  const std::string work = folder_ / "w";
  WriteArea(work, "[CONFIG]\r\nAREATYPEID=2\r\n", "Area", "");
  EXPECT_EQ(SetupWorkEnvironment(platform::ToSystemPath(work)), 0);
  EXPECT_EQ(SetupWorkEnvironment(""), 0);
}

TEST(LobbyCommandLine, OptionsAndTheirValues) {
  const char* argv[] = {"Lobby", "-u", "name", "-s", "5", "x"};
  CommandLineOptions options;
  EXPECT_EQ(options.Parse(6, argv), 2);
  EXPECT_EQ(*options.Values("-u"), std::vector<std::string>{"name"});
  EXPECT_EQ(*options.Values("-s"), (std::vector<std::string>{"5", "x"}));
  EXPECT_EQ(options.Get("-s", 1), "x");
  EXPECT_THROW(options.Get("-s", 2), CommandLineOptions::Missing);
  EXPECT_THROW(options.Get("-a", 0), CommandLineOptions::Missing);

  const char* more[] = {"Lobby", "stray", "-a", "-5", "-b", "", "y", "-a", "z", "-n"};
  EXPECT_EQ(options.Parse(10, more), 3);
  // "-5" is a value; the repeated "-a" with its value z is dropped, the first entry stays.
  EXPECT_EQ(*options.Values("-a"), std::vector<std::string>{"-5"});
  EXPECT_EQ(*options.Values("-b"), std::vector<std::string>{"y"});
  EXPECT_TRUE(options.Values("-n")->empty());
  EXPECT_FALSE(options.Has("stray"));
}

// --- the program ---

TEST_F(LobbyProgramTest, ReachesItsLoopAndTakesItselfDown) {
  HANDLE lobby = Start();
  auto window = LobbyWindowOf(lobby);
  ASSERT_TRUE(window) << window.error() << Errors(0);
  EXPECT_EQ(window->text, "测试大区");
  EXPECT_EQ(NetworkLog(), "QTPStartup\n");
  EXPECT_TRUE(fs::exists(tree_ + "/Skins/Interface.skin"));
  EXPECT_TRUE(fs::exists(tree_ + "/Skins/Lobby.skin"));
  // The window is created hidden and shown by the start once its frame is
  // drawn; the search may find it before or after that.
  ASSERT_TRUE(automation::WaitUntil([&] { return IsWindowVisible(window->hwnd) != 0; }, "the lobby shown by its start"))
      << Errors(0);
  fs::create_directories(LOBBY_TEST_PICTURES);
  const auto picture = automation::SavePicture(window->hwnd, LOBBY_TEST_PICTURES);
  EXPECT_TRUE(picture) << picture.error();
  EXPECT_EQ(ReadSetupPath("Software\\Oskavel\\7\\2"), platform::ToSystemPath(tree_));

  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lobby), 0);
  EXPECT_EQ(NetworkLog(), "QTPStartup\nQTPCleanup\n");
}

TEST_F(LobbyProgramTest, PacksAreRebuiltOnRequestAndABrokenPackFallsBackToTheFolder) {
  outside_test::WriteFile(tree_ + "/Skins/Lobby.skin", "not a pack");
  HANDLE first = Start();
  auto window = LobbyWindowOf(first);
  ASSERT_TRUE(window) << window.error() << Errors(0);
  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(first), 0);
  EXPECT_EQ(outside_test::ReadFile(tree_ + "/Skins/Lobby.skin"), "not a pack");  // the loose index served

  Boot("build=1\r\n");
  HANDLE second = Start();
  window = LobbyWindowOf(second);
  ASSERT_TRUE(window) << window.error() << Errors(1);
  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(second), 0);
  EXPECT_EQ(outside_test::ReadFile(tree_ + "/Skins/Lobby.skin").rfind("PK", 0), 0u);  // rebuilt
}

TEST_F(LobbyProgramTest, ASecondLobbyBringsTheFirstForwardAndEnds) {
  HANDLE first = Start();
  auto window = LobbyWindowOf(first);
  ASSERT_TRUE(window) << window.error() << Errors(0);
  ShowWindow(window->hwnd, SW_MINIMIZE);
  ASSERT_TRUE(automation::WaitUntil([&] { return IsIconic(window->hwnd) != 0; }, "the first lobby minimised"));

  HANDLE second = Start();
  EXPECT_EQ(Low8(ExitCode(second)), Low8(kExitOtherLobby));
  EXPECT_NE(Errors(1).find(Utf8(u8"caption=\"提示\" text=\"已有游戏大厅在运行！\"")), std::string::npos) << Errors(1);
  EXPECT_TRUE(automation::WaitUntil([&] { return !IsIconic(window->hwnd); }, "the first lobby restored"));
  EXPECT_EQ(GetForegroundWindow(), window->hwnd);

  // With [INSIDE] OPEN a further lobby runs beside it.
  Boot("OPEN=1\r\n");
  HANDLE third = Start();
  auto other = LobbyWindowOf(third);
  ASSERT_TRUE(other) << other.error() << Errors(2);
  PostMessageA(other->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(third), 0);
  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(first), 0);
}

TEST_F(LobbyProgramTest, TheFirstMutexAloneRefusesTheLobby) {
  HANDLE held = CreateMutexA(nullptr, TRUE, kFirstInstanceMutex);
  ASSERT_NE(held, 0u);
  HANDLE lobby = Start();
  EXPECT_EQ(Low8(ExitCode(lobby)), Low8(kExitOtherLobby));
  EXPECT_NE(Errors(0).find(Utf8(u8"已有游戏大厅在运行！")), std::string::npos);
  EXPECT_EQ(NetworkLog(), "");
  CloseHandle(held);
}

TEST_F(LobbyProgramTest, StartFailures) {
  struct Row {
    const char* what;
    std::function<void(const std::string& tree)> prepare;
    int exit_code;
    const char8_t* message;  // of the modal log
    const char* transport_calls;
  };
  const Row rows[] = {
      {"no AREAID", [](const std::string& tree) { outside_test::WriteFile(tree + "/BOOT.INI", "[CONFIG]\r\n"); },
       kExitNoEnvironment, u8"初始化客户端环境失败.", ""},
      {"no AppConfig.xml", [](const std::string& tree) { fs::remove(tree + "/Area/7/2/AppConfig.xml"); },
       kExitOtherLobby, u8"应用程序配置加载异常!", ""},
      {"no Network", [](const std::string& tree) { fs::remove(tree + "/Bin/Network.so"); }, kExitNoTransport, nullptr, ""},
      // The engine's start fails at the interface skin; the take-down still runs.
      {"no interface skin", [](const std::string& tree) { fs::remove_all(tree + "/Skins/Interface"); },
       kExitEngineFailed, nullptr, "QTPStartup\nQTPCleanup\n"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SetUp();  // a fresh tree per row
    rows[i].prepare(tree_);
    HANDLE lobby = Start();
    EXPECT_EQ(Low8(ExitCode(lobby)), Low8(rows[i].exit_code)) << rows[i].what;
    const std::string errors = Errors(errors_.size() - 1);
    if (rows[i].message) {
      EXPECT_NE(errors.find(Utf8(rows[i].message)), std::string::npos) << rows[i].what << errors;
    }
    else EXPECT_EQ(errors.find("[modal]"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(tree_ + "/Skins/Interface.skin")) << rows[i].what;
    EXPECT_FALSE(fs::exists(tree_ + "/Skins/Lobby.skin")) << rows[i].what;
    EXPECT_EQ(NetworkLog(), rows[i].transport_calls) << rows[i].what;
  }
}

}  // namespace
}  // namespace lobby
