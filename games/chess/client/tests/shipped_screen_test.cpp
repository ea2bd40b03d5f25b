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

// Where the game window and its controls lie on the program window: the
// game window below the title band and left of the panel bar, the board
// inside it above the buttons, the faces inside the side panels.
void CheckPlacement(chess::framework::uiGameFramework* framework, RiverBoardGameArea* area) {
  GUI* view = framework->FindControl("FW", "KW_GAME_VIEW");
  GUI* bar = framework->FindControl("", "PanelBar");
  GUI* band = framework->FindControl("", "KW_TITLE_BAND");
  GUI* buttons = framework->FindControl("GV", "BufferBtns");
  ASSERT_TRUE(view && bar && band && buttons);
  EXPECT_LE(view->GetScreenX() + view->GetWidth(), bar->GetScreenX());
  EXPECT_GE(view->GetScreenY(), band->GetScreenY() + band->GetHeight());
  GUI* board = area->screen.boardPanel;
  EXPECT_LE(board->GetScreenX() + board->GetWidth(), view->GetWidth());
  EXPECT_LT(board->GetScreenY() + board->GetHeight(), buttons->GetScreenY());
  // The main back lies in the game window, drawn under the game.
  GUI* back = framework->FindControl("", "MainBack");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back, framework->FindControl("GV", "MainBack"));
  EXPECT_EQ(back->GetScreenY(), -view->GetScreenY());
  for (const char* side : {"0", "1"}) {
    GUI* panel = framework->FindControl("GV", (std::string("KW_PLAYER_BACK_") + side).c_str());
    for (const char* prefix : {"KW_PLAYER_FACE_", "KW_SIGN_ZUAN_", "KW_BTN_FRIEND_", "KW_SIGN_FRIEND_", "Face_",
                               "SelfFace_", "FaceName_", "FaceRank_", "FaceScore_", "FaceBlog_", "SignZuan_",
                               "SignFriend_", "BtnFriend_"}) {
      GUI* control = framework->FindControl("GV", (prefix + std::string(side)).c_str());
      ASSERT_NE(control, nullptr) << prefix << side;
      EXPECT_EQ(control->GetParent(), panel) << prefix << side;
    }
  }
}

TEST_F(ChessShippedScreenTest, AGameOnTheShippedScreens) {
  for (const std::string& line : TakeLog()) EXPECT_EQ(line.find("未找到"), std::string::npos) << line;
  PlayTheOpening();
  EXPECT_TRUE(area_->screen.large);
  CheckPlacement(framework_, area_);
  ShowPlayersAndPicture(area_, framework_, "chess_client_game_1024.png");
}

class ChessSmallScreenTest : public ChessShippedScreenTest {
 protected:
  void BeforeStart() override { Write("Config.ini", "[GAME]\r\nSCREEN=0\r\n"); }
};

TEST_F(ChessSmallScreenTest, AGameInThe800Layout) {
  PlayTheOpening();
  EXPECT_FALSE(area_->screen.large);
  CheckPlacement(framework_, area_);
  ShowPlayersAndPicture(area_, framework_, "chess_client_game_800.png");
}

TEST_F(ChessShippedScreenTest, TheSettingsBoxAndTheManualButtons) {
  // The title bar's buttons that the game answers.
  for (const char* key : {"TitleBarBtnSetup", "TitleBarBtnHelp"}) EXPECT_NE(framework_->FindControl("FW", key), nullptr) << key;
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
