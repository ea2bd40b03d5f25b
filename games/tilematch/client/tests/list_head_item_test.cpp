// The column header: pieces of the sort state drawn across the width, the
// title over them, nothing of its own with a short look.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board_fixture.h"
#include "tilematch/client/list_head_item.h"
#include "tilematch/client/outline_label.h"

namespace tilematch::client::test {
namespace {

using ListHeadItemTest = BoardFixture;

TEST_F(ListHeadItemTest, DrawsThePiecesOfItsStateAcrossTheWidth) {
  auto* head = new ListHeadItem;
  ASSERT_TRUE(head->Create("昵称", "Default.ListHead", nullptr));
  ASSERT_TRUE(root_->AddChild(head, 40, 40));
  head->SetSize(101, 20);
  EXPECT_STREQ(head->title()->text(), "昵称");
  EXPECT_EQ(head->title()->GetWidth(), 101);
  auto* short_look = new ListHeadItem;
  ASSERT_TRUE(short_look->Create("积分", "Default.ListHeadShort", nullptr));
  ASSERT_TRUE(root_->AddChild(short_look, 40, 100));
  short_look->SetSize(60, 20);

  struct Case {
    uint32_t asked, state;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {7, 0}, {0, 0}};
  std::map<uint32_t, uint32_t> leftByState;
  for (const Case& c : cases) {
    head->SetSortState(c.asked);
    EXPECT_EQ(head->sortState(), c.state);
    const auto rows = PicturePixels("list-head-" + std::to_string(c.asked));
    ASSERT_GE(rows.size(), 130u);
    // Sample at the bottom row, below the title's glyphs.
    const uint32_t leftPixel = rows[59][41] & 0xFFFFFF, middlePixel = rows[59][60] & 0xFFFFFF,
                   nearRight = rows[59][40 + 101 - 9] & 0xFFFFFF, rightPixel = rows[59][40 + 100] & 0xFFFFFF;
    EXPECT_NE(leftPixel, middlePixel) << c.asked;
    if (leftByState.count(c.state)) {
      EXPECT_EQ(leftByState[c.state], leftPixel) << c.asked;
    }
    leftByState[c.state] = leftPixel;
    EXPECT_NE(middlePixel, rightPixel) << c.asked;
    EXPECT_EQ(nearRight, middlePixel) << "the middle piece fills up to the right end";
    EXPECT_EQ(rows[59][40 + 101] & 0xFFFFFF, 0x1E5A3Cu) << "nothing past the header";
    // The short look draws no pieces of its own.
    EXPECT_EQ(rows[119][45] & 0xFFFFFF, 0x1E5A3Cu);
  }
  // Each state has pieces of its own.
  EXPECT_NE(leftByState[0], leftByState[1]);
  EXPECT_NE(leftByState[1], leftByState[2]);
  EXPECT_NE(leftByState[0], leftByState[2]);
}

}  // namespace
}  // namespace tilematch::client::test
