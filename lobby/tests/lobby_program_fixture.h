// The program Lobby in a work tree of the test's own (a recording Network
// library in Bin, BOOT.INI, the area's AppConfig.xml and toolbar folder,
// two skin folders), started as a child process of the test.
#pragma once

#include "lobby/LobbyStartup.h"
#include "lobby_skins.h"
#include "platform/automation/automation.h"
#include "platform/kernel/env.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lobby_test {

namespace fs = std::filesystem;
using lobby::kLobbyWindowClass;

class LobbyProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    tree_ = folder_.path() + "/tree" + std::to_string(trees_++);
    for (const char* f : {"Bin", "Modules", "Area/7/2/ToolBar", "Skins/Interface", "Skins/Lobby", "Registry"}) {
      fs::create_directories(tree_ + "/" + f);
    }
    fs::copy_file(LOBBY_PROGRAM, tree_ + "/Lobby");
    for (const auto& entry : fs::directory_iterator(std::string(LOBBY_WORK_DIR) + "/Bin")) {
      const std::string name = entry.path().filename();
      if (name.rfind("lib", 0) == 0) fs::create_symlink(entry.path(), tree_ + "/Bin/" + name);
    }
    fs::copy_file(RECORDING_NETWORK, tree_ + "/Bin/Network.so");
    Boot("");
    outside_test::WriteFile(tree_ + "/Area/7/2/AppConfig.xml", "<config areaid=\"7\" areatypeid=\"2\" areaname=\"测试大区\"/>");
    const std::string png = outside_test::ReadFile(LOBBY_RESOURCES "/default.png");
    lobby_test::WriteLobbySkins(tree_, png, "Area/7/2");
    setenv("LOBBY_TEST_NETWORK_LOG", (tree_ + "/network.log").c_str(), 1);
    setenv(platform::kEnvRegistry, (tree_ + "/Registry").c_str(), 1);
  }
  void TearDown() override {
    for (HANDLE process : processes_) {
      DWORD code = 0;
      if (GetExitCodeProcess(process, &code) && code == 259 /* still active */) TerminateProcess(process, 9);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }
  // The tree names no update server: games are entered without a forced
  // update check.
  void Boot(const std::string& inside) {
    outside_test::WriteFile(tree_ + "/BOOT.INI",
                            "[CONFIG]\r\nAREAID=7\r\nAREATYPEID=2\r\nForceUpdate=0\r\n[INSIDE]\r\n" + inside);
  }

  // Starts the lobby from its folder with the arguments; its standard
  // error goes to a file.
  HANDLE Start(const std::string& arguments = "") {
    const std::string err = tree_ + "/stderr." + std::to_string(processes_.size());
    const int saved = dup(2);
    const int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    std::string line = platform::ToSystemPath(tree_ + "/Lobby") + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    PROCESS_INFORMATION started{};
    const BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   platform::ToSystemPath(tree_).c_str(), &startup, &started);
    dup2(saved, 2);
    close(saved);
    close(file);
    EXPECT_TRUE(ok);
    if (!ok) return 0;
    CloseHandle(started.hThread);
    processes_.push_back(started.hProcess);
    errors_.push_back(err);
    return started.hProcess;
  }
  // The exit code as the layer keeps it (8 bits), or -100 while it runs.
  static int ExitCode(HANDLE process, DWORD ms = 20000) {
    if (WaitForSingleObject(process, platform::testing::Scaled(ms)) != WAIT_OBJECT_0) return -100;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int>(code);
  }
  static int Low8(int code) { return code & 0xFF; }
  std::string Errors(size_t index) { return outside_test::ReadFile(errors_[index]); }
  std::string NetworkLog() { return fs::exists(tree_ + "/network.log") ? outside_test::ReadFile(tree_ + "/network.log") : ""; }
  platform::automation::Result<platform::automation::Window> LobbyWindowOf(HANDLE process) {
    return platform::automation::WaitForWindow(platform::automation::WindowOfClass(kLobbyWindowClass, GetProcessId(process)), 20000);
  }

  outside_test::TempFolder folder_;
  std::string tree_;
  int trees_ = 0;
  std::vector<HANDLE> processes_;
  std::vector<std::string> errors_;
};

}  // namespace lobby_test
