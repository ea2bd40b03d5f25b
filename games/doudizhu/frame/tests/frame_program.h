// A frame program (the probe or the client) as a process against the game
// peer on 127.0.0.1: its own work tree with "Shared" two folders up, the
// start record published under a key of the test, the program started with
// its quoted path and the key, its window found through the automation.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "peers/game_role.h"
#include "peers/mahjong_script.h"
#include "peers/peer_server.h"
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/slowdown.h"
#include "platform/kernel/unique_fd.h"
#include "protocol/shared_store_client.h"
#include "test_support.h"



#ifndef DOUDIZHU_WORK_DIR
#error DOUDIZHU_WORK_DIR names the work tree of the build
#endif

namespace doudizhu::test {


inline peers::Bytes ProgramLe32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

inline constexpr char kSession[] = "0123456789abcdef0123456789ABCDEF-doudizhu";

inline sockaddr_in Loopback() {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A port of 127.0.0.1 that nothing listens on.
inline uint16_t RefusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = Loopback();
  socklen_t length = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  close(fd);
  return ntohs(a.sin_port);
}

// A port of 127.0.0.1 whose connects hang until Refuse: a listener with a
// full queue drops each connect's first try; once it is closed, the next
// try (about a second later) is refused.
class StalledPort {
 public:
  StalledPort() {
    sockaddr_in a = Loopback();
    socklen_t length = sizeof a;
    bind(listener_.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener_.get(), 0);
    getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    // Fills the queue of one.
    connect(filler_.get(), reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  uint16_t port() const { return port_; }
  void Refuse() {
    listener_.reset();
    filler_.reset();
  }

 private:
  // Not inherited: the program must not keep the listener open.
  platform::UniqueFd listener_{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  platform::UniqueFd filler_{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  uint16_t port_ = 0;
};

class FrameProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseRealClock();
    std::filesystem::create_directories(work_ + "/Bin");
    std::filesystem::create_directories(work_ + "/Modules");
    std::filesystem::create_directories(game_);
    InstallGame();
    std::filesystem::copy_file(std::filesystem::path(DOUDIZHU_WORK_DIR) / "Shared.so", work_ + "/Shared.so");
    platform::AddModuleRoot(DOUDIZHU_WORK_DIR);
    ASSERT_EQ(writer_.Load((std::string(DOUDIZHU_WORK_DIR) + "/Bin/Shared.so").c_str()), 1);
  }
  // The program and its files into game_.
  virtual void InstallGame() = 0;
  void TearDown() override {
    Stop();
    if (writer_.store() && writer_.store()->Find(key_.c_str()) != -1)
      writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
    if (server_) server_->Stop();
    unsetenv("PLATFORM_CLOCK");
    unsetenv("PLATFORM_ANSWERS");
    std::error_code ignored;
    std::filesystem::remove_all(work_, ignored);
  }
  void Stop() {
    if (!process_.hProcess) return;
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = PROCESS_INFORMATION{};
  }
  // The game peer answering 114 with the result, then sending the inner
  // messages of the list; and the start record for its port.
  void StartPeer(uint8_t version_result, const Json::Value& doudizhu = Json::Value(Json::arrayValue)) {
    Json::Value game;
    game["version_result"] = version_result;
    game["doudizhu"] = doudizhu;
    StartGamePeer(game);
  }
  // The game peer running a hand's steps (peers/mahjong_script.h); record_
  // holds what the client sent.
  void StartHandPeer(const Json::Value& steps) {
    Json::Value game;
    game["doudizhu_hand"] = steps;
    StartGamePeer(game);
  }
  void StartGamePeer(Json::Value game) {
    game["version_answer"] = 120081117;
    peers::GamePeerConfig config;
    std::string error;
    ASSERT_TRUE(peers::ParseGamePeerConfig(game, &config, &error)) << error;
    record_ = config.mahjong_record;
    peers::PeerOptions o;
    o.make_role = [config, cues = cues_] { return std::make_unique<peers::GameRole>(config, cues); };
    server_ = std::make_unique<peers::PeerServer>(o);
    ASSERT_TRUE(server_->Start(&error)) << error;
    Publish(server_->port());
  }
  void Publish(uint16_t port) {
    protocol::LaunchBlock b;
    std::strcpy(b.host, "127.0.0.1");
    std::snprintf(b.port, sizeof b.port, "%u", port);
    b.room_id = 0x72727272, b.area_id = 0x76767676, b.number_id = 0x80808080;
    std::strcpy(b.session, kSession);
    std::strcpy(b.game_title, "斗地主");
    std::strcpy(b.room_title, "测试房间");
    writer_.SetLaunchBlock(b);
    ASSERT_EQ(writer_.PublishLaunchBlock(key_.c_str()), 1);
  }
  // The program with the words after its quoted path (the key by default).
  void Start(const std::string& words = "-") {
    setenv("PLATFORM_CLOCK", clock_.c_str(), 1);
    setenv("PLATFORM_ANSWERS", "*=ok", 1);
    std::string line = "\"" + game_ + "/" + program_ + "\"";
    if (!words.empty()) line += " " + (words == "-" ? key_ : words);
    std::vector<char> command(line.begin(), line.end());
    command.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, work_.c_str(), &startup,
                               &process_));
  }
  // The main window's description until it holds the text.
  void WaitForText(const std::string& text) {
    auto main = platform::automation::WaitForWindow(platform::automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
    ASSERT_DONE(main);
    std::string tree;
    const platform::automation::Status shown = platform::automation::WaitUntil(
        [&] {
          auto d = platform::automation::Describe(main->hwnd);
          if (d) tree = d->Tree();
          return tree.find(text) != std::string::npos;
        },
        text, 20000, main->hwnd);
    ASSERT_DONE(shown) << tree;
  }
  std::optional<peers::Message> WaitFor(uint16_t id, int ms) {
    return server_->recorder().WaitFor(id, std::chrono::milliseconds(ms * platform::testing::kSlowdown));
  }

  const std::string work_ = ::engine::test::LinuxForm(::engine::test::TempFolder("doudizhu"));
  const std::string game_ = work_ + "/Games/Doudizhu";
  std::string program_ = "frame_probe";
  std::string clock_ = "start=5000000,pace=10";  // the program's test clock
  const std::string key_ = "DoudizhuFrame" + std::to_string(getpid());
  protocol::SharedStoreClient writer_;
  std::shared_ptr<peers::RoomCues> cues_ = std::make_shared<peers::RoomCues>();
  std::unique_ptr<peers::PeerServer> server_;
  std::shared_ptr<peers::MahjongRecord> record_;
  PROCESS_INFORMATION process_{};
};

}  // namespace doudizhu::test
