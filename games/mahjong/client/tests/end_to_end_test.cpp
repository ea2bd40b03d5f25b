// MahjongPair started from a work tree of its own with the key of its start
// record, against the game peer on 127.0.0.1: the peer seats two players and
// plays the opening transcript, the window's picture is saved through the
// desktop automation, and the program ends once the peer closes the link.
#include <gtest/gtest.h>
#include <json/json.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "peers/game_role.h"
#include "peers/mahjong_script.h"
#include "peers/peer_server.h"
#include "peers/script.h"
#include "platform/automation/automation.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "protocol/shared_store_client.h"
#include "protocol/v10/ids.h"
#include "test_support.h"

#ifndef MAHJONG_WORK_DIR
#error MAHJONG_WORK_DIR names the work tree
#endif

namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace Seat = Protocol::V10::Game::GameSeat;

std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

Json::Value ParseJson(const std::string& text) {
  Json::Value v;
  std::string error;
  EXPECT_TRUE(peers::ParseJsonText(text, &v, &error)) << error;
  return v;
}

// Pixels of a saved picture (RGB bytes), with its size; empty when unreadable.
struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
};
Rgb ReadPicture(const std::string& path) {
  Rgb rgb;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
  image.format = PNG_FORMAT_RGB;
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr)) return Rgb{};
  rgb.width = static_cast<int>(image.width), rgb.height = static_cast<int>(image.height);
  return rgb;
}

class MahjongEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseRealClock();
    // The game folder as the work tree has it, in a tree of its own.
    const fs::path installed = fs::path(MAHJONG_WORK_DIR) / "Games" / "MahjongPair";
    fs::create_directories(work_ + "/Bin");
    fs::create_directories(work_ + "/Modules");
    fs::create_directories(work_ + "/Games");
    fs::copy(installed, game_, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(game_)) {
      if (entry.path().extension() == ".log") fs::remove(entry.path());
    }
    fs::remove(fs::path(game_) / "Config.ini");
    fs::copy_file(fs::path(MAHJONG_WORK_DIR) / "Shared.so", work_ + "/Shared.so");
    platform::AddModuleRoot(MAHJONG_WORK_DIR);
    ASSERT_EQ(writer_.Load((std::string(MAHJONG_WORK_DIR) + "/Bin/Shared.so").c_str()), 1);
  }
  void TearDown() override {
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    if (writer_.store() && writer_.store()->Find(key_.c_str()) != -1) writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
    if (server_) server_->Stop();
    unsetenv("PLATFORM_CLOCK");
    unsetenv("PLATFORM_ANSWERS");
  }

  void StartPeer(const Json::Value& game) {
    std::string error;
    ASSERT_TRUE(peers::ParseGamePeerConfig(game, &config_, &error)) << error;
    peers::PeerOptions o;
    o.make_role = [config = config_] { return std::make_unique<peers::GameRole>(config); };
    server_ = std::make_unique<peers::PeerServer>(o);
    ASSERT_TRUE(server_->Start(&error)) << error;
    protocol::LaunchBlock b;
    std::strcpy(b.host, "127.0.0.1");
    std::snprintf(b.port, sizeof b.port, "%u", server_->port());
    b.room_id = 12, b.area_id = 3, b.number_id = 1001;
    std::strcpy(b.session, "0123456789abcdef0123456789abcdef-mahjong");
    writer_.SetLaunchBlock(b);
    ASSERT_EQ(writer_.PublishLaunchBlock(key_.c_str()), 1);
  }

  void Start() {
    setenv("PLATFORM_CLOCK", "start=5000000,pace=10", 1);
    setenv("PLATFORM_ANSWERS", "*=ok", 1);
    std::string line = "\"" + game_ + "/MahjongPair\" " + key_;
    std::vector<char> command(line.begin(), line.end());
    command.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, game_.c_str(), &startup,
                               &process_));
  }

  const std::string work_ = engine::test::LinuxForm(engine::test::TempFolder("mahjong"));
  const std::string game_ = work_ + "/Games/MahjongPair";
  const std::string key_ = "MahjongEndToEnd" + std::to_string(getpid());
  protocol::SharedStoreClient writer_;
  peers::GamePeerConfig config_;
  std::unique_ptr<peers::PeerServer> server_;
  PROCESS_INFORMATION process_{};
};

TEST_F(MahjongEndToEnd, TheOpeningIsPlayedAndTheProgramEndsWithTheLink) {
  Json::Value game = ParseJson(ReadText(MAHJONG_TESTS "/opening_transcript.json"));
  // Time for the window to show what came, then the peer closes.
  Json::Value wait, close;
  wait["wait"] = 3000;
  close["close"] = true;
  game["mahjong"].append(wait);
  game["mahjong"].append(close);
  StartPeer(game);
  Start();

  auto main = automation::WaitForWindow(automation::WindowTitled("二人麻将", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  // Once the transcript is out, the picture of the window.
  ASSERT_TRUE(automation::WaitUntil(
      [&] { return config_.mahjong_record->Finished() || server_->recorder().Snapshot().size() > 2; }, "the transcript",
      20000));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  auto picture = automation::SavePicture(main->hwnd, work_ + "/pictures");
  ASSERT_TRUE(picture) << picture.error();
  fs::create_directories(MAHJONG_PICTURES);
  fs::copy_file(*picture, MAHJONG_PICTURES "/opening.png", fs::copy_options::overwrite_existing);
  // The window maximised from the hooks' size (the screen setting). Pixels
  // of a rectangle that pass a test.
  const Rgb shot = ReadPicture(*picture);
  ASSERT_GE(shot.width, 800);
  ASSERT_GE(shot.height, 600);
  auto count = [&](int left, int top, int right, int bottom, auto test) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const uint8_t* p = &shot.bytes[(static_cast<size_t>(y) * shot.width + x) * 3];
        n += test(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    return n;
  };
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  auto tile_face = [](int r, int g, int b) { return r > 230 && g > 225 && b > 200 && b < 235; };
  auto tile_back = [](int r, int g, int b) { return std::abs(r - 46) < 8 && std::abs(g - 125) < 8 && std::abs(b - 79) < 8; };
  const int table_right = shot.width - 220;  // the player list and chat on the right
  // The two seated players' rows in the player list.
  EXPECT_GT(count(shot.width - 195, 44, shot.width - 20, 80, white), 40);
  // The own 13 tiles and the drawn one face up in the lower half, right of
  // the walls; the opposite hand's backs in the top quarter.
  EXPECT_GT(count(195, shot.height / 2, table_right, shot.height, tile_face), 3000);
  EXPECT_GT(count(195, 0, table_right, shot.height / 4, tile_back), 1000);

  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(20)));
  ASSERT_EQ(WaitForSingleObject(process_.hProcess, 30000), WAIT_OBJECT_0);
  DWORD status = 1;
  ASSERT_TRUE(GetExitCodeProcess(process_.hProcess, &status));
  EXPECT_EQ(status, 0u);
  // The client sent nothing the peer's table refuses.
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
}

}  // namespace
