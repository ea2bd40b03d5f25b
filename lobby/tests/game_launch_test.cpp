// A game without rooms started as a client program: a probe installed as
// Games\Probe\Probe writes how it was started (its start record).
#include "lobby/GameLaunch.h"

#include "engine/file/paths.h"
#include "lobby/MainFrame.h"
#include "outside/start_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace lobby {
namespace {

class GameLaunchTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tree_ / "Games/Probe");
    std::filesystem::copy_file(GAME_PROBE, tree_ / "Games/Probe/Probe");
    engine::SetBaseDirectory(platform::ToSystemPath(tree_.path()).c_str());
    SetEnvironmentVariableA("LOBBY_OWN_VARIABLE", "kept");
    record_.numberId = 305441741;
    record_.SetAccountName("ann");
    record_.SetNickname("小明");
    record_.SetPassword("secret");
    for (int i = 0; i < 16; ++i) record_.sessionId[i] = static_cast<uint8_t>(i);
    earlier_ = outside::ReadStartRecords("Probe").size();
  }
  void TearDown() override { SetEnvironmentVariableA("LOBBY_OWN_VARIABLE", nullptr); }

  GameLaunch Launch(std::string link) {
    GameLaunch launch;
    launch.gameTitle = "G1";
    launch.siteTitle = "S1";
    launch.roomTitle = "R1";
    launch.shortName = "Probe";
    launch.launchTemplate = std::move(link);
    launch.nodeAlias = "N1";
    return launch;
  }
  // The probe's record once it has written it.
  outside::StartRecord Started() {
    for (int i = 0; i < 500; ++i) {
      auto records = outside::ReadStartRecords("Probe");
      if (records.size() > earlier_) return records.back();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the probe never started";
    return {};
  }
  std::string ProgramPath() {
    char path[MAX_PATH] = {};
    return engine::MakeEnginePath("Games\\Probe\\Probe.exe", path, sizeof path);
  }
  MacroValues Values() { return MacroValues{&record_, 0}; }

  outside_test::TempFolder tree_;
  LoginRecord record_{};
  size_t earlier_ = 0;  // records of earlier tests on this desktop
};

TEST_F(GameLaunchTest, TheCommandLineAndTheEnvironmentOfTheClient) {
  ASSERT_EQ(StartGameProcess(Launch("{GAMENAME}|{GAMENAME}|{SITENAME}{ROOMNAME}{NODEALIAS} {NUMBERID} {PASSWORD}"),
                             Values()),
            1);
  const outside::StartRecord started = Started();
  EXPECT_EQ(started.command_line, ProgramPath() + " \"G1|{GAMENAME}|S1R1N1 305441741 ********\"");
  ASSERT_EQ(started.args.size(), 2u);
  EXPECT_EQ(started.args[1], "G1|{GAMENAME}|S1R1N1 305441741 ********");

  const std::vector<std::string>& env = started.environment;
  const auto own = std::find(env.begin(), env.end(), "LOBBY_OWN_VARIABLE=kept");
  ASSERT_NE(own, env.end());
  const std::vector<std::string> game = {
      "ZK_ENVAR_NUMBERID=305441741",
      "ZK_ENVAR_SESSIONID=000102030405060708090A0B0C0D0E0F",
      "ZK_ENVAR_USERNAME=ann",
      "ZK_ENVAR_PASSWORD=********",
      "ZK_ENVAR_NICKNAME=小明",
      "ZK_ENVAR_GAMENAME=G1",
      "ZK_ENVAR_SITENAME=S1",
      "ZK_ENVAR_ROOMNAME=R1",
      "ZK_ENVAR_GAMEKEYS=Probe",
  };
  auto first = std::find(env.begin(), env.end(), game[0]);
  ASSERT_NE(first, env.end());
  EXPECT_LT(own, first);
  ASSERT_GE(static_cast<size_t>(env.end() - first), game.size());
  EXPECT_EQ(std::vector<std::string>(first, first + game.size()), game);
  for (const std::string& entry : env) EXPECT_EQ(entry.find("secret"), std::string::npos) << entry;
}

TEST_F(GameLaunchTest, QuotesAndLineBreaksStayInsideTheirValues) {
  record_.SetNickname("a\nZK_ENVAR_EVIL=1");
  ASSERT_EQ(StartGameProcess(Launch("x\" -evil \"y\\ {NICKNAME}\\"), Values()), 1);
  const outside::StartRecord started = Started();
  ASSERT_EQ(started.args.size(), 2u);
  EXPECT_EQ(started.args[1], "x\" -evil \"y\\ aZK_ENVAR_EVIL=1\\");
  for (const std::string& entry : started.environment) EXPECT_NE(entry.rfind("ZK_ENVAR_EVIL", 0), 0u) << entry;
  EXPECT_NE(std::find(started.environment.begin(), started.environment.end(), "ZK_ENVAR_NICKNAME=aZK_ENVAR_EVIL=1"),
            started.environment.end());
}

TEST_F(GameLaunchTest, RefusedLaunchesStartNothing) {
  GameLaunch too_long = Launch(std::string(300, 'x'));
  EXPECT_EQ(StartGameProcess(too_long, Values()), 0);
  for (const char* name : {"Nope", "..", ".", "", "a\\b", "../Probe", "Probe/Probe"}) {
    GameLaunch launch = Launch("x");
    launch.shortName = name;
    EXPECT_EQ(StartGameProcess(launch, Values()), 0) << name;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(outside::ReadStartRecords("Probe").size(), earlier_);
}

}  // namespace
}  // namespace lobby
