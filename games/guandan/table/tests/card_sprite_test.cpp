// Card sprites: faces and labels by card, refusals logged, the pool's
// reuse, and the highlight overlay while cards are dragged over the hand.
#include "card_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guandan {
namespace {

// Takes sprites straight from the pool for the first tests, and through a hand driven by mouse
// steps for the last. A sprite got from GetOneCard goes back through ReturnCardSprite, and the
// next request may hand out the same object dressed as another card. The pool outlives a single
// test, so the count of pooled sprites checked here relies on the window's ReleaseTablePools
// having drained it.
class CardSprites : public test::CardWindow {};

TEST_F(CardSprites, FacesAndRefusals) {
  OpenLog();
  struct Case {
    GuandanCard card;
    int32_t frame;  // -1: refused
  };
  // From 2 to ace a suit fills 13 frames after the back at 0: (suit - 1) * 13 + value - 1, so {2,
  // 10} gives 13 + 9 = 22 and {4, 14} gives 39 + 13 = 52. Suit 0 takes just the values 0, 15 and
  // 16.
  const Case cases[] = {
      {{0, 0, 0}, 0}, {{0, 15, 0}, 53}, {{0, 16, 0}, 54}, {{1, 2, 0}, 1},  {{4, 14, 0}, 52},
      {{2, 10, 0}, 22}, {{5, 2, 0}, -1}, {{1, 15, 0}, -1}, {{0, 5, 0}, -1}, {{1, 1, 0}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CardFrameIndex(c.card), c.frame) << int(c.card.suit) << "," << int(c.card.value);
    CardSprite* sprite = GetOneCard(kernel_, &c.card, nullptr);
    // A refused card yields null, so the loop must go on before the sprite is used or returned.
    if (c.frame < 0) {
      EXPECT_EQ(sprite, nullptr);
      EXPECT_TRUE(Logged("GetOneCard()=" + std::to_string(c.card.suit) + "," + std::to_string(c.card.value)));
      continue;
    }
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetFrameIndex(), c.frame);
    EXPECT_EQ(sprite->GetSize().cx, test::kFaceWidth);
    ReturnCardSprite(sprite);
  }
  // The ace alone is accepted above with frame 52, so the null here comes from the shown card.
  const GuandanCard ace{4, 14, 0}, bad{1, 15, 0};
  EXPECT_EQ(GetOneCard(kernel_, &ace, &bad), nullptr) << "an invalid shown card";
}

TEST_F(CardSprites, LabelsAsControlNames) {
  struct Case {
    GuandanCard card;
    const char* label;
  };
  const Case cases[] = {
      {{4, 14, 0}, "黑桃A"}, {{1, 10, 0}, "方块10"}, {{2, 11, 0}, "梅花J"},        {{3, 2, 0}, "红桃2"},
      {{0, 15, 0}, "QUEEN"},  {{0, 16, 0}, "KING"},   {{0, 0, 0}, "牌背"},          {{5, 2, 0}, "未知纸牌 CC=5.CN=2"},
      {{1, 15, 0}, "未知纸牌 CC=1.CN=15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CardLabel(c.card), c.label);
    // The two unknown cards get no sprite; for them the label text alone is compared.
    if (CardSprite* sprite = GetOneCard(kernel_, &c.card, nullptr)) {
      EXPECT_STREQ(sprite->GetName(), c.label);
      ReturnCardSprite(sprite);
    }
  }
}

TEST_F(CardSprites, APooledSpriteTakesTheNewCardsMark) {
  const GuandanCard raised{2, 9, 1}, shown{3, 7, 0};
  CardSprite* first = GetOneCard(kernel_, &raised, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsRaised());
  EXPECT_EQ(first->Shown().value, 9) << "the card itself without a shown card";
  // Given a parent first, so that the return to the pool has something to detach.
  ASSERT_TRUE(kernel_->AddChild(first, 0, 0));
  ReturnCardSprite(first);
  EXPECT_EQ(first->GetParent(), nullptr) << "detached while pooled";
  EXPECT_EQ(PooledCardSprites(), 1u);
  const GuandanCard plain{1, 4, 0};
  // Parent, mark, event target and name all differ from the first use, so a value left over from
  // it would show. The frame follows the card itself, 4 - 1 = 3, and not the shown 7.
  CardSprite* again = GetOneCard(&notes_, &plain, &shown);
  EXPECT_EQ(again, first);
  EXPECT_FALSE(again->IsRaised());
  EXPECT_EQ(again->GetFrameIndex(), 3);
  EXPECT_EQ(again->Shown().suit, 3);
  EXPECT_EQ(again->GetEventTarget(), &notes_);
  EXPECT_STREQ(again->GetName(), "方块4");
  ReturnCardSprite(again);
}

TEST_F(CardSprites, TheOverlayShowsOverLoweredCardsWhileDragging) {
  CardArea* hand = Hand("3d 4d 5d 6d 7d 8d");
  // The mark is set on the card behind the sprite; Arrange then lays the hand out with it.
  hand->CardAt(4)->Card().mark = 1;
  hand->Arrange();
  struct Seen {
    bool over3, over4;
  };
  std::vector<Seen> seen;
  auto look = [&] { seen.push_back({hand->CardAt(3)->Overlay()->IsVisible() != 0, hand->CardAt(4)->Overlay()->IsVisible() != 0}); };
  // The looks run inside the steps, because the overlay depends on where the mouse is at that
  // moment. The press on card 1 starts the drag, which lasts until the final release.
  ASSERT_TRUE(RunSteps(Join({
      {MouseTo(Over(3).x, Over(3).y), look},                            // no drag: nothing
      {MouseTo(Over(1).x, Over(1).y), LeftButton(true)},
      {MouseTo(Over(3).x, Over(3).y), look},                            // a lowered card
      {MouseTo(Over(4).x, Over(4).y - 18), look},                       // the raised one
      {MouseTo(Over(3).x, Over(3).y), MouseTo(Over(3).x, 20), look},    // left
      {LeftButton(false)},
  })));
  // Checked before the indexing below: one entry for each look, in step order.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].over3);
  EXPECT_TRUE(seen[1].over3);
  EXPECT_FALSE(seen[2].over4) << "never over a raised card";
  EXPECT_FALSE(seen[2].over3) << "hidden on leaving";
  EXPECT_FALSE(seen[3].over3);
}

}  // namespace
}  // namespace guandan
