// The label bar in an engine window: captions, looks, tab selection with its
// lobby commands and room windows, closing and dropping tabs.
#include "lobby_test_kit.h"
#include "widget_window.h"

#include "lobby/LabelBar.h"
#include "lobby_stand_ins.h"
#include "platform/display/display.h"
#include "platform/user/winuser.h"

#include <map>
#include <string>
#include <vector>

namespace lobby {
namespace {

using lobby_test::SentCommand;
using lobby_test::TakeSentCommands;

std::map<HWND, std::vector<UINT>> g_roomMessages;

LRESULT CALLBACK RoomProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRoomCloseMessage || message == kRoomForcedCloseMessage) g_roomMessages[hwnd].push_back(message);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

TEST(TabCaptionTest, CutsAfterNineBytesWithoutSplittingACharacter) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"abcdefghijkl", "abcdefghijkl"},
      {"abcdefghijklm", "abcdefghi..."},
      {"游戏大厅游戏", "游戏大厅游戏"},        // 12 bytes
      {"游戏大厅游戏大", "游戏大厅游..."},     // 14 bytes: 10 kept
      {"a游戏大厅游戏", "a游戏大厅..."},       // 13 bytes: 9 kept
      {std::string(70, 'x'), std::string(9, 'x') + "..."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TabCaption(c.text.c_str()), c.shown) << c.text;
  EXPECT_EQ(TabCaption(nullptr), "");
}

class LabelBarTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(lobby_test::AddLabelBarLooks());
    Open(400, 60);
    bar_ = new LabelBar;
    ASSERT_TRUE(bar_->Create("uiLabelBar", 400, 30, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(bar_, 0, 10));
    WNDCLASSA wc{};
    wc.lpfnWndProc = RoomProc;
    wc.lpszClassName = "LabelBarRoom";
    RegisterClassA(&wc);
    for (HWND& room : rooms_) {
      room = CreateWindowExA(0, "LabelBarRoom", "room", WS_POPUP | WS_VISIBLE, 500, 0, 50, 50, 0, 0, 0, nullptr);
      ASSERT_NE(room, 0u);
    }
    g_roomMessages.clear();
    TakeSentCommands();
  }
  void TearDown() override {
    if (shell_ != nullptr && bar_ != nullptr) bar_->RemoveFromParent(FALSE);
    delete bar_;
    for (HWND room : rooms_)
      if (room != 0 && IsWindow(room)) DestroyWindow(room);
    WidgetWindow::TearDown();
  }
  void AddRooms(int n) {
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(bar_->AddTab(rooms_[i], 10 + i, 20 + i, ("room" + std::to_string(i)).c_str(), 0));
  }
  static bool CloseShown(uiLabelButton* tab) { return tab->closeButton()->IsVisible() != 0; }

  LabelBar* bar_ = nullptr;
  HWND rooms_[3] = {};
};

TEST_F(LabelBarTest, TabsLineUpAndOnlyTheCheckedRoomTabWithBothKeysShowsItsCloseButton) {
  EXPECT_EQ(bar_->CountTabs(), 1);
  EXPECT_FALSE(bar_->AddTab(0, 1, 2, "none", 0));
  EXPECT_EQ(bar_->CountTabs(), 1);
  ASSERT_TRUE(bar_->AddTab(rooms_[0], 1, 2, "one", 0));
  ASSERT_TRUE(bar_->AddTab(rooms_[1], 5, 0, "two", 0));
  EXPECT_EQ(bar_->CountTabs(), 3);
  EXPECT_EQ(bar_->currentTab(), bar_->homeTab()) << "a new tab is not selected";
  uiLabelButton* one = bar_->FindTab(rooms_[0]);
  uiLabelButton* two = bar_->FindTab(rooms_[1]);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(bar_->homeTab()->GetX(), LabelBar::kFirstTabX);
  EXPECT_EQ(one->GetX(), LabelBar::kFirstTabX + 80 + 1);
  EXPECT_EQ(one->GetY(), 30 - 24) << "bottom-aligned";
  EXPECT_STREQ(bar_->homeTab()->caption()->GetText(), "游戏大厅");

  const struct {
    HWND select;
    bool home, one, two;
  } cases[] = {{0, false, false, false}, {rooms_[0], false, true, false}, {rooms_[1], false, false, false}};
  for (const auto& c : cases) {
    bar_->SelectTab(c.select);
    EXPECT_EQ(CloseShown(bar_->homeTab()), c.home);
    EXPECT_EQ(CloseShown(one), c.one);
    EXPECT_EQ(CloseShown(two), c.two) << "one key of two is 0";
  }
  EXPECT_EQ(two->caption()->record()->color, uiLabelButton::kActiveColor);
  EXPECT_EQ(one->caption()->record()->color, uiLabelButton::kNormalColor);
  EXPECT_TRUE(two->activeBack()->IsVisible() && !two->normalBack()->IsVisible());
  EXPECT_TRUE(bar_->SetTabKeys(rooms_[1], 5, 6));
  EXPECT_TRUE(CloseShown(two));
  EXPECT_FALSE(bar_->SetTabKeys(rooms_[2], 1, 1));
  EXPECT_EQ(bar_->GetTabRoomId(rooms_[1]), 6u);
  EXPECT_EQ(bar_->GetTabRoomId(rooms_[2]), 0u);
  EXPECT_EQ(bar_->FindTabWindow(5), rooms_[1]);
  EXPECT_EQ(bar_->FindTabWindow(99), 0u);
  EXPECT_EQ(bar_->GetCurrentWindow(), rooms_[1]);
  Frames(3);
  EXPECT_TRUE(platform::display::SaveWindowPng(window_, LOBBY_TEST_PICTURES "/label_bar.png"));
}

TEST_F(LabelBarTest, SelectingSendsTheLobbyCommandsAndShowsOnlyTheRoomOfTheTab) {
  AddRooms(2);
  bar_->SelectTab(rooms_[0]);
  std::vector<SentCommand> sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].code, kCommandHomeContent);
  EXPECT_EQ(sent[0].a, 0u);
  EXPECT_EQ(sent[1].code, kCommandRoomShown);
  EXPECT_EQ(sent[1].a, static_cast<uintptr_t>(rooms_[0]));
  EXPECT_TRUE(IsWindowVisible(rooms_[0]));
  EXPECT_FALSE(IsWindowVisible(rooms_[1]));
  EXPECT_EQ(GetFocus(), rooms_[0]);

  bar_->SelectTab(0);
  sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].a, 1u) << "the home content shows with the home tab";
  EXPECT_FALSE(IsWindowVisible(rooms_[0]));

  bar_->SelectTab(rooms_[0]);
  TakeSentCommands();
  bar_->SelectTab(rooms_[2]);  // no tab has it
  sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].code, kCommandRoomShown);
  EXPECT_FALSE(IsWindowVisible(rooms_[0]));
  EXPECT_FALSE(IsWindowVisible(rooms_[1]));
  EXPECT_EQ(bar_->currentTab(), bar_->FindTab(rooms_[0])) << "nothing new is checked";

  // A click on a tab selects it.
  Frames();
  uiLabelButton* second = bar_->FindTab(rooms_[1]);
  ClickAt(second->GetScreenX() + 5, second->GetScreenY() + 5);
  EXPECT_EQ(bar_->currentTab(), second);
  EXPECT_TRUE(IsWindowVisible(rooms_[1]));
}

TEST_F(LabelBarTest, CloseButtonsAskTheRoomAndClosingAllLeavesTheHomeTab) {
  AddRooms(3);
  bar_->SelectTab(rooms_[1]);
  Frames();
  engine::uiButton* close = bar_->FindTab(rooms_[1])->closeButton();
  ASSERT_TRUE(close->IsVisible());
  ClickAt(close->GetScreenX() + 3, close->GetScreenY() + 3);
  ASSERT_TRUE(Pump([] { return !g_roomMessages.empty(); }));
  EXPECT_EQ(g_roomMessages[rooms_[1]], (std::vector<UINT>{kRoomCloseMessage}));
  EXPECT_EQ(bar_->CountTabs(), 4) << "the main frame drops the tab";

  g_roomMessages.clear();
  DestroyWindow(rooms_[2]);
  bar_->CloseAllTabs(TRUE);
  EXPECT_EQ(g_roomMessages[rooms_[0]], (std::vector<UINT>{kRoomForcedCloseMessage}));
  EXPECT_EQ(g_roomMessages[rooms_[1]], (std::vector<UINT>{kRoomForcedCloseMessage}));
  EXPECT_EQ(g_roomMessages.count(rooms_[2]), 0u);
  EXPECT_EQ(bar_->CountTabs(), 1);
  EXPECT_EQ(bar_->currentTab(), bar_->homeTab());
  Frames();
  EXPECT_EQ(bar_->homeTab()->GetX(), LabelBar::kFirstTabX);
}

TEST_F(LabelBarTest, DroppingATabSelectsTheNearestEarlierRoomStillOpen) {
  AddRooms(3);
  bar_->SelectTab(rooms_[2]);
  DestroyWindow(rooms_[1]);
  TakeSentCommands();
  EXPECT_TRUE(bar_->DropTab(rooms_[2]));
  EXPECT_EQ(bar_->CountTabs(), 3);
  EXPECT_EQ(bar_->GetCurrentWindow(), rooms_[0]) << "the destroyed room is passed over";
  EXPECT_TRUE(IsWindowVisible(rooms_[0]));
  EXPECT_TRUE(bar_->DropTab(rooms_[0]));
  EXPECT_EQ(bar_->currentTab(), bar_->homeTab());
  EXPECT_FALSE(bar_->DropTab(rooms_[0]));
  EXPECT_FALSE(bar_->DropTab(0)) << "the home tab stays";
}

}  // namespace
}  // namespace lobby
