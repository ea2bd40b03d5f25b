// The LandlordTable program as a process against the game peer: three
// players enter, the table offers the start button, and its click sends the
// ready message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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
  // The table's window, once the element of that name shows in it.
  std::optional<automation::Element> Shown(HWND* window, const char* name) {
    auto main = automation::WaitForWindow(automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
    if (!main) return std::nullopt;
    *window = main->hwnd;
    auto element = automation::WaitForElement(main->hwnd, automation::ElementNamed(name), 20000);
    if (!element) return std::nullopt;
    return *element;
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

// The three players, the own record first (the others' seats are placed
// from it).
Json::Value Seated() {
  Json::Value list(Json::arrayValue);
  list.append(Player(1, "乙", 1));
  list.append(Player(0, "甲", 0));
  list.append(Player(2, "丙", 0));
  return list;
}

TEST_F(LandlordTableTest, ThePlayersEnterAndTheStartButtonSendsTheReadyMessage) {
  Json::Value list = Seated();
  Json::Value show_start;
  show_start["id"] = 16;
  list.append(show_start);
  StartPeer(0, list);
  Start();
  ASSERT_TRUE(WaitFor(11100, 20000));
  HWND window = 0;
  auto start = Shown(&window, "开始按钮");
  ASSERT_TRUE(start);
  auto picture = automation::SavePicture(window, std::string(DOUDIZHU_PICTURES));
  ASSERT_DONE(picture);
  ASSERT_DONE(automation::Click(*start));
  const auto ready = WaitFor(11201, 20000);
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->body, (peers::Bytes{8, 0, 1, 0, 1}));
}

Json::Value Inner(int id, std::initializer_list<std::pair<const char*, Json::Value>> fields) {
  Json::Value m;
  m["id"] = id;
  for (const auto& [name, value] : fields) m[name] = value;
  return m;
}

Json::Value Numbers(std::initializer_list<int> values) {
  Json::Value list(Json::arrayValue);
  for (int v : values) list.append(v);
  return list;
}

TEST_F(LandlordTableTest, RaisedCardsArePlayedWithThePlayButton) {
  Json::Value list = Seated();
  // The own hand 9 9 7 6 5 4 3 (card numbers), the left player's pair of
  // 8s, then the own turn with pass, play and hint.
  list.append(Inner(26, {{"kind", 3}, {"place", 1}, {"count", 7}, {"cards", Numbers({48, 35, 46, 45, 44, 43, 42})}}));
  list.append(Inner(27, {{"seat", 0}, {"count", 2}, {"cards", Numbers({47, 34})}}));
  list.append(Inner(25, {{"seat", 1}, {"seconds", 15}, {"visible", 3584}, {"enabled", 3584}}));
  StartPeer(0, list);
  Start();
  HWND window = 0;
  auto play = Shown(&window, "出牌按钮");
  ASSERT_TRUE(play);
  // Each card shows a strip of its left edge under the next one.
  for (const char* name : {"黑桃9", "红桃9"}) {
    auto card = automation::WaitForElement(window, automation::ElementNamed(name), 20000);
    ASSERT_DONE(card);
    ASSERT_DONE(automation::Click(window, POINT{card->rect.left + 8, card->rect.top + 40}));
  }
  auto picture = automation::SavePicture(window, std::string(DOUDIZHU_PICTURES));
  ASSERT_DONE(picture);
  ASSERT_DONE(automation::Click(*play));
  const auto sent = WaitFor(11201, 20000);
  ASSERT_TRUE(sent);
  peers::Bytes expected{27, 0, 22, 0, 1, 2, 48, 35};
  expected.resize(4 + 22, 0);
  EXPECT_EQ(sent->body, expected);
}

TEST_F(LandlordTableTest, TheBidButtonsOfTheOwnTurnSendTheBid) {
  Json::Value list = Seated();
  list.append(Inner(24, {{"phase", 1}}));
  list.append(Inner(25, {{"seat", 1}, {"seconds", 15}, {"visible", 15}, {"enabled", 15}}));
  StartPeer(0, list);
  Start();
  HWND window = 0;
  auto three = Shown(&window, "三分按钮");
  ASSERT_TRUE(three);
  ASSERT_DONE(automation::Click(*three));
  const auto sent = WaitFor(11201, 20000);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, (peers::Bytes{28, 0, 2, 0, 1, 3}));
}

}  // namespace
}  // namespace doudizhu::test
