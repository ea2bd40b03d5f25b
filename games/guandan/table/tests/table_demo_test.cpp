// A scene of the table's card controls saved as a picture for looking at:
// the own 27-card hand with raised cards while two of them are dragged,
// a played combination in an out area, a small-card area, the turn clock
// and a card count.
#include "card_fixture.h"
#include "guandan/table/status_controls.h"
#include "platform/display/display.h"

#include <gtest/gtest.h>

#include <string>

namespace guandan {
namespace {

class TableDemo : public test::CardWindow {};

TEST_F(TableDemo, TheSceneIsSavedAsAPicture) {
  CardArea* hand = Hand();
  for (int i : {9, 11, 12}) hand->CardAt(i)->Card().mark = 1;
  hand->Arrange();
  // The table layout puts the marker above the hand's right end.
  marker_->SetPosition(kHandX + hand->GetWidth() + 10, kHandY - 20);
  auto* out = Add<CardArea>(0, 0, "出牌");
  const auto played = test::ParseCards("8d 8c 8h 8s 8s");
  out->SetCards(played.data(), static_cast<int32_t>(played.size()), true);
  out->SetPosition((width_ - out->GetWidth()) / 2, 150);
  auto* small = Add<SmallCardArea>(20, 20, "小牌");
  const auto kept = test::ParseCards("SJ BJ Ah Ad 2c");
  small->SetCards(kept.data(), static_cast<int32_t>(kept.size()));
  auto* clock = Add<TurnClock>(520, 170, "时钟");
  clock->SetTime(25);
  auto* count = new NumberSprite;
  count->SetAnimation("MainGame.AniCardNumber_New");
  ASSERT_TRUE(count->Create("牌数", 1, 1, &notes_, 0));
  ASSERT_TRUE(kernel_->AddChild(count, 520, 250));
  count->SetValue(27);

  const std::string picture = std::string(GUANDAN_TABLE_PICTURES) + "/table_demo.png";
  bool dragShown = false;
  ASSERT_TRUE(RunSteps(Join({
                           {MouseTo(Over(11).x, Over(11).y - 18), LeftButton(true)},
                           {MouseTo(Over(20).x, Over(20).y - 60), [] {}, [] {}},
                           {[&] {
                             dragShown = drag_->IsVisible() && drag_->GetCount() == 3;
                             ASSERT_TRUE(platform::display::SaveWindowPng(window_, picture));
                           }},
                           {LeftButton(false)},
                       }),
                       Config(0xFF1E6B3Au)));
  EXPECT_TRUE(dragShown);
}

}  // namespace
}  // namespace guandan
