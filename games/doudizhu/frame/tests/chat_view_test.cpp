// The chat view and the score list on a started scene, with a skin texture
// and scroll-bar looks made by the test.
#include "doudizhu/frame/chat_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "frame_fixture.h"
#include "image_fixture.h"
#include "plain_skin.h"
#include "platform/gdi/fonts.h"

namespace doudizhu::test {
namespace {

class ChatPanelTest : public FrameTest {
 protected:
  void SetUp() override {
    platform::gdi::UseBoxGlyphs(true);
    FrameTest::SetUp();
    ASSERT_EQ(engine::StartScene(window_, 800, 600), 1);
    ASSERT_TRUE(LoadPlainSkin());
    ASSERT_TRUE(frame_->CreatePanels());
    view_ = frame_->chat_view();
    view_->SetSize(211, 200, 0);
  }
  void TearDown() override {
    FrameTest::TearDown();
    engine::ReleaseScene();
    platform::gdi::UseBoxGlyphs(false);
  }
  uiTextView* view_ = nullptr;
};

TEST(ChatWrap, LinesOf28SingleOr29WithADoubleByteEnd) {
  struct Case {
    std::string text, wrapped;
  } cases[] = {
      {std::string(60, 'a'), std::string(28, 'a') + "\n" + std::string(28, 'a') + "\n" + std::string(4, 'a')},
      {std::string(27, 'a') + "字b", std::string(27, 'a') + "字\nb"},
      {std::string(28, 'a') + "字", std::string(28, 'a') + "\n字"},
      {"a\nb", "a\nb"},
  };
  for (const Case& c : cases) {
    char out[kChatWrapSize];
    WrapChatText(c.text.c_str(), out, sizeof out);
    EXPECT_EQ(out, c.wrapped) << c.text;
  }
  char small[8];
  WrapChatText("字字字字字", small, sizeof small);
  EXPECT_STREQ(small, "字字字");  // cut at a whole character
}

TEST_F(ChatPanelTest, ASystemTextOfSixtyCharactersIsOneLineOfThree) {
  frame_->ShowSystemText(std::string(60, 'x').c_str(), 1);
  ChatTextList* list = view_->list();
  ASSERT_EQ(list->GetChildCount(), 1);
  auto* line = static_cast<engine::uiTextCtrl*>(list->GetChild(0));
  EXPECT_EQ(std::string(line->GetText()), std::string(28, 'x') + "\n" + std::string(28, 'x') + "\n" + "xxxx");
  EXPECT_EQ(line->GetTextColor(), 0xFF966400u);
  EXPECT_EQ(line->GetHeight(), 3 * engine::MeasureText("x").cy + 2 * ChatTextList::kLineGap);
  EXPECT_EQ(line->GetPosition().y + line->GetHeight(), list->GetHeight());
  EXPECT_EQ(frame_->ShowSystemText("", 1), 0);
  EXPECT_EQ(list->GetChildCount(), 1);
}

TEST_F(ChatPanelTest, TheScrollBarWakesOnceTheLinesOverflow) {
  ChatTextList* list = view_->list();
  engine::uiScrollBar* bar = view_->scroll_bar();
  EXPECT_EQ(list->GetWidth(), 211 - 35);
  EXPECT_EQ(list->GetHeight(), 200 - 14);
  EXPECT_EQ(bar->GetPosition().x, 211 - 18);
  frame_->ShowSystemText("first", 0);
  EXPECT_FALSE(bar->IsEnabled());
  int lines = 1;
  while (list->Overflow() < 0) {
    frame_->ShowSystemText(("line " + std::to_string(++lines)).c_str(), 0);
    ASSERT_LT(lines, 100);
  }
  EXPECT_TRUE(bar->IsEnabled());
  EXPECT_EQ(bar->GetRange(), list->Overflow());
  EXPECT_EQ(bar->GetPos(), list->Overflow());
  engine::GUI* newest = list->GetChild(list->GetChildCount() - 1);
  EXPECT_EQ(newest->GetPosition().y + newest->GetHeight(), list->GetHeight());
  // The thumb dragged to the top: the oldest line at the top.
  view_->OnNotify(bar, engine::kNotifyScrollVertical, bar->GetRange(), 0);
  // (one gap above it), and no line over the next.
  EXPECT_EQ(list->GetChild(0)->GetPosition().y, ChatTextList::kLineGap);
  for (int i = 1; i < list->GetChildCount(); ++i) {
    const engine::GUI* above = list->GetChild(i - 1);
    EXPECT_EQ(list->GetChild(i)->GetPosition().y, above->GetPosition().y + above->GetHeight() + ChatTextList::kLineGap);
  }
}

TEST(ScoreRowNames, EightBytesWholeLongerCutAfterACharacter) {
  EXPECT_EQ(ScoreRowName("ABCDEFGHIJ"), "ABCDEFGH...");
  EXPECT_EQ(ScoreRowName("ABCDEFGH"), "ABCDEFGH");
  EXPECT_EQ(ScoreRowName("abcdefg字字"), "abcdefg字...");
  EXPECT_EQ(ScoreRowName("字字字字字"), "字字字字...");
}

TEST_F(ChatPanelTest, OnlyNamedSeatsFillRowsInSeatOrder) {
  uiPlayerList* list = frame_->player_list();
  for (int i = 0; i < uiPlayerList::kRows; ++i) EXPECT_FALSE(list->row(i)->IsVisible()) << i;
  std::strcpy(frame_->GetPlayer(0)->name, "zero");
  std::strcpy(frame_->GetPlayer(2)->name, "two");
  frame_->GetPlayer(2)->points = 1200;
  frame_->GetPlayer(2)->wealth = 3000;
  frame_->GetPlayer(2)->scoreGained = -5;
  frame_->RefreshScoreList();
  EXPECT_STREQ(list->row(0)->name()->GetText(), "zero");
  EXPECT_STREQ(list->row(1)->name()->GetText(), "two");
  EXPECT_STREQ(list->row(1)->points()->GetText(), "1200");
  EXPECT_STREQ(list->row(1)->wealth()->GetText(), "3000");
  EXPECT_STREQ(list->row(1)->score_gained()->GetText(), "-5");
  EXPECT_TRUE(list->row(1)->IsVisible());
  EXPECT_FALSE(list->row(2)->IsVisible());
  // Column flags 1: points shown, wealth hidden; 2: wealth at x 125.
  EXPECT_FALSE(list->row(1)->wealth()->IsVisible());
  frame_->SetScoreColumns(2);
  frame_->RefreshScoreList();
  EXPECT_FALSE(list->row(1)->points()->IsVisible());
  EXPECT_TRUE(list->row(1)->wealth()->IsVisible());
  EXPECT_EQ(list->row(1)->wealth()->GetPosition().x, 125);
}

TEST_F(ChatPanelTest, TheChatTargetIsPickedFromTheListAndClearedByARightClick) {
  std::strcpy(frame_->GetPlayer(1)->name, "玩家乙");
  frame_->RefreshScoreList();
  frame_->player_list()->row(0)->OnLButton(3, 3, 1);
  EXPECT_STREQ(frame_->chat_target()->GetText(), "玩家乙");
  frame_->chat_target()->OnRButton(1, 1, 1);
  EXPECT_STREQ(frame_->chat_target()->GetText(), "");
  frame_->player_list()->row(0)->OnLButton(3, 3, 1);
  frame_->player_list()->OnLButton(100, 100, 1);  // outside the rows
  EXPECT_STREQ(frame_->chat_target()->GetText(), "");
}

TEST_F(ChatPanelTest, TheLayoutAt800By600) {
  ASSERT_TRUE(frame_->CreateWindowControls());
  frame_->advertisement().Create("", RECT{0, 0, 0, 0}, window_);
  frame_->SetSize(800, 600, 0);
  engine::GUI* view = frame_->game_view();
  EXPECT_EQ(view->GetPosition().x, 0);
  EXPECT_EQ(view->GetPosition().y, 25);
  EXPECT_EQ(view->GetWidth(), 589);
  EXPECT_EQ(view->GetHeight(), 575);
  EXPECT_EQ(frame_->player_list()->GetPosition().x, 589);
  EXPECT_EQ(frame_->player_list()->GetPosition().y, 25 + 250);
  EXPECT_EQ(frame_->chat_view()->GetPosition().x, 589);
  EXPECT_EQ(frame_->chat_view()->GetPosition().y, 25 + 250 + 115);
  EXPECT_EQ(frame_->chat_view()->GetHeight(), 600 - 25 - 250 - 115 - 54);
  EXPECT_EQ(frame_->chat_target()->GetPosition().x, 601);
  RECT ad{};
  GetWindowRect(frame_->advertisement().GetWindow(), &ad);
  POINT corner{ad.left, ad.top};
  ScreenToClient(window_, &corner);
  EXPECT_EQ(corner.x, 589);
  EXPECT_EQ(corner.y, 25);
  EXPECT_EQ(ad.right - ad.left, 210);
  EXPECT_EQ(ad.bottom - ad.top, 250);
  // The window buttons from x 777 leftwards, the page buttons after a gap.
  struct Place {
    GameFrame::Button button;
    int32_t x, y;
  } places[] = {{GameFrame::kClose, 759, 3},   {GameFrame::kRestore, 738, 3}, {GameFrame::kMaximize, 738, 3},
                {GameFrame::kMinimize, 717, 3}, {GameFrame::kPay, 669, 4},     {GameFrame::kShop, 626, 4},
                {GameFrame::kSetup, 583, 4},    {GameFrame::kHelp, 540, 4},    {GameFrame::kSendChat, 757, 556}};
  for (const Place& p : places) {
    EXPECT_EQ(frame_->button(p.button)->GetPosition().x, p.x) << p.button;
    EXPECT_EQ(frame_->button(p.button)->GetPosition().y, p.y) << p.button;
  }
  EXPECT_EQ(frame_->title_bar()->GetWidth(), 800);
  EXPECT_EQ(frame_->chat_edit()->GetPosition().y, 577);
}

TEST_F(ChatPanelTest, TheBorderPiecesAt800By600) {
  FrameConfig config;
  config.backPieces = kFrameBackPieces;
  config.backPieceCount = kFrameBackPieceCount;
  RegisterGameGui(config, &kStandInClass);
  RecordingFrame frame;
  ASSERT_TRUE(frame.CreateBackPieces());
  frame.SetSize(800, 600, 0);
  struct Place {
    int row;
    int32_t x, y, w, h;
  } places[] = {{0, 0, 0, 800, 600},    {1, 235, 252, 120, 120}, {2, 0, 0, 288, 25},     {3, 288, 0, 422, 25},
                {4, 710, 0, 90, 25},    {5, 0, 25, 86, 86},      {6, 0, 111, 10, 403},   {7, 0, 514, 86, 86},
                {8, 86, 25, 417, 10},   {9, 86, 590, 417, 10},   {10, 503, 25, 86, 86},  {11, 579, 111, 10, 403},
                {12, 503, 514, 86, 86}, {13, 589, 546, 211, 54}};
  for (const Place& p : places) {
    engine::GUI* piece = frame.back_piece(p.row);
    ASSERT_NE(piece, nullptr) << p.row;
    EXPECT_EQ(piece->GetPosition().x, p.x) << p.row;
    EXPECT_EQ(piece->GetPosition().y, p.y) << p.row;
    EXPECT_EQ(piece->GetWidth(), p.w) << p.row;
    EXPECT_EQ(piece->GetHeight(), p.h) << p.row;
    EXPECT_FALSE(piece->IsEnabled()) << p.row;
  }
}

TEST_F(ChatPanelTest, TheMaximiseToggleAndTheButtons) {
  ASSERT_TRUE(frame_->CreateWindowControls());
  frame_->SetSize(800, 600, 0);
  engine::uiButton* maximise = frame_->button(GameFrame::kMaximize);
  engine::uiButton* restore = frame_->button(GameFrame::kRestore);
  EXPECT_TRUE(maximise->IsVisible() && restore->IsVisible());  // until the first toggle
  maximise->OnClick();
  EXPECT_EQ(frame_->IsMaximized(), 1);
  EXPECT_FALSE(maximise->IsVisible());
  EXPECT_TRUE(restore->IsVisible());
  EXPECT_EQ(frame_->title_bar()->restored(), 0);
  // A press drags the window only while it is restored: the move loop
  // starts with the caption's button-down message.
  auto drag_started = [] {
    MSG message{};
    bool started = false;
    while (PeekMessageA(&message, 0, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
      started = started || message.wParam == HTCAPTION;
    }
    return started;
  };
  drag_started();
  frame_->title_bar()->OnLButton(5, 5, 1);
  EXPECT_FALSE(drag_started()) << "no drag while maximised";
  frame_->title_bar()->OnLButton(5, 5, 3);  // a double click restores
  EXPECT_EQ(frame_->IsMaximized(), 0);
  EXPECT_TRUE(maximise->IsVisible());
  EXPECT_FALSE(restore->IsVisible());
  frame_->title_bar()->OnLButton(5, 5, 1);
  EXPECT_TRUE(drag_started());
  frame_->button(GameFrame::kSetup)->OnClick();
  frame_->button(GameFrame::kHelp)->OnClick();
  EXPECT_EQ(calls_, (std::vector<std::string>{"settings", "url "}));
  // A dragged child stays inside the game view.
  int32_t x = -50, y = 700;
  frame_->SetSize(800, 600, 0);
  engine::GUI child;
  ASSERT_TRUE(child.Create("card", 40, 60, nullptr, nullptr));
  frame_->OnChildDragging(&child, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 600 - 60 - 10);
}

}  // namespace
}  // namespace doudizhu::test
