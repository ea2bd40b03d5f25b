// ActionBar and ClaimChoiceList: which buttons and where by the offered
// actions, the notes of visible buttons; the claim list's circles, its
// empty size, the frame sliding to the hovered row, press and close.
#include "engine/resource/resource_manager.h"
#include "mahjong/table/action_bar.h"
#include "mahjong/table/claim_choice_list.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace mahjong {
namespace {

// Adds the pictures that both controls need; the base window is set up before they are made.
class BarWindow : public test::TableWindow {
 protected:
  void SetUp() override {
    TableWindow::SetUp();
    test::MakeBarLooks();
  }
};

// The numbers are positions in the action bytes, not values, and bytes that are not listed keep
// their default.
ActionFlags Flags(std::initializer_list<int> bytes) {
  ActionFlags flags;
  for (int b : bytes) flags.bytes[b] = 1;
  return flags;
}

// Buttons of the upper row stand 43 apart from x 30, and pass has a lower row to itself. Three
// upper buttons give a width of 3 * 43 + 57 = 186 and six give 315, but a single one gives 80, not
// 100. Pass alone does not open the bar. In the last case seven bytes besides pass light six
// buttons, so two of them share one.
TEST_F(BarWindow, TheBarShowsTheOfferedActionsInItsOrder) {
  struct Placed {
    int button;
    POINT at;
  };
  struct Case {
    const char* what;
    ActionFlags flags;
    bool barShown;
    int32_t width;
    std::vector<Placed> buttons;  // the visible ones
  };
  const Case cases[] = {
      {"pass alone", Flags({7}), false, 0, {}},
      {"win and pass", Flags({9, 7}), true, 50 + 30, {{kActionWin, {30, 12}}, {kActionPass, {15, 60}}}},
      {"a concealed kong", Flags({4}), true, 50 + 30, {{kActionKong, {30, 12}}}},
      {"byte 0 is not the bar's", Flags({0, 3}), true, 80, {{kActionKong, {30, 12}}}},
      {"chow, pung, win, pass", Flags({1, 2, 9, 7}), true, 3 * 43 + 57,
       {{kActionWin, {30, 12}}, {kActionChow, {73, 12}}, {kActionPung, {116, 12}}, {kActionPass, {106, 60}}}},
      {"everything", Flags({1, 2, 3, 5, 6, 7, 8, 9}), true, 6 * 43 + 57,
       {{kActionWin, {30, 12}},
        {kActionChow, {73, 12}},
        {kActionPung, {116, 12}},
        {kActionKong, {159, 12}},
        {kActionFlower, {202, 12}},
        {kActionReady, {245, 12}},
        {kActionPass, {235, 60}}}},
  };
  // One bar serves all the cases, so a button left over from the case before would show up in the
  // count.
  ActionBar* bar = Add<ActionBar>(10, 10);
  EXPECT_STREQ(bar->Button(kActionChow)->GetName(), "吃按钮");
  EXPECT_STREQ(bar->Piece(1)->GetName(), "游戏区背景");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetActions(c.flags);
    EXPECT_EQ(bar->IsVisible() != 0, c.barShown);
    if (!c.barShown) continue;
    EXPECT_EQ(bar->GetSize().cx, c.width);
    EXPECT_EQ(bar->GetSize().cy, 90);
    // The right end piece is 10 wide, and the middle leaves 10 free on each side.
    EXPECT_EQ(bar->Piece(2)->GetPosition().x, c.width - 10);
    EXPECT_EQ(bar->Piece(1)->GetSize().cx, c.width - 20);
    int visible = 0;
    // Counting all the buttons catches one that is visible but not listed.
    for (int i = 0; i < kActionButtonCount; ++i) visible += bar->Button(i)->IsVisible() != 0;
    EXPECT_EQ(visible, static_cast<int>(c.buttons.size()));
    for (const Placed& p : c.buttons) {
      SCOPED_TRACE(p.button);
      EXPECT_TRUE(bar->Button(p.button)->IsVisible());
      EXPECT_EQ(bar->Button(p.button)->GetPosition().x, p.at.x);
      EXPECT_EQ(bar->Button(p.button)->GetPosition().y, p.at.y);
    }
  }
}

// Win takes the first place at x 30, which puts pung at 73, and the pointer goes 5 pixels into it.
// The last move, off the bar, brings the leave note. Exactly one value for each kind of note also
// proves that the click on chow was not reported.
TEST_F(BarWindow, OnlyVisibleButtonsAreReported) {
  ActionBar* bar = Add<ActionBar>(10, 10);
  bar->SetActions(Flags({2, 9, 7}));
  bar->Button(kActionChow)->Click();  // hidden
  ASSERT_TRUE(RunSteps({MouseTo(10 + 73 + 5, 10 + 12 + 5), LeftButton(true), LeftButton(false), MouseTo(390, 190)}));
  auto lparams = [&](uint32_t code) {
    std::vector<LPARAM> out;
    for (const auto& note : notes_.NotesOf(code)) out.push_back(note.lparam);
    return out;
  };
  EXPECT_EQ(lparams(kNotifyActionEnter), std::vector<LPARAM>{kActionPung});
  EXPECT_EQ(lparams(kNotifyActionClick), std::vector<LPARAM>{kActionPung});
  EXPECT_EQ(lparams(kNotifyActionLeave), std::vector<LPARAM>{kActionPung});
}

// count serves as the next free slot and as the final number of tiles, so it has to start at 0.
MeldDisplayRecord Option(std::initializer_list<MahjongTile> codes) {
  MeldDisplayRecord record;
  for (MahjongTile code : codes) record.tiles[record.count++] = {code, 0, 0, 0};
  return record;
}

// Top 200 x 20, body 10 and bottom 14 high; gather 14's rows are 20 x 28
// cells (46 high with the raise band), a step of 20; the frame 30 x 30.
TEST_F(BarWindow, TheClaimListsCirclesAndSize) {
  ClaimChoiceList* list = Add<ClaimChoiceList>(20, 20);
  list->AddOption(Option({0x12, 0x13, 0x14}));
  EXPECT_TRUE(list->PieceAt(ClaimChoiceList::kThreeCircle)->IsVisible());
  EXPECT_FALSE(list->PieceAt(ClaimChoiceList::kFourCircle)->IsVisible());
  list->AddOption(Option({0x15, 0x15, 0x15, 0x15}));
  list->AddOption(Option({0x13, 0x14, 0x15}));
  EXPECT_FALSE(list->PieceAt(ClaimChoiceList::kThreeCircle)->IsVisible()) << "one four-tile option is enough";
  EXPECT_TRUE(list->PieceAt(ClaimChoiceList::kFourCircle)->IsVisible());
  ASSERT_EQ(list->Rows().size(), 3u);
  EXPECT_EQ(list->GetSize().cx, 200);
  // Each row adds 46, which makes 172 with the top and the bottom.
  EXPECT_EQ(list->GetSize().cy, 20 + 3 * 46 + 14);
  // The four-tile row is 80 wide and starts at x 60, while the rows of three start at 70, the
  // value that the circle's place below is taken from. The first row is at y 20 - 9 = 11 and the
  // others follow in steps of 46.
  EXPECT_EQ(list->Rows()[1]->GetPosition().x, (200 - 80) / 2);
  EXPECT_EQ(list->Rows()[1]->GetPosition().y, 46 + 20 - 9);
  EXPECT_EQ(list->PieceAt(ClaimChoiceList::kFrame)->GetPosition().x, 200 - 30 - 5);
  // The last term is -1, so the frame stands at y 26 beside the first row, where the sliding test
  // also expects it to start.
  EXPECT_EQ(list->PieceAt(ClaimChoiceList::kFrame)->GetPosition().y, 11 + 16 + (46 - 30 - 18) / 2);
  EXPECT_EQ(list->PieceAt(ClaimChoiceList::kFourCircle)->GetPosition().x, 70 - 2);
  EXPECT_EQ(list->CloseButton()->GetPosition().x, 200 - 12 - 5);
  EXPECT_FALSE(list->Rows()[0]->TileAt(0)->IsEnabled()) << "the row takes the mouse, its tiles do not";
  list->Clear();
  list->Layout();
  EXPECT_TRUE(list->Rows().empty());
  // Without options the body is 86 high, which makes 120 in all.
  EXPECT_EQ(list->GetSize().cy, 20 + 86 + 14);
}

// Notes where the list's selection frame is when the first hover arrives.
struct FrameWatcher : engine::test::NoteTaker {
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    // Recording ends once a pending move has been seen, so later hovers do not overwrite it. Notes
    // that come before the test has set frame are only passed on.
    if (code == kNotifyClaimOption && wparam == 0 && pending == 0 && frame != nullptr) {
      at = frame->GetPosition();
      pending = frame->GetPendingMove(&end);
    }
    return NoteTaker::OnNotify(sender, code, wparam, lparam);
  }
  engine::GUI* frame = nullptr;
  POINT at{}, end{};
  int pending = 0;
};

TEST_F(BarWindow, HoveringSlidesTheFrameAndAPressChooses) {
  FrameWatcher watcher;
  // Made by hand and not with Add, because the list has to report to the watcher.
  auto* list = new ClaimChoiceList;
  ASSERT_TRUE(list->Create("list", 1, 1, &watcher, 0));
  ASSERT_TRUE(kernel_->AddChild(list, 20, 20));
  list->AddOption(Option({0x12, 0x13, 0x14}));
  list->AddOption(Option({0x13, 0x14, 0x15}));
  engine::GUI* frame = watcher.frame = list->PieceAt(ClaimChoiceList::kFrame);
  // The second row is at y 57, so the frame has to slide from 26 to 72, one row height of 46.
  const POINT target{165, 57 + 16 - 1};
  // In window coordinates: the list stands at 20, 20 and its second row at 70, 57 inside it.
  const POINT overSecond{20 + 70 + 10, 20 + 57 + 30};
  // The waiting step lets the slide end before the pointer leaves for the close button, so the
  // final position can be tested. That button is at 183, 5 in the list, and the pointer lands 6
  // pixels inside it.
  ASSERT_TRUE(RunSteps({MouseTo(overSecond.x, overSecond.y), LeftButton(true), LeftButton(false),
                        [&] { return !frame->IsMoving(); }, MouseTo(20 + 183 + 6, 20 + 5 + 6), LeftButton(true),
                        LeftButton(false)}));
  EXPECT_EQ(watcher.at.y, 26) << "the frame moves after the note, step by step";
  // A jump straight to the target would leave no moves pending.
  EXPECT_GE(watcher.pending, 5);
  EXPECT_EQ(watcher.end.x, target.x);
  EXPECT_EQ(watcher.end.y, target.y);
  EXPECT_EQ(frame->GetPosition().y, target.y);
  EXPECT_EQ(list->PieceAt(ClaimChoiceList::kThreeCircle)->GetPosition().y, 57 + 16);
  std::vector<WPARAM> kinds;
  for (const auto& note : watcher.NotesOf(kNotifyClaimOption)) {
    kinds.push_back(note.wparam);
    // The notes point at the list's own option and not at a copy, so a receiver has to read it
    // before the options change.
    EXPECT_EQ(reinterpret_cast<const MeldDisplayRecord*>(note.lparam), &list->Options()[1]);
  }
  EXPECT_EQ(kinds, (std::vector<WPARAM>{0, 2, 1}));
  EXPECT_FALSE(list->IsVisible()) << "the close button hides the list";
  delete list->RemoveFromParent(FALSE);  // before its event target goes
}

}  // namespace
}  // namespace mahjong
