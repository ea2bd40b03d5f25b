/*
 * Gives each test a private copy of the installed game folder, a game peer and a start record, and
 * runs the client there as a child process. SetUp builds the tree and loads the store library;
 * StartPeer then publishes the record under key_, and Start launches the program with that key, so
 * StartPeer has to come first. process_ and config_ carry the results on: WaitForExit reads the
 * one, the tests read the peer's record through the other. TearDown undoes whatever part of this
 * was reached.
 */
#include "program_fixture.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "peers/script.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/sync.h"

#if !defined(GAME_WORK_DIR) && defined(MAHJONG_WORK_DIR)
#define GAME_WORK_DIR MAHJONG_WORK_DIR
#endif
#ifndef GAME_WORK_DIR
#error GAME_WORK_DIR names the work tree
#endif

namespace mahjong::test {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not a failure.
std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A parse error is recorded as a non-fatal failure, so the caller still gets a value and runs on.
Json::Value ParseJson(const std::string& text) {
  Json::Value v;
  std::string error;
  EXPECT_TRUE(peers::ParseJsonText(text, &v, &error)) << error;
  return v;
}

#ifdef MAHJONG_TESTS
// With 3000 the steps gain {"wait": 3000} and then {"close": true}; with 0 or less only the close
// is added.
Json::Value TranscriptThenClose(const std::string& file, int wait_ms) {
  Json::Value game = ParseJson(ReadText(std::string(MAHJONG_TESTS) + "/" + file));
  if (wait_ms > 0) {
    Json::Value wait;
    wait["wait"] = wait_ms;
    game["mahjong"].append(wait);
  }
  Json::Value close;
  close["close"] = true;
  game["mahjong"].append(close);
  return game;
}
#endif

Rgb ReadPicture(const std::string& path) {
  Rgb rgb;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
  image.format = PNG_FORMAT_RGB;
  // Three bytes a pixel and rows without padding (the stride of 0 below), which is the layout
  // Rgb::Count indexes.
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  // The buffer is already sized here, so a fresh Rgb is returned to keep a failed read empty.
  if (!png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr)) return Rgb{};
  rgb.width = static_cast<int>(image.width), rgb.height = static_cast<int>(image.height);
  return rgb;
}

void MahjongProgramTest::SetUp() {
  platform::clock::UseRealClock();
  // The game folder as the work tree has it, in a tree of its own.
  const fs::path installed = fs::path(GAME_WORK_DIR) / "Games" / program_;
  fs::create_directories(work_ + "/Bin");
  fs::create_directories(work_ + "/Modules");
  // The copy below makes game_ itself but needs its parent to exist.
  fs::create_directories(work_ + "/Games");
  fs::copy(installed, game_, fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(game_)) {
    if (entry.path().extension() == ".log") fs::remove(entry.path());
  }
  fs::remove(fs::path(game_) / "Config.ini");
  fs::copy_file(fs::path(GAME_WORK_DIR) / "Shared.so", work_ + "/Shared.so");
  platform::AddModuleRoot(GAME_WORK_DIR);
  ASSERT_EQ(writer_.Load((std::string(GAME_WORK_DIR) + "/Bin/Shared.so").c_str()), 1);
}

// Runs after a failed SetUp or StartPeer too, hence the checks: process_ starts zeroed, and the
// store and the server may be null.
void MahjongProgramTest::TearDown() {
  if (process_.hProcess) {
    // A wait of 0 only polls; a program still running is ended so that it does not outlive its
    // test.
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  if (writer_.store() && writer_.store()->Find(key_.c_str()) != -1) writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
  if (server_) server_->Stop();
  unsetenv("PLATFORM_CLOCK");
  unsetenv("PLATFORM_ANSWERS");
}

void MahjongProgramTest::StartPeer(const Json::Value& game, uint32_t area_id, uint32_t number_id) {
  std::string error;
  ASSERT_TRUE(peers::ParseGamePeerConfig(game, &config_, &error)) << error;
  peers::PeerOptions o;
  // The role gets a copy of the configuration, whose mahjong_record still points at the record the
  // tests read through config_.
  o.make_role = [config = config_] { return std::make_unique<peers::GameRole>(config); };
  server_ = std::make_unique<peers::PeerServer>(o);
  ASSERT_TRUE(server_->Start(&error)) << error;
  protocol::LaunchBlock b;
  std::strcpy(b.host, "127.0.0.1");
  // The port is known only once the server has started.
  std::snprintf(b.port, sizeof b.port, "%u", server_->port());
  b.room_id = 12, b.area_id = area_id, b.number_id = number_id;
  std::strcpy(b.session, "0123456789abcdef0123456789abcdef-mahjong");
  writer_.SetLaunchBlock(b);
  ASSERT_EQ(writer_.PublishLaunchBlock(key_.c_str()), 1);
}

void MahjongProgramTest::Start(const std::string& directory) {
  // Set in the test's own process for the child to inherit; TearDown removes both.
  setenv("PLATFORM_CLOCK", "start=5000000,pace=10", 1);
  setenv("PLATFORM_ANSWERS", "*=ok", 1);
  // The tree as the current folder unless told otherwise, as the room starts
  // it: the program finds its files by its own folder.
  ASSERT_TRUE(StartProgram(key_, directory.empty() ? work_ : directory, &process_));
}

bool MahjongProgramTest::StartProgram(const std::string& key, const std::string& directory,
                                      PROCESS_INFORMATION* process) const {
  std::string line = "\"" + game_ + "/" + program_ + "\" " + key;
  // CreateProcessA takes a writable, null-terminated command line, so the string is copied into a
  // buffer.
  std::vector<char> command(line.begin(), line.end());
  command.push_back(0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                        process) != FALSE;
}

// Also -1 when the status cannot be read. A timeout leaves the program running, so WaitForExit(0)
// serves as a check that it is still alive.
long MahjongProgramTest::WaitForExit(DWORD ms) {
  if (WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0) return -1;
  DWORD status = 1;
  if (!GetExitCodeProcess(process_.hProcess, &status)) return -1;
  return static_cast<long>(status);
}

long MahjongProgramTest::RunWithoutTransportLibrary(const char* script_key) {
  // Only the test's copy loses the library; the installed folder stays whole.
  fs::remove(fs::path(game_) / "PacketKit.so");
  Json::Value game;
  game[script_key] = Json::Value(Json::arrayValue);
  StartPeer(game);
  Start();
  return WaitForExit(20000);
}

}  // namespace mahjong::test
