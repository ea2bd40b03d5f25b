// The LandlordTable program as a process against the game peer: three
// players enter, the table offers the start button, and its click sends the
// ready message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame_program.h"

namespace doudizhu::test {
namespace {

namespace automation = platform::automation;

class LandlordTableTest : public FrameProgram {
 protected:
  void InstallGame() override {
    program_ = "LandlordTable";
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // the audio library's silent output
    std::filesystem::copy(std::string(DOUDIZHU_WORK_DIR) + "/Games/LandlordTable", game_,
                          std::filesystem::copy_options::recursive);
  }
};

Json::Value Player(int seat, const char* name, int own) {
  Json::Value p;
  p["id"] = 3;
  p["action"] = 0;
  p["kind"] = 1;
  p["nickname"] = name;
  p["seat"] = seat;
  p["own"] = own;
  p["gender"] = own;
  p["status"] = 1;
  return p;
}

TEST_F(LandlordTableTest, ThePlayersEnterAndTheStartButtonSendsTheReadyMessage) {
  Json::Value list(Json::arrayValue);
  // The own record first: the others' seats are placed from it.
  list.append(Player(1, "乙", 1));
  list.append(Player(0, "甲", 0));
  list.append(Player(2, "丙", 0));
  Json::Value show_start;
  show_start["id"] = 16;
  list.append(show_start);
  StartPeer(0, list);
  Start();
  ASSERT_TRUE(WaitFor(11100, 20000));
  auto main = automation::WaitForWindow(automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
  ASSERT_DONE(main);
  auto start = automation::WaitForElement(main->hwnd, automation::ElementNamed("开始按钮"), 20000);
  ASSERT_DONE(start);
  auto picture = automation::SavePicture(main->hwnd, std::string(DOUDIZHU_PICTURES));
  ASSERT_DONE(picture);
  ASSERT_DONE(automation::Click(*start));
  const auto ready = WaitFor(11201, 20000);
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->body, (peers::Bytes{8, 0, 1, 0, 1}));
}

}  // namespace
}  // namespace doudizhu::test
