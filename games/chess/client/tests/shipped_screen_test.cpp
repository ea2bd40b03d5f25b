// The game area on the shipped screens with the skin's looks: a game
// started and played for two half-moves, saved as a picture.
#include <gtest/gtest.h>

#include "client_fixture.h"
#include "platform/display/display.h"

namespace chess::client::test {
namespace {

class ShippedScreenTest : public ClientTest {
 protected:
  bool Shipped() const override { return true; }
};

TEST_F(ShippedScreenTest, AGameOnTheShippedScreens) {
  for (const std::string& line : TakeLog()) EXPECT_EQ(line.find("未找到"), std::string::npos) << line;
  for (uint32_t low : {kOwnLow, kOpponentLow}) {
    area_->OnPlayerEventA(low, kAreaId, 0);
    area_->OnPlayerChanged(low, kAreaId, 0);
  }
  StartGame();
  Move(0, 7, 7, 4, 7);
  Move(1, 1, 0, 2, 2);
  Feed(kMsgTurn, WriteTurnNotice({0, 0}));
  EXPECT_EQ(area_->boardView()->chessman(4, 7)->cell().kind, static_cast<uint32_t>(PieceKind::Cannon));
  EXPECT_TRUE(area_->screen.lastMoveLabel[1]->IsVisible());
  const auto ticks = framework_->gameAreaWindow()->shell()->ticksHandled();
  ASSERT_TRUE(Pump([&] { return framework_->gameAreaWindow()->shell()->ticksHandled() > ticks + 20; }));
  SavePicture("chess_client_frame.png");
  chess::engine::GuiShell* game_shell = framework_->gameAreaWindow()->shell();
  game_shell->GetSurface()->InvalidateAll();
  game_shell->Render();
  const std::string game = std::string(CHESS_ENGINE_PICTURES) + "/chess_client_game.png";
  EXPECT_TRUE(platform::display::SaveWindowPng(framework_->gameAreaWindow()->shell()->GetWindow(), game));
}

}  // namespace
}  // namespace chess::client::test
