// Card areas on the older engine's elements, with a card picture of 55
// frames made by the test.
#include "doudizhu/table/card_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_notation.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "table_looks.h"
#include "widget_fixture.h"

namespace doudizhu {
namespace {

constexpr int kCardWidth = 32;  // rows of whole words
constexpr int kCardHeight = 40;

void LoadCardFaces() { test::LoadFrames(kCardFace, 55, kCardWidth, kCardHeight); }

// Each case gets a fresh area inside root_, which also counts the notifications that the tests
// check.
class CardAreaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadCardFaces(); }
  void SetUp() override {
    // The UI state is global, so it is reset before and after each case to keep one case from
    // affecting the next.
    engine::GetUiState() = engine::UiState{};
    ASSERT_TRUE(root_.Create("root", 800, 600, nullptr, nullptr));
    engine::SetRootElement(&root_);
    area_ = new CardArea;
    ASSERT_TRUE(area_->Create("hand", &root_));
    // The fixture never deletes area_ itself; it goes when TearDown removes the children of root_.
    ASSERT_TRUE(root_.AddChild(area_, 100, 400));
  }
  void TearDown() override {
    root_.RemoveAllChildren(1);
    engine::FlushDeletedElements();
    // Cleared after the elements are gone, so that the exact pool sizes checked below don't depend
    // on earlier cases.
    ClearCardPool();
    engine::GetUiState() = engine::UiState{};
  }
  void Deal(const std::string& cards) {
    const std::vector<CardByte> bytes = test::Cards(cards);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(area_->SetCards(bytes.data(), static_cast<int32_t>(bytes.size()), true),
              static_cast<int32_t>(bytes.size()));
  }
  std::string Raised() const {
    CardByte raised[kMaxCards];
    const int32_t n = area_->GetRaised(raised);
    return test::Notation(raised, n);
  }
  engine::test::Listener root_;
  CardArea* area_ = nullptr;
};

TEST_F(CardAreaTest, Layouts) {
  struct Case {
    int cards, per_row, step_x, step_y, align;
    int width, height;
    int last_x, last_y;  // the last card's place
  };
  // With 17 cards the last stands at 16 * 20 = 320, and the height has 20 pixels to spare for
  // raised cards. With 8 cards at 6 a row, the second row holds two: align 0 puts the last at 15,
  // align 2 moves it by the four free places, 4 * 15, to 75, and align 1 by half of that to 45.
  // Twelve cards fill both rows, and an empty area is as big as one card.
  const Case cases[] = {
      {17, 20, 20, 16, 0, 320 + kCardWidth, kCardHeight + 20, 320, 20},
      {20, 20, 20, 16, 0, 380 + kCardWidth, kCardHeight + 20, 380, 20},
      {8, 6, 15, 20, 2, 75 + kCardWidth, 20 + kCardHeight + 20, 75, 40},  // the right edge of the second row
      {8, 6, 15, 20, 1, 75 + kCardWidth, 20 + kCardHeight + 20, 45, 40},
      {8, 6, 15, 20, 0, 75 + kCardWidth, 20 + kCardHeight + 20, 15, 40},
      {12, 6, 15, 20, 2, 75 + kCardWidth, 20 + kCardHeight + 20, 75, 40},
      {0, 20, 20, 16, 0, kCardWidth, kCardHeight, 0, 0},
  };
  const std::vector<CardByte> deck = test::Cards("3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7");
  for (const Case& c : cases) {
    area_->SetCards(deck.data(), c.cards, false);
    // The cards are already in place here, so each setter has to lay them out again for the checks
    // to hold.
    area_->SetStep(c.step_x, c.step_y);
    area_->SetAlign(c.align);
    area_->SetPerRow(c.per_row);
    const std::string what = std::to_string(c.cards) + " cards, " + std::to_string(c.per_row) + " a row";
    EXPECT_EQ(area_->GetWidth(), c.width) << what;
    EXPECT_EQ(area_->GetHeight(), c.height) << what;
    if (c.cards == 0) continue;
    const POINT last = area_->CardAt(c.cards - 1)->GetPosition();
    EXPECT_EQ(last.x, c.last_x) << what;
    EXPECT_EQ(last.y, c.last_y) << what;
  }
  // A raised card stands 20 pixels higher.
  area_->SetPerRow(20);
  const std::vector<CardByte> nine = test::Cards("9s");
  Deal("A 9 3");
  area_->RaiseCards(nine.data(), 1);
  EXPECT_EQ(area_->CardAt(1)->GetPosition().y, 0);
  EXPECT_EQ(area_->CardAt(0)->GetPosition().y, 20);
}

TEST_F(CardAreaTest, PressesToggleAndADoubleClickTakesTheSameRank) {
  Deal("9 9 9 8");
  CardElement* first = area_->CardAt(0);
  EXPECT_STREQ(first->GetName(), "黑桃9");
  first->OnLButton(1, 1, engine::kButtonPressed);
  EXPECT_EQ(Raised(), "+9s");
  // A double click on a card that is already raised keeps it up and raises the other nines; the 8
  // stays down.
  first->OnLButton(1, 1, engine::kButtonDoubleClick);
  EXPECT_EQ(Raised(), "+9s +9h +9c");
  EXPECT_EQ(area_->CardAt(2)->GetPosition().y, 0);
  EXPECT_EQ(area_->CardAt(3)->GetPosition().y, 20);
  // With its neighbours raised a double click only toggles the card.
  area_->CardAt(1)->OnLButton(1, 1, engine::kButtonDoubleClick);
  EXPECT_EQ(Raised(), "+9s +9c");
  area_->CardAt(1)->OnLButton(1, 1, engine::kButtonPressed);
  EXPECT_EQ(Raised(), "+9s +9h +9c");
  // Four left clicks give four notices in all, though the first double click raised two cards.
  EXPECT_EQ(root_.Count(kNotifyCardSelection), 4);
  area_->CardAt(3)->OnRButton(1, 1, engine::kButtonPressed);
  EXPECT_EQ(root_.Count(kNotifyHandRightClick), 1);
  area_->LowerAll(true);
  EXPECT_EQ(area_->GetRaised(nullptr), 0);
  EXPECT_EQ(area_->CardAt(0)->GetPosition().y, 20);
}

TEST_F(CardAreaTest, RaisingAndRemovingMatchSuitAndRank) {
  Deal("9s 9h 9c 8s 3d");
  const std::vector<CardByte> pick = test::Cards("9c 3d 3h");
  EXPECT_EQ(area_->RaiseCards(pick.data(), 0), 0);
  // The result is 1 although 3h is not in the hand; the other two are still raised.
  EXPECT_EQ(area_->RaiseCards(pick.data(), 3), 1);
  EXPECT_EQ(Raised(), "+9c +3d");
  area_->RemoveCards(pick.data(), 3, true);
  EXPECT_EQ(test::Notation(area_->GetCards()), "9s 9h 8s");
  // 9c and 3d went to the pool; 3h had nothing to remove.
  EXPECT_EQ(CardPoolSize(), 2u);
  // A hand of backs loses as many cards from the front as were played.
  std::vector<CardByte> backs(17, 0);
  // The three cards left in the hand and the two spares are fewer than 17, so none stay in the
  // pool.
  area_->SetCards(backs.data(), 17, true);
  EXPECT_EQ(CardPoolSize(), 0u) << "the spare cards are used first";
  area_->RemovePlayed(pick.data(), 3, true);
  EXPECT_EQ(area_->GetChildCount(), 14);
  EXPECT_STREQ(area_->CardAt(0)->GetName(), "牌背");
  Deal("5 6 7");
  const std::vector<CardByte> played = test::Cards("6s 2h");
  // Two cards played cost the hand two: besides the 6, the 5 at the front goes, since 2h is not
  // there.
  area_->RemovePlayed(played.data(), 2, true);
  EXPECT_EQ(test::Notation(area_->GetCards()), "7s");
}

TEST_F(CardAreaTest, CardsWithoutAFaceAreRefused) {
  // The joker rank has no face in clubs, so the 6 of hearts behind it is never added.
  const std::vector<CardByte> cards = {MakeCard(kSuitSpades, 5), MakeCard(kSuitClubs, kRankSmallJoker),
                                       MakeCard(kSuitHearts, 6)};
  EXPECT_EQ(area_->AddCards(cards.data(), 3, true), 1) << "adding stops at the first card without a face";
  EXPECT_EQ(GetOneCard(area_, MakeCard(kSuitHearts, 1)), nullptr);
  // The first card is valid; the second is enough to have the call refused.
  EXPECT_EQ(GetOneCard(area_, MakeCard(kSuitHearts, 6), MakeCard(kSuitHearts, 17)), nullptr);
  CardElement* card = GetOneCard(area_, MakeCard(kSuitDiamonds, kRankBigJoker));
  ASSERT_NE(card, nullptr);
  EXPECT_STREQ(card->GetName(), "KING");
  // The last of the 55 frames, counted from 0.
  EXPECT_EQ(card->GetFrameIndex(), 54);
  EXPECT_EQ(card->destination(), kNoDestination);
  // Its finished movement reaches the owner as 11530.
  engine::test::Listener owner;
  ASSERT_TRUE(owner.Create("owner", 10, 10, nullptr, nullptr));
  card->SetEventTarget(&owner);
  card->OnMoveFinished();
  EXPECT_EQ(owner.Count(kNotifyCardMoved), 1);
  // Handed back while owner, its event target, still exists.
  ReleaseCard(card);
}

TEST(CardAreaWithoutFaces, CannotBeCreated) {
  engine::ResourceManager* manager = engine::GetResourceManager();
  ASSERT_NE(manager, nullptr);
  manager->RemoveResource(engine::kResourceAnimation, kCardFace);
  // Makes sure that the failures below come from the missing picture.
  ASSERT_EQ(manager->GetAnimation(kCardFace), nullptr);
  CardArea area;
  EXPECT_EQ(area.Create("hand", nullptr), 0);
  EXPECT_EQ(GetOneCard(nullptr, MakeCard(kSuitSpades, 5)), nullptr);
  // CardAreaTest loads the faces once for its whole suite, so they must be put back here.
  LoadCardFaces();  // for the cases after this one
}

}  // namespace
}  // namespace doudizhu
