// The shipped layout file (assets/chess/FrameworkConfig.xml) with the game's
// and the framework's skin indexes: every look of the frame and game-window
// groups loads, the screen finds every control it looks up, and both
// layouts put the board, side panels, panel bar, user list and chat view
// where they belong. The pictures go to build/test-pictures/chess_client.
#include "chess/client/game_buttons.h"
#include "chess/client/screen_layout.h"

#include "chess/controls/gui_host.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "platform/com/objbase.h"
#include "platform/kernel/path.h"
#include "screen_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace chess::client {
namespace {

// Reads the whole file in binary mode, so the bytes reach the caller without any newline
// translation. A file that cannot be opened yields an empty string and no error here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Holds two control hosts built from the same layout file, one per group. The hosts are owned here
// through unique_ptr, while the GUI pointers only refer to elements placed in the shell's tree.
class ShippedLayout : public chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // OleInitialize answers S_FALSE on a thread that already has OLE running, so this also
    // requires that no earlier initialisation is left open. TearDown makes the matching
    // OleUninitialize call.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    const std::string skin = CHESS_SKIN;
    // Both indexes are loaded before the single BuildResources call, which comes before the window
    // and the controls that refer to the looks.
    for (const char* index : {"/Framework/Framework.xml", "/Game/Game.xml"})
      ASSERT_TRUE(chess::engine::LoadResourceIndex(platform::ToSystemPath(skin + index).c_str(), 0, nullptr, 0));
    ASSERT_TRUE(chess::engine::BuildResources(0, 0));
    MakeWindow(1024, 738);
    StartShell(100);
    // Puts the shipped text where the tests write their files, under the same relative name that
    // both Create calls use.
    Write("FrameworkConfig.xml", ReadFile(skin + "/FrameworkConfig.xml"));
    frameRoot_ = chess::engine::test::NewElement("frame root", 800, 570, nullptr);
    ASSERT_TRUE(shell()->AddChild(frameRoot_, 0, 0));
    frameHost_ = std::make_unique<controls::GuiHost>();
    // The streamed message is evaluated only when the assertion fails. On success TakeLog is
    // therefore not called here, and the lines logged while loading are still there for the test
    // to examine.
    ASSERT_TRUE(frameHost_->Create("FrameworkConfig.xml", "KW_FRAMEWORK", frameRoot_)) << ::testing::PrintToString(TakeLog());
    // The game window lies over the frame's placeholder, as the framework places it.
    GUI* placeholder = frameHost_->FindControl("KW_GAME_VIEW");
    ASSERT_NE(placeholder, nullptr);
    viewHolder_ = chess::engine::test::NewElement("game window", placeholder->GetWidth(), placeholder->GetHeight(), nullptr);
    // The holder is added to the shell root and is no child of the placeholder, so it does not
    // follow the placeholder by itself. Resize has to copy the size over.
    ASSERT_TRUE(shell()->AddChild(viewHolder_, 6, 34));
    viewHost_ = std::make_unique<controls::GuiHost>();
    ASSERT_TRUE(viewHost_->Create("FrameworkConfig.xml", "KW_GAME_VIEW", viewHolder_)) << ::testing::PrintToString(TakeLog());
    // The finder must know both hosts before the next lookup: with gameView still null a "GV"
    // search returns null, and the result is used at once to add the area.
    finder_.frame = frameHost_.get();
    finder_.gameView = viewHost_.get();
    area_ = chess::engine::test::NewElement("GameArea", 580, 530, nullptr);
    ASSERT_TRUE(finder_.FindControl("GV", "KW_GAME_AREA")->AddChild(area_, 0, 0));
  }
  // Takes things down from the top: the manual window, then the two hosts, then the shell they
  // were built in, and OLE last.
  void TearDown() override {
    // GoogleTest runs TearDown even after a failed SetUp or an early assertion, when no manual
    // window has been created yet.
    if (screen_.manualWindow) screen_.manualWindow->Destroy();
    viewHost_.reset();
    frameHost_.reset();
    ShellTest::TearDown();
    OleUninitialize();
  }
  // The framework at a size: both screens laid out again, then the game's layout.
  void Resize(int32_t width, int32_t height) {
    // The order matters. The frame gets its size and is laid out, which settles the placeholder;
    // the holder copies the placeholder's size and its host is laid out inside it; only then does
    // LayoutScreen place the chess parts for this width.
    frameRoot_->SetSize(width, height);
    frameHost_->Layout();
    GUI* placeholder = frameHost_->FindControl("KW_GAME_VIEW");
    viewHolder_->SetSize(placeholder->GetWidth(), placeholder->GetHeight());
    viewHost_->Layout();
    LayoutScreen(area_, frameRoot_, finder_, width, &screen_, nullptr);
    // SendMessageA returns after the window has handled the tick, so the checks that follow do not
    // race with it.
    SendMessageA(window_, chess::engine::kShellTickMessage, 0, 0);
  }

  GUI* frameRoot_ = nullptr;
  GUI* viewHolder_ = nullptr;
  GUI* area_ = nullptr;
  std::unique_ptr<controls::GuiHost> frameHost_;
  std::unique_ptr<controls::GuiHost> viewHost_;
  test::ScreenFinder finder_;
  test::NoMoves mover_;
  ChessScreen screen_;
};

TEST_F(ShippedLayout, BothLayoutsOnTheShippedScreens) {
  // The log is read before anything else is built, so it covers the loading in SetUp. A line with
  // the Chinese words for "not found" or with "Failed" means that a look or control was missing.
  for (const std::string& line : TakeLog()) {
    EXPECT_EQ(line.find("未找到"), std::string::npos) << line;
    EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
  }
  // The empty group searches the frame first and then falls back to the game window.
  for (const char* key : {"MainBack", "RightBack", "PanelBar", "KW_USER_LIST", "KW_CHAT_PANEL_RICH_VIEW",
                          "KW_TITLE_BAR_BTN_MAXIMIZE"})
    EXPECT_NE(finder_.FindControl("", key), nullptr) << key;
  // The "GV" group has no such fallback: each of these keys has to be in the game window's screen
  // itself.
  for (const char* key : {"KW_PLAYER_BACK_0", "KW_PLAYER_BACK_1", "ScrollBack_0", "ScrollBack_1", "StartClock",
                          "WaitRule", "MessageBoxSet", "PushBtnSound", "PushBtnWndTop", "PushBtnWndHint",
                          "KW_MESSAGE_BOX_OK", "BufferBtns", "KW_BTN_REPENT", "KW_BTN_GIVEUP", "KW_BTN_PEACE",
                          "KW_BTN_READ_MANUAL", "KW_BTN_LOAD_MANUAL", "KW_BTN_START_GAME", "KW_PLAYER_NAME_0",
                          "KW_PLAYER_SCORE_1", "KW_PLAYER_READY_0", "JiangShuai_1", "BtnFriend_0"})
    EXPECT_NE(finder_.FindControl("GV", key), nullptr) << key;

  ASSERT_TRUE(BuildScreen(area_, &mover_, frameRoot_, finder_, &screen_));
  ASSERT_TRUE(BuildFrameworkParts(area_, finder_, &screen_));
  ASSERT_NE(screen_.manualWindow, nullptr);
  ShowWindow(screen_.manualWindow->GetWindow(), SW_HIDE);
  // Building leaves the action buttons disabled and the clocks hidden, so they are switched on
  // here to appear in the pictures.
  screen_.takeBackButton->SetEnable(TRUE);
  screen_.startButton->Show(TRUE);
  finder_.FindControl("GV", "StartClock")->Show(TRUE);
  for (int side = 0; side < 2; ++side) {
    screen_.gameClock[side]->Show(TRUE);
    screen_.gameClock[side]->SetTime(600);
    screen_.moveClock[side]->Show(TRUE);
    screen_.moveClock[side]->SetTime(60);
  }

  // The third row repeats the first, so the small layout is checked both as the starting state and
  // after the large one, where a value left over would show. A null picture skips the saving.
  struct Case {
    int32_t width, height;
    RECT board;  // left, top, width, height in the area
    POINT side[2];
    POINT bar;  // the panel bar's offset from the frame's right edge and top
    int32_t listHeight, chatY;
    const char* picture;
  } const cases[] = {
      {800, 570, {195, 23, 376, 419}, {{10, 10}, {10, 278}}, {-225, 36}, 90, 270, "layout_800.png"},
      {1024, 738, {209, 13, 573, 636}, {{18, 18}, {18, 388}}, {-227, 41}, 114, 294, "layout_1024.png"},
      {800, 570, {195, 23, 376, 419}, {{10, 10}, {10, 278}}, {-225, 36}, 90, 270, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Resize(c.width, c.height);
    EXPECT_EQ(screen_.boardPanel->GetX(), c.board.left);
    EXPECT_EQ(screen_.boardPanel->GetY(), c.board.top);
    EXPECT_EQ(screen_.boardPanel->GetWidth(), c.board.right);
    EXPECT_EQ(screen_.boardPanel->GetHeight(), c.board.bottom);
    for (int side = 0; side < 2; ++side) {
      GUI* panel = finder_.FindControl("GV", ("KW_PLAYER_BACK_" + std::to_string(side)).c_str());
      EXPECT_EQ(panel->GetX(), c.side[side].x);
      EXPECT_EQ(panel->GetY(), c.side[side].y);
    }
    GUI* bar = finder_.FindControl("", "PanelBar");
    // The bar's x is negative because it counts from the right edge: at width 800 the bar starts
    // at 800 - 225 = 575, at 1024 it starts at 1024 - 227 = 797.
    EXPECT_EQ(bar->GetScreenX(), c.width + c.bar.x);
    EXPECT_EQ(bar->GetScreenY(), c.bar.y);
    EXPECT_EQ(finder_.FindControl("", "KW_USER_LIST")->GetHeight(), c.listHeight);
    GUI* chat = finder_.FindControl("", "KW_CHAT_PANEL_RICH_VIEW");
    EXPECT_EQ(chat->GetScreenY() - bar->GetScreenY(), c.chatY);
    EXPECT_GT(chat->GetHeight(), 100);
    // The manual button beside the game buttons; every one inside the window.
    GUI* buffer = finder_.FindControl("GV", "BufferBtns");
    // The button's bottom edge overlaps the top of the button row by one pixel. Its x offset
    // follows the same width limit as the layouts: 128 above 1006, otherwise 97.
    EXPECT_EQ(screen_.readManualButton->GetScreenY() + screen_.readManualButton->GetHeight(), buffer->GetScreenY() + 1);
    EXPECT_EQ(screen_.readManualButton->GetScreenX(), buffer->GetScreenX() + (c.width > 1006 ? 128 : 97));
    // The start button and the settings box over the board's middle.
    const int32_t board_middle = screen_.boardPanel->GetScreenX() + screen_.boardPanel->GetWidth() / 2;
    for (const char* key : {"KW_BTN_START_GAME", "MessageBoxSet", "StartClock", "WaitRule"}) {
      GUI* control = finder_.FindControl("GV", key);
      // Two pixels of slack absorb the integer halving: half of the large board's 573 counts as
      // 286, and the control's own half is cut in the same way.
      EXPECT_NEAR(control->GetScreenX() + control->GetWidth() / 2, board_middle, 2) << key;
    }
    // The buttons below the board.
    EXPECT_GE(buffer->GetScreenY(), screen_.boardPanel->GetScreenY() + screen_.boardPanel->GetHeight());
    for (GUI* button : {static_cast<GUI*>(screen_.takeBackButton), static_cast<GUI*>(screen_.readManualButton)}) {
      EXPECT_GE(button->GetScreenY(), viewHolder_->GetScreenY()) << button->GetName() << " root "
          << finder_.FindControl("GV", "KW_GAME_VIEW")->GetHeight() << " buffer "
          << finder_.FindControl("GV", "BufferBtns")->GetScreenY() << " h "
          << finder_.FindControl("GV", "BufferBtns")->GetHeight();
      EXPECT_LE(button->GetScreenY() + button->GetHeight(), viewHolder_->GetScreenY() + viewHolder_->GetHeight());
    }
    if (c.picture != nullptr) {
      // The window takes the layout's size and gets one more tick before the picture is saved.
      SetWindowPos(window_, 0, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER);
      SendMessageA(window_, chess::engine::kShellTickMessage, 0, 0);
      SavePicture(c.picture);
    }
  }
  // The settings box over the 800 screen.
  ClientSettings settings;
  // The last case left the screen at 800 by 570, so the box opens over the small layout.
  ASSERT_TRUE(ShowSettingsBox(finder_, settings));
  SendMessageA(window_, chess::engine::kShellTickMessage, 0, 0);
  SavePicture("settings_box.png");
  TakeLog();
}

}  // namespace
}  // namespace chess::client
