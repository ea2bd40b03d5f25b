// A table scene of the kit's controls in one headless window, saved as a
// picture for looking at: a hand row with a raised tile and the separator,
// a kong, the action bar, a claim list with two options and the clock.
#include "mahjong/table/action_bar.h"
#include "mahjong/table/angle_label.h"
#include "mahjong/table/claim_choice_list.h"
#include "mahjong/table/hand_row.h"
#include "mahjong/table/meld_view.h"
#include "mahjong/table/status_panels.h"
#include "platform/display/display.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mahjong {
namespace {

class TableDemo : public test::TableWindow {
 protected:
  TableDemo() {
    width_ = 640;
    height_ = 400;
  }
  void SetUp() override {
    TableWindow::SetUp();
    test::MakeBarLooks();
    test::MakePanelLooks();
  }
};

std::vector<TileWord> Words(std::initializer_list<MahjongTile> codes) {
  std::vector<TileWord> words;
  for (MahjongTile code : codes) words.push_back({code, 0, 0, 0});
  return words;
}

TEST_F(TableDemo, TheSceneIsSavedAsAPicture) {
  HandRow* hand = AcquireHandRow(&notes_);
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(kernel_->AddChild(hand, 40, 300));
  hand->ShowSeparator(TRUE);
  std::vector<TileWord> right = Words({0x11, 0x12, 0x13, 0x25, 0x26, 0x27, 0x33, 0x33, 0x41, 0x52});
  right[3].raised = 1;
  ASSERT_EQ(hand->SetTwoParts(Words({0x19, 0x19, 0x19}), right, {1, 0, 0, 0}, TRUE), 13);

  MeldView* kong = AcquireMeldView(&notes_);
  ASSERT_NE(kong, nullptr);
  ASSERT_TRUE(kernel_->AddChild(kong, 460, 320));
  MeldDisplayRecord record;
  record.count = 4;
  for (TileWord& word : record.tiles) word = {0x44, 0, 0, 0};
  record.markerFrame = 1;
  ASSERT_EQ(kong->SetMeld(record, {1, 0, 0, 0}, TRUE), 4);

  ActionBar* bar = Add<ActionBar>(330, 180);
  ActionFlags flags;
  for (int b : {1, 2, 7, 9}) flags.bytes[b] = 1;
  bar->SetActions(flags);

  ClaimChoiceList* list = Add<ClaimChoiceList>(400, 20);
  MeldDisplayRecord chow;
  chow.count = 3;
  for (int i = 0; i < 3; ++i) chow.tiles[i] = {static_cast<MahjongTile>(0x24 + i), 0, 0, 0};
  list->AddOption(chow);
  for (int i = 0; i < 3; ++i) chow.tiles[i] = {static_cast<MahjongTile>(0x25 + i), 0, 0, 0};
  list->AddOption(chow);

  ClockPanel* clock = Add<ClockPanel>(280, 120);
  clock->SetSeconds(12);
  clock->SetAspect(1);

  const std::string picture = std::string(MAHJONG_TABLE_PICTURES) + "/table_demo.png";
  uint32_t raisedTop = 0, loweredTop = 0;
  ASSERT_TRUE(RunSteps({[&] {
    ASSERT_TRUE(platform::display::SaveWindowPng(window_, picture));
    // The raised tile's body 18 pixels above its neighbours'; 200, 200, 190
    // is the block's colour.
    TileSprite* raised = hand->TileAt(6);
    raisedTop = Pixel(40 + raised->GetPosition().x + 2, 300 + 2);
    loweredTop = Pixel(40 + hand->TileAt(7)->GetPosition().x + 2, 300 + 2);
  }}));
  EXPECT_TRUE(hand->TileAt(6)->IsRaised());
  EXPECT_EQ(raisedTop, 0xC8C8BEu);
  EXPECT_NE(loweredTop, 0xC8C8BEu) << "the band above an unraised tile is empty";
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(list->Rows().size(), 2u);
}

}  // namespace
}  // namespace mahjong
