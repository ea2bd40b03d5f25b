// The framework's own skin and screens of assets/chess (drawn by
// assets/tools/chess_framework_skin.py) built in a main-view window.
#include <gtest/gtest.h>

#include <string>

#include "chess/engine/resource_manager.h"
#include "chess/framework/main_view.h"
#include "framework_fixture.h"
#include "platform/com/objbase.h"
#include "platform/kernel/path.h"

namespace chess::framework {
namespace {

// With OLE for the chat view's browser.
class FrameworkSkin : public test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    OleUninitialize();
  }
};

TEST_F(FrameworkSkin, EveryLookOfTheScreensLoadsAndTheGameViewLeavesTheSideColumn) {
  const std::string skin = CHESS_SKIN;
  // The screens use the game's looks too (backgrounds, side panels, buttons).
  for (const char* index : {"/Framework/Framework.xml", "/Game/Game.xml"})
    ASSERT_TRUE(::chess::engine::LoadResourceIndex(platform::ToSystemPath(skin + index).c_str(), 0, nullptr, 0));
  ASSERT_TRUE(::chess::engine::BuildResources(0, 0));
  MakeWindow(800, 600);
  test::RecordingCaller caller;  // outlives the window, which tells it to the end
  MainViewWindow* made = nullptr;
  ASSERT_EQ(CreateMainViewWindow(kIidMainViewWindow, &made), 0);
  MainViewWindowPtr frame(made);
  ASSERT_NE(frame->Create("游戏外框", 800, 600, ::chess::engine::kShellChild, window_, folder_.c_str()), 0u);
  const std::string config = platform::ToSystemPath(skin + "/FrameworkConfig.xml");
  for (const char* group : {"KW_FW_MENU", "KW_FW_BLOG_EDIT", "KW_GAME_VIEW", "KW_FRAMEWORK"}) {
    SCOPED_TRACE(group);
    BuildRequest build = BuildOf(config, group);
    ASSERT_EQ(frame->Request(&caller, kRequestBuild, &build, sizeof build), 0) << ::testing::PrintToString(TakeLog());
  }
  const auto built_log = TakeLog();
  for (const std::string& line : built_log) {
    EXPECT_EQ(line.find("missing look"), std::string::npos) << line;
    EXPECT_EQ(line.find("未找到"), std::string::npos) << ::testing::PrintToString(built_log);
  }
  auto find = [&](const char* key) {
    FindRequest request = FindOf(key);
    return frame->Request(&caller, kRequestFind, &request, sizeof request) == 0 ? request.element : nullptr;
  };
  ::chess::engine::GUI* view = find("KW_GAME_VIEW");
  ASSERT_NE(view, nullptr);
  // Below the title band, down to the bottom edge.
  EXPECT_EQ(view->GetX(), 0);
  EXPECT_EQ(view->GetY(), 30);
  EXPECT_EQ(view->GetHeight(), 600 - 30);
  // The game-area window over the placeholder covers nothing of the right
  // column, whose panel bar the game moves to 227 from the right edge in
  // its large layout.
  for (const char* key : {"RightBack", "PanelBar"}) {
    ASSERT_NE(find(key), nullptr) << key;
    EXPECT_LE(view->GetX() + view->GetWidth(), find(key)->GetX()) << key;
  }
  EXPECT_LE(view->GetX() + view->GetWidth(), 800 - 227);
  for (const char* key : {"KW_TITLE_BAR", "KW_TITLE_BAR_BTN_CLOSE", "KW_TITLE_BAR_BTN_BLOG_EDIT", "KW_CHAT_PANEL",
                          "KW_CHAT_PANEL_EDIT_CTRL", "KW_CHAT_PANEL_BTN_SEND", "KW_CHAT_PANEL_RICH_VIEW",
                          "KW_CHAT_PANEL_TEXT_CHAT_TO", "KW_USER_LIST", "KW_TITLE_BAR_AD", "KW_RIGHT_BAR_AD",
                          "KW_MATCH_AD"})
    EXPECT_NE(find(key), nullptr) << key;
  ::chess::engine::GUI* close = find("KW_TITLE_BAR_BTN_CLOSE");
  EXPECT_EQ(close->GetX() + close->GetWidth(), 800 - 6);
  ASSERT_TRUE(Pump([&] { return frame->shell()->ticksHandled() > 2; }));
  SavePicture("framework_skin.png");
}

}  // namespace
}  // namespace chess::framework
