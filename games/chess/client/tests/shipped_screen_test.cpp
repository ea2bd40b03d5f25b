// The game area on the shipped screens with the skin's looks: a game
// started and played for two half-moves, saved as a picture.
#include <gtest/gtest.h>

#include "client_fixture.h"
#include "test_support.h"
#include "platform/display/display.h"

namespace chess::client::test {
namespace {

class ChessShippedScreenTest : public ClientTest {
 protected:
  bool Shipped() const override { return true; }
  // A game started and two half-moves played, the own side to move.
  void PlayTheOpening() {
    StartGame();
    Move(0, 7, 7, 4, 7);
    Move(1, 1, 0, 2, 2);
    Feed(kMsgTurn, WriteTurnNotice({0, 0}));
  }
};

// The players shown beside the game, the game window pictured.
void ShowPlayersAndPicture(RiverBoardGameArea* area, chess::framework::uiGameFramework* framework,
                           const std::string& name) {
  for (uint32_t low : {kOwnLow, kOpponentLow}) {
    area->OnPlayerEventA(low, kAreaId, 0);
    area->OnPlayerChanged(low, kAreaId, 0);
  }
  EXPECT_EQ(area->boardView()->chessman(4, 7)->cell().kind, static_cast<uint32_t>(PieceKind::Cannon));
  EXPECT_TRUE(area->screen.lastMoveLabel[1]->IsVisible());
  chess::engine::GuiShell* game_shell = framework->gameAreaWindow()->shell();
  game_shell->GetSurface()->InvalidateAll();
  game_shell->Render();
  const std::string path = std::string(CHESS_ENGINE_PICTURES) + "/" + name;
  EXPECT_TRUE(platform::display::SaveWindowPng(framework->gameAreaWindow()->shell()->GetWindow(), path));
}

TEST_F(ChessShippedScreenTest, AGameOnTheShippedScreens) {
  for (const std::string& line : TakeLog()) EXPECT_EQ(line.find("未找到"), std::string::npos) << line;
  PlayTheOpening();
  EXPECT_TRUE(area_->screen.large);
  ShowPlayersAndPicture(area_, framework_, "chess_client_game_1024.png");
}

class ChessSmallScreenTest : public ChessShippedScreenTest {
 protected:
  void BeforeStart() override { Write("Config.ini", "[GAME]\r\nSCREEN=0\r\n"); }
};

TEST_F(ChessSmallScreenTest, AGameInThe800Layout) {
  PlayTheOpening();
  EXPECT_FALSE(area_->screen.large);
  ShowPlayersAndPicture(area_, framework_, "chess_client_game_800.png");
}

TEST_F(ChessShippedScreenTest, TheSettingsBoxAndTheManualButtons) {
  auto push = [this](const char* key) { return static_cast<chess::engine::uiPushButton*>(Control(key)); };
  area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "TitleBarBtnSetup");
  ASSERT_TRUE(Control("MessageBoxSet")->IsVisible());
  EXPECT_TRUE(push("PushBtnSound")->GetCheck());
  EXPECT_FALSE(push("PushBtnWndTop")->GetCheck());
  push("PushBtnSound")->SetCheck(FALSE);
  push("PushBtnWndHint")->SetCheck(FALSE);
  area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_MESSAGE_BOX_OK");
  EXPECT_FALSE(Control("MessageBoxSet")->IsVisible());
  EXPECT_EQ(area_->settings.sound, 0);
  EXPECT_EQ(area_->settings.windowFlash, 0);
  char path[MAX_PATH] = {};
  const std::string saved = ::engine::test::ReadBytes(SettingsPath(path, sizeof path));
  EXPECT_NE(saved.find("SND = 0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("WNDFLASH = 0"), std::string::npos) << saved;

  // The manual window starts hidden (over the game window it would take
  // the game's clicks); either manual button shows it and disables both.
  EXPECT_FALSE(IsWindowVisible(area_->ManualWindowHandle()));
  area_->screen.readManualButton->SetEnable(TRUE);
  area_->screen.loadManualButton->SetEnable(TRUE);
  area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_BTN_LOAD_MANUAL");
  EXPECT_TRUE(IsWindowVisible(area_->ManualWindowHandle()));
  EXPECT_FALSE(area_->screen.readManualButton->IsEnable());
  EXPECT_FALSE(area_->screen.loadManualButton->IsEnable());
}

}  // namespace
}  // namespace chess::client::test
