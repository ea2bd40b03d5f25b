// The chess screen built into the framework's two screens: what each
// construction step creates and where, the two layouts chosen by the
// framework's width, and the settings applied at start.
#include "chess/client/screen_layout.h"

#include "chess/controls/gui_binder.h"
#include "chess/controls/table_controls.h"
#include "chess/engine/gui_shell.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace chess::client {
namespace {

// The position is relative to the element's parent, not to the screen.
POINT At(GUI* element) { return {element->GetX(), element->GetY()}; }
// Used as EXPECT_TRUE(a == b), since gtest's own comparison templates would not look for an
// operator in this unnamed namespace.
bool operator==(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Building is a separate step and not part of SetUp, because one test must write its layout file
// first and another needs screens with fewer controls.
class ScreenLayoutTest : public test::ScreenTest {
 protected:
  void BuildAll() {
    // BuildScreens comes first, since it creates the area and holders and fills the finder that
    // the two later steps are given.
    BuildScreens(test::FrameScreen(), test::GameViewScreen());
    ASSERT_TRUE(BuildScreen(area_, &mover_, frameRoot_, finder_, &screen_));
    ASSERT_TRUE(BuildFrameworkParts(area_, finder_, &screen_));
  }
  void TearDown() override {
    // The manual window is a top-level window of its own, so it is destroyed explicitly before the
    // shell is taken down. It is null when BuildFrameworkParts did not get as far as creating it.
    if (screen_.manualWindow) screen_.manualWindow->Destroy();
    test::ScreenTest::TearDown();
  }
  test::NoMoves mover_;
  ChessScreen screen_;
};

TEST_F(ScreenLayoutTest, TheAreasElementsAndWhereTheyHang) {
  // Shipped as "Layout.ini", read as "layout.ini": the layer finds either.
  Write("Layout.ini", "[TITLEBAR]\nButtonHelp.URL=http://help.example/chess\n");
  // The file above has to exist before this call, because BuildScreen reads the help address while
  // it builds.
  BuildAll();
  EXPECT_EQ(screen_.helpUrl, "http://help.example/chess");

  ASSERT_NE(screen_.boardPanel, nullptr);
  EXPECT_EQ(screen_.boardPanel->GetParent(), area_);
  EXPECT_STREQ(screen_.boardPanel->GetName(), kBoardPanelName);
  EXPECT_TRUE(screen_.boardPanel->IsVisible());
  // The same move sender is set on the panel and on the view inside it. It is a member of the
  // fixture, so it outlives the board.
  EXPECT_EQ(screen_.boardPanel->listener, &mover_);
  EXPECT_EQ(screen_.boardPanel->view()->listener, &mover_);

  // The panels three parents up, hidden and draggable; the flag on the end panel.
  for (GUI* panel : {static_cast<GUI*>(screen_.rulePanel), static_cast<GUI*>(screen_.endPanel),
                     static_cast<GUI*>(screen_.hintPanel)}) {
    ASSERT_NE(panel, nullptr);
    // From the area, the three steps up pass "KW_GAME_AREA" and "KW_GAME_VIEW" and end at
    // viewHolder_. The panels are no children of the area, so their event target is set to it to
    // bring their notifications back.
    EXPECT_EQ(panel->GetParent(), viewHolder_) << panel->GetName();
    EXPECT_FALSE(panel->IsVisible()) << panel->GetName();
    EXPECT_TRUE(panel->IsDraggable()) << panel->GetName();
    EXPECT_EQ(panel->GetEventTarget(), area_) << panel->GetName();
  }
  ASSERT_NE(screen_.endFlag, nullptr);
  // As a child of the end panel the flag is placed relative to it and moves along when the panel
  // is dragged.
  EXPECT_EQ(screen_.endFlag->GetParent(), screen_.endPanel);
  EXPECT_TRUE(At(screen_.endFlag) == kEndFlagAt);
  EXPECT_FALSE(screen_.endFlag->IsEnabled());
  EXPECT_EQ(screen_.endFlag->GetFrameCount(), 7);

  // The framework's buttons: the action buttons disabled.
  EXPECT_EQ(screen_.takeBackButton, View("KW_BTN_REPENT"));
  EXPECT_EQ(screen_.resignButton, View("KW_BTN_GIVEUP"));
  EXPECT_EQ(screen_.drawButton, View("KW_BTN_PEACE"));
  for (uiButton* button : {screen_.takeBackButton, screen_.resignButton, screen_.drawButton})
    EXPECT_FALSE(button->IsEnable());
  EXPECT_EQ(screen_.readManualButton, View("KW_BTN_READ_MANUAL"));
  EXPECT_EQ(screen_.loadManualButton, View("KW_BTN_LOAD_MANUAL"));
  EXPECT_EQ(screen_.startButton, View("KW_BTN_START_GAME"));

  // Clocks and labels behind the side panels' other children, hidden.
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    GUI* panel = View(("KW_PLAYER_BACK_" + std::to_string(side)).c_str());
    // The casts give the two clocks and the label a common type, so one loop can check the parent
    // and visibility of all three.
    for (GUI* element : {static_cast<GUI*>(screen_.gameClock[side]), static_cast<GUI*>(screen_.moveClock[side]),
                         static_cast<GUI*>(screen_.lastMoveLabel[side])}) {
      ASSERT_NE(element, nullptr);
      EXPECT_EQ(element->GetParent(), panel);
      EXPECT_FALSE(element->IsVisible());
    }
    EXPECT_TRUE(At(screen_.gameClock[side]) == kGameClockAt);
    EXPECT_TRUE(At(screen_.moveClock[side]) == kMoveClockAt);
    EXPECT_TRUE(At(screen_.lastMoveLabel[side]) == kLastMoveLabelAt);
    EXPECT_EQ(screen_.lastMoveLabel[side]->GetWidth(), kLastMoveLabelWidth);
    EXPECT_EQ(screen_.gameClock[side]->GetEventTarget(), area_);
    // A new clock is hidden and has no time left until it is set.
    EXPECT_EQ(screen_.gameClock[side]->remaining(), 0u);
    EXPECT_FALSE(screen_.gameClock[side]->IsEnabled());
    // ScrollBack_ sent behind last, so it is the bottom child.
    EXPECT_EQ(panel->GetNextChild(nullptr), View(("ScrollBack_" + std::to_string(side)).c_str()));
  }

  // The overlays in front of the game window's other controls.
  GUI* root = View("KW_GAME_VIEW");
  ASSERT_NE(root, nullptr);
  // A lower index lies further back, so each of these lines reads as "the first is covered by the
  // second".
  EXPECT_LT(root->IndexOfChild(View("KW_GAME_AREA")), root->IndexOfChild(View("StartClock")));
  // The test layout lists the load button before the start button, and the settings box before it
  // too. These checks pass only because building the screen moves them forward.
  EXPECT_LT(root->IndexOfChild(View("KW_BTN_START_GAME")), root->IndexOfChild(View("KW_BTN_LOAD_MANUAL")));
  // The settings box over the start button, the manual button over the game buttons.
  EXPECT_LT(root->IndexOfChild(View("KW_BTN_START_GAME")), root->IndexOfChild(View("MessageBoxSet")));
  EXPECT_LT(root->IndexOfChild(View("BufferBtns")), root->IndexOfChild(View("KW_BTN_READ_MANUAL")));

  // The piece channel two parents up, in front, hidden, wired to the board.
  ASSERT_NE(screen_.channel, nullptr);
  EXPECT_EQ(screen_.channel->GetParent(), root);
  // Asking with null gives the frontmost child, and asking with the channel gives the one just
  // behind it. The load button thus stays directly under the channel.
  EXPECT_EQ(root->GetLastChild(nullptr), screen_.channel);
  EXPECT_EQ(root->GetLastChild(screen_.channel), View("KW_BTN_LOAD_MANUAL"));
  EXPECT_EQ(screen_.channel->GetWidth(), kChannelWidth);
  EXPECT_EQ(screen_.channel->GetHeight(), kChannelHeight);
  EXPECT_FALSE(screen_.channel->IsVisible());
  // The board's view holds the pointer to the channel, although the channel hangs beside the
  // board's ancestors and not under the board.
  EXPECT_EQ(screen_.boardPanel->view()->channel, screen_.channel);

  // The manual window: top-level, at the program window's corner.
  ASSERT_NE(screen_.manualWindow, nullptr);
  const HWND manual = screen_.manualWindow->GetWindow();
  RECT program{}, placed{};
  GetWindowRect(window_, &program);
  GetWindowRect(manual, &placed);
  // The corner is compared by window rectangles, but the size by the client rectangle, whose left
  // and top are zero, so right and bottom are the width and height without the window's border.
  EXPECT_EQ(placed.left, program.left);
  EXPECT_EQ(placed.top, program.top);
  RECT client{};
  GetClientRect(manual, &client);
  EXPECT_EQ(client.right, kManualWindowWidth);
  EXPECT_EQ(client.bottom, kManualWindowHeight);
  char title[64] = {};
  GetWindowTextA(manual, title, sizeof title);
  EXPECT_STREQ(title, kManualWindowTitle);
}

TEST_F(ScreenLayoutTest, BuildWithoutLayoutFileOrFrameworkControls) {
  // No layout.ini: no help address; a screen without the framework's
  // buttons still gets its own elements.
  BuildScreens(R"(<GUI Key="KW_FRAMEWORK" Type="Gui" Caption="frame" Size="100,100"/>)",
               R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="gv" Size="800,700">)"
               R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Size="800,700"/></GUI>)");
  // The first step succeeds without any framework button: the pointers stay null and the chess
  // panels are created all the same.
  ASSERT_TRUE(BuildScreen(area_, &mover_, frameRoot_, finder_, &screen_));
  EXPECT_TRUE(screen_.helpUrl.empty());
  EXPECT_EQ(screen_.takeBackButton, nullptr);
  EXPECT_EQ(screen_.startButton, nullptr);
  EXPECT_NE(screen_.hintPanel, nullptr);
  // Without the side panels the second part stops before any clock.
  EXPECT_FALSE(BuildFrameworkParts(area_, finder_, &screen_));
  // The second step gave up as soon as the side panels were not found, so neither a clock nor the
  // piece channel exists.
  EXPECT_EQ(screen_.gameClock[0], nullptr);
  EXPECT_EQ(screen_.channel, nullptr);
  // The layout still sizes the board.
  LayoutScreen(area_, frameRoot_, finder_, 1024, &screen_, nullptr);
  // Even with the bar, buttons and side panels absent, the layout step carries on to the board:
  // 1024 is above the limit of 1006 and gives the large width of 573. Null settings are accepted
  // as well.
  EXPECT_EQ(screen_.boardPanel->GetWidth(), 573);
}

// The limit is checked at its edge: 1006 still gives the small layout and 1007 the large one. The
// rows alternate between large and small, so each has to replace all the values of the one before.
TEST_F(ScreenLayoutTest, TheTwoLayoutsByTheFrameworksWidth) {
  BuildAll();
  struct Case {
    int32_t width;
    bool large;
    POINT board, boardSize, side0, side1;
    const char* back;
    int32_t spacing;
    POINT bufferOffset, readOffset, barOffset, barEnd, listSize, chatOffset;
  } const cases[] = {
      {1024, true, {209, 13}, {573, 636}, {18, 18}, {18, 388}, "Game.MainBack_1024", 25, {38, -15}, {128, 1},
       {-227, 41}, {-7, -66}, {210, 114}, {3, 294}},
      {1006, false, {195, 23}, {376, 419}, {10, 10}, {10, 278}, "Game.MainBack_800", -6, {38, -35}, {97, 1},
       {-225, 36}, {-5, -10}, {210, 90}, {3, 270}},
      {1007, true, {209, 13}, {573, 636}, {18, 18}, {18, 388}, "Game.MainBack_1024", 25, {38, -15}, {128, 1},
       {-227, 41}, {-7, -66}, {210, 114}, {3, 294}},
      {800, false, {195, 23}, {376, 419}, {10, 10}, {10, 278}, "Game.MainBack_800", -6, {38, -35}, {97, 1},
       {-225, 36}, {-5, -10}, {210, 90}, {3, 270}},
  };
  // The library's controls carry their configured values in a GuiBinder base beside GUI, which
  // dynamic_cast reaches from the GUI pointer. The checks read both the stored offset and the
  // resulting position, since a changed offset shows only after a new layout pass.
  auto cfg = [&](const char* key) { return dynamic_cast<controls::GuiBinder*>(Frame(key))->GetCfg(); };
  auto view_cfg = [&](const char* key) { return dynamic_cast<controls::GuiBinder*>(View(key))->GetCfg(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ClientSettings settings;
    // Starts from the opposite of the expected value, so the check below proves that LayoutScreen
    // wrote it.
    settings.largeScreen = c.large ? 0 : 1;
    // Only the width passed in changes. The frame root keeps its 1024 pixels in each case, which
    // is why the panel check further down uses 1024 and not the case's width.
    LayoutScreen(area_, frameRoot_, finder_, c.width, &screen_, &settings);
    EXPECT_EQ(screen_.large, c.large);
    EXPECT_EQ(settings.largeScreen, c.large ? 1 : 0);
    EXPECT_EQ(screen_.boardPanel->view()->IsSmallLayout(), !c.large);
    EXPECT_TRUE(At(screen_.boardPanel) == c.board);
    EXPECT_EQ(screen_.boardPanel->GetWidth(), c.boardSize.x);
    EXPECT_EQ(screen_.boardPanel->GetHeight(), c.boardSize.y);
    EXPECT_TRUE(At(View("KW_PLAYER_BACK_0")) == c.side0);
    EXPECT_TRUE(At(View("KW_PLAYER_BACK_1")) == c.side1);
    GUI* back = Frame("MainBack");
    EXPECT_STREQ(back->GetName(), kMainBackName);
    ASSERT_NE(back->GetAnimationState(), nullptr);
    EXPECT_STREQ(Frame("RightBack")->GetName(), kRightBackName);
    // The cast is valid because the test layout declares this control with type "Buffer".
    EXPECT_EQ(static_cast<controls::uiBuffer*>(View("BufferBtns"))->disX(), c.spacing);
    EXPECT_TRUE(view_cfg("BufferBtns")->GetOffset().x == c.bufferOffset.x &&
                view_cfg("BufferBtns")->GetOffset().y == c.bufferOffset.y);
    EXPECT_EQ(view_cfg("KW_BTN_READ_MANUAL")->GetOffset().x, c.readOffset.x);
    // The button has moved to its new offset, so the layout ran again after the configuration was
    // changed.
    EXPECT_EQ(View("KW_BTN_READ_MANUAL")->GetX(), c.readOffset.x);
    EXPECT_EQ(cfg("PanelBar")->GetOffset().x, c.barOffset.x);
    EXPECT_EQ(cfg("PanelBar")->GetOffset().y, c.barOffset.y);
    EXPECT_EQ(cfg("PanelBar")->GetEndOffset().x, c.barEnd.x);
    EXPECT_EQ(cfg("PanelBar")->GetEndOffset().y, c.barEnd.y);
    // The bar laid out again: from its offset to its end offset of the frame.
    EXPECT_EQ(Frame("PanelBar")->GetY(), c.barOffset.y);
    EXPECT_EQ(Frame("KW_USER_LIST")->GetWidth(), c.listSize.x);
    EXPECT_EQ(Frame("KW_USER_LIST")->GetHeight(), c.listSize.y);
    EXPECT_TRUE(At(Frame("KW_CHAT_PANEL_RICH_VIEW")) == c.chatOffset);
    // The panel bar is the frame's last child, which keeps it in front of the two background
    // elements.
    EXPECT_EQ(Frame("KW_FRAMEWORK")->GetLastChild(nullptr), Frame("PanelBar"));
    // The hint and rule panels centred on the framework root, 17 px left.
    const int32_t hint_x = (1024 - screen_.hintPanel->GetWidth()) / 2 - 17;
    // The 17 pixels come off after the halving: a panel 300 wide would stand at (1024 - 300) / 2 -
    // 17 = 345.
    EXPECT_EQ(screen_.hintPanel->GetScreenX(), hint_x);
    // The end panel is centred over the 800 pixel wide area instead and has no such shift.
    EXPECT_EQ(screen_.endPanel->GetScreenX(), area_->GetScreenX() + (800 - screen_.endPanel->GetWidth()) / 2);
  }
}

TEST_F(ScreenLayoutTest, StartSettingsAndTheMaximiseClick) {
  BuildAll();
  // Stands in for the title bar: with the maximise button's event target set to it, a click made
  // by the start settings is recorded and the window keeps its size.
  chess::engine::test::Recorder title;
  ASSERT_TRUE(title.Create("title bar", 1, 1, nullptr, 0));
  Frame("KW_TITLE_BAR_BTN_MAXIMIZE")->SetEventTarget(&title);
  struct Case {
    const char* file;
    bool muted, topmost;
    size_t clicks;
  } const cases[] = {
      {"", false, false, 1},
      {"[GAME]\nSND=0\nWNDTOP=1\nSCREEN=1\n", true, true, 1},
      {"[GAME]\nSND=1\nWNDTOP=0\nSCREEN=0\n", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The recorder and the settings start empty for each file, so the click count and the flags
    // belong to this case alone.
    title.notes.clear();
    Write("Config.ini", c.file);
    ClientSettings settings;
    // An empty file gives the defaults: sound on, not topmost, and one click for the large screen.
    // SCREEN=0 gives no click. The last file also has to undo the muting and the topmost style set
    // by the second.
    ApplyStartSettings(area_, finder_, Path("Config.ini").c_str(), &settings);
    EXPECT_EQ(area_->IsShellMuted() != FALSE, c.muted);
    EXPECT_EQ((GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost);
    const auto clicks = title.Of(chess::engine::kNotifyButtonClick);
    ASSERT_EQ(clicks.size(), c.clicks);
    if (c.clicks != 0) {
      // The notification names the maximise button as its sender, so it looks like the user's own
      // click to the receiver.
      EXPECT_EQ(clicks[0].sender, Frame("KW_TITLE_BAR_BTN_MAXIMIZE"));
    }
  }
  // The recorder is local to this test, while the button lives on until TearDown. Its target is
  // cleared so that no later notification goes to a destroyed object.
  Frame("KW_TITLE_BAR_BTN_MAXIMIZE")->SetEventTarget(nullptr);
  // The maximised framework's next size change gives the large layout.
  ClientSettings settings;
  // Only the width decides the layout here, not the start setting. The small layout comes first so
  // that the call with 1024 has something to change, and the settings record the result.
  LayoutScreen(area_, frameRoot_, finder_, 800, &screen_, &settings);
  EXPECT_FALSE(screen_.large);
  LayoutScreen(area_, frameRoot_, finder_, 1024, &screen_, &settings);
  EXPECT_TRUE(screen_.large);
  EXPECT_EQ(settings.largeScreen, 1);
}

}  // namespace
}  // namespace chess::client
