// The card rows list: its rows' places and size, a press that reports the
// row and closes the panel, the hint under the mouse, the close button and
// the recycled rows.
#include "cards_fixture.h"
#include "chess/controls/cards_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::CardsTest;

class CardsList : public CardsTest {
 protected:
  // The looks are loaded and the group is chosen before CreateWithAnimation, so the list is set to
  // the 60 x 116 faces of group 1 when its first row is added.
  void SetUp() override {
    CardsTest::SetUp();
    ListLooks();
    // Replaces the configuration of the base SetUp, so group 0 has no shadow, tint, overlay or
    // glow in these tests.
    WriteCardConfig(R"(<CardGroup GroupID="0" ResSurface="Cards.Face"/><CardGroup GroupID="1" ResSurface="Cards.Tall"/>)");
    list_ = new uiCardsList;
    list_->SetGroup(1);
    ASSERT_TRUE(list_->CreateWithAnimation("list", "Cards.Panel", 0, 0, recorder_.get(), 0));
    ASSERT_TRUE(shell()->AddChild(list_, 20, 20));
  }
  uiCardsList* list_ = nullptr;
};

TEST_F(CardsList, RowsArePlacedTopDownAndSizeThePanel) {
  ASSERT_EQ(list_->AddRow({1, 2, 3}, "三张", 7), 1);
  ASSERT_EQ(list_->AddRow({4}, "单张", 9), 1);
  const auto& rows = list_->rows();
  ASSERT_EQ(rows.size(), 2u);
  const int32_t caption = rows[0].caption->GetHeight();
  ASSERT_EQ(caption, 12) << "the captions' font";
  struct Want {
    int32_t captionY, handY, handW;
  };
  // Row 0 has its caption at 10 and, 12 high plus a gap of 3, its hand at 25. The hand ends at 25
  // + 116 = 141, so after a gap of 10 the next caption is at 151 and its hand at 166. Three cards
  // overlap to 60 + 2 * 20 = 100 wide.
  const Want want[] = {{10, 25, 100}, {151, 166, 60}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(rows[i].caption->GetY(), want[i].captionY) << i;
    EXPECT_EQ(rows[i].hand->GetY(), want[i].handY) << i;
    EXPECT_EQ(rows[i].hand->GetWidth(), want[i].handW) << i;
    EXPECT_EQ(rows[i].hint->GetY(), want[i].handY) << i;
    EXPECT_EQ(rows[i].hint->GetWidth(), want[i].handW) << "the hint covers the hand";
    EXPECT_FALSE(rows[i].hand->IsEnabled()) << "read-only";
  }
  // The widest hand, 100, plus 10 on both sides.
  EXPECT_EQ(list_->GetWidth(), 120);
  // The last hand ends at 166 + 116 = 282, and 20 more are left below it.
  EXPECT_EQ(list_->GetHeight(), 302);
  EXPECT_EQ(list_->closeButton()->GetX(), 120 - 16 - 1);
  shell()->Render();
  SavePicture("cards_list.png");
}

TEST_F(CardsList, APressReportsTheRowAndClosesThePanel) {
  list_->AddRow({1, 2}, "对子", 41);
  list_->AddRow({3}, "单张", 42);
  ::chess::engine::uiStyleCtrl* hint = list_->rows()[1].hint;
  EXPECT_EQ(hint->GetAnimationState()->frames[0]->alpha, 0);
  hint->OnMouseEnter();
  EXPECT_EQ(hint->GetAnimationState()->frames[0]->alpha, 255) << "lit under the mouse";
  hint->OnMouseLeave();
  EXPECT_EQ(hint->GetAnimationState()->frames[0]->alpha, 0);
  // The press goes to the hint, which lies over the disabled hand and takes the mouse for the row.
  hint->OnLButton(2, 2, ::chess::engine::kButtonDown);
  // The 42 is the third argument of AddRow for the second row, so the receiver learns the row by
  // the caller's own number and not by its index.
  EXPECT_EQ(recorder_->Of(kNotifyCardsRowPressed), (std::vector<::chess::engine::test::Note>{{list_, 1121, 42, 0}}));
  EXPECT_FALSE(list_->IsVisible());
  list_->Show(TRUE);
  list_->closeButton()->Click();
  EXPECT_FALSE(list_->IsVisible()) << "the close button";
}

TEST_F(CardsList, ClearedRowsAreReused) {
  list_->AddRow({1, 2}, "a", 1);
  list_->AddRow({3}, "b", 2);
  // Copied by value, because ClearRows empties the list while the element pointers are still
  // needed for the comparisons below.
  const CardsListRow last = list_->rows()[1];
  list_->ClearRows();
  EXPECT_EQ(list_->PooledRows(), 2u);
  EXPECT_EQ(last.hand->GetParent(), nullptr) << "detached";
  list_->AddRow({5}, "c", 3);
  // Two rows were pooled and one was taken out again.
  EXPECT_EQ(list_->PooledRows(), 1u);
  EXPECT_EQ(list_->rows()[0].hand, last.hand) << "the last row pooled is reused, no new elements";
  EXPECT_EQ(list_->rows()[0].hint, last.hint);
  std::vector<uint8_t> codes;
  list_->rows()[0].hand->GetCards(&codes);
  EXPECT_EQ(codes, (std::vector<uint8_t>{5}));
}

}  // namespace
}  // namespace chess::controls
