// The game area on the shipped screens with the skin's looks: a game
// started and played for two half-moves, saved as a picture.
#include <gtest/gtest.h>

#include "client_fixture.h"
#include "test_support.h"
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

TEST_F(ShippedScreenTest, TheSettingsBoxAndTheManualButtons) {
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

  // Either manual button shows the manual window and disables both.
  ShowWindow(area_->ManualWindowHandle(), SW_HIDE);
  area_->screen.readManualButton->SetEnable(TRUE);
  area_->screen.loadManualButton->SetEnable(TRUE);
  area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_BTN_LOAD_MANUAL");
  EXPECT_TRUE(IsWindowVisible(area_->ManualWindowHandle()));
  EXPECT_FALSE(area_->screen.readManualButton->IsEnable());
  EXPECT_FALSE(area_->screen.loadManualButton->IsEnable());
}

}  // namespace
}  // namespace chess::client::test
