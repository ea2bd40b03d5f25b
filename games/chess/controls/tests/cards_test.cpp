// Cards: the code's frame and name, the card groups of "CardConfig.XML"
// (a missing id, a repeated id, a comment, an id past 255), the hover glow,
// the selection tint, a flight that reveals its pending code, the pool.
#include "cards_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::CardsTest;

using Cards = CardsTest;

// Codes count from 1 and frames from 0, so code 7 shows frame 6. Code 0 has no face and maps to
// the last frame, 54.
TEST_F(Cards, ACodeShowsItsFrameAndNamesTheCard) {
  uiPlayCards* hand = NewHand(10, 10);
  ASSERT_EQ(hand->SetCards({7}, TRUE), 1);
  uiCard* card = hand->Cards(false).front();
  EXPECT_EQ(card->faceLayer()->GetAnimationState()->current, 6);
  EXPECT_STREQ(card->GetName(), "CARD[7]");
  EXPECT_EQ(card->GetWidth(), 71) << "the card takes its face's size";
  card->SetCode(0);
  EXPECT_EQ(card->faceLayer()->GetAnimationState()->current, 54) << "code 0 shows the back";
  EXPECT_STREQ(card->GetName(), "CARD[0]");
  // A pending code locks the card: the SetCode(3) that follows is dropped and the code stays 0.
  card->SetPendingCode(9);
  card->SetCode(3);
  EXPECT_EQ(card->GetCode(), 0) << "refused while a code is pending";
}

// A group without a usable id stops the load with result 0 and one log line, yet the groups read
// before it stay in the table. A repeated id is neither an error nor logged.
TEST_F(Cards, TheGroupTableFromTheConfiguration) {
  struct Case {
    const char* name;
    std::string groups;
    std::vector<std::pair<uint8_t, std::string>> want;  // id, surface
    int result;
    size_t logLines;
  };
  // The last two cases show how element names count: an Other element after a CardGroup is read as
  // a group, while a Skip ahead of the first CardGroup is passed over although it has no id. Id
  // 257 is stored as 257 - 256 = 1.
  const Case cases[] = {
      {"a group without an id ends the load",
       R"(<CardGroup GroupID="1" ResSurface="A"/><CardGroup ResSurface="B"/><CardGroup GroupID="3" ResSurface="C"/>)",
       {{1, "A"}}, 0, 1},
      {"an empty id too", R"(<CardGroup GroupID="1" ResSurface="A"/><CardGroup GroupID="" ResSurface="B"/>)",
       {{1, "A"}}, 0, 1},
      {"the first of one id is kept", R"(<CardGroup GroupID="4" ResSurface="A"/><CardGroup GroupID="4" ResSurface="B"/>)",
       {{4, "A"}}, 1, 0},
      {"a comment between groups is skipped", R"(<CardGroup GroupID="1" ResSurface="A"/><!-- x --><Other GroupID="2" ResSurface="B"/>)",
       {{1, "A"}, {2, "B"}}, 1, 0},
      {"ids are taken modulo 256", R"(<Skip/><CardGroup GroupID="257" ResSurface="A"/>)", {{1, "A"}}, 1, 0},
  };
  for (const Case& c : cases) {
    WriteCardConfig(c.groups);
    // Empties the log first, so the count below covers this case's load alone.
    TakeLog();
    EXPECT_EQ(LoadCardConfig(), c.result) << c.name;
    std::vector<std::pair<uint8_t, std::string>> got;
    for (const auto& [id, resources] : CardGroupTable()) got.emplace_back(id, resources.surface);
    EXPECT_EQ(got, c.want) << c.name;
    // Each line adds 1 or 0, the result of the comparison, so other log lines do not disturb the
    // count.
    size_t lines = 0;
    for (const std::string& line : TakeLog())
      lines += line.find("[CARD_LOG]Load Card Prop Error : No GroupID ! ") != std::string::npos;
    EXPECT_EQ(lines, c.logLines) << c.name;
  }
  // Uses Write and not WriteCardConfig, so the table still holds the last case's entry; that it
  // ends up empty shows that LoadCardConfig drops old entries even when the parse fails.
  Write("CardConfig.XML", "<CardConfig><CardGroup");
  EXPECT_EQ(LoadCardConfig(), 0) << "a file that does not parse";
  EXPECT_TRUE(CardGroupTable().empty());
}

TEST_F(Cards, TheTableIsReadOnceARun) {
  int32_t w = 0, h = 0;
  ASSERT_EQ(GetCardSize(0, &w, &h), 1);
  EXPECT_EQ(w, 71);
  EXPECT_EQ(h, 96);
  // Plain Write leaves the table in place. WriteCardConfig would reset it, and the next
  // GetCardSize would then read the file without groups.
  Write("CardConfig.XML", "<CardConfig/>");
  EXPECT_EQ(GetCardSize(0, &w, &h), 1) << "not read again";
  EXPECT_EQ(GetCardSize(9, &w, &h), 0) << "an unknown group";
}

TEST_F(Cards, HoverLightsTheGlowAtOnceAndLeavingFadesItBy30) {
  uiPlayCards* hand = NewHand(10, 10);
  hand->SetCards({1}, TRUE);
  uiCard* card = hand->Cards(false).front();
  FadeLayer* glow = card->glowLayer();
  EXPECT_EQ(glow->opacity(), 0);
  card->OnMouseEnter();
  EXPECT_EQ(glow->opacity(), 255);
  card->OnMouseLeave();
  std::vector<int> seen;
  for (int i = 0; i < 10; ++i) {
    // The layer is updated directly, one call for each fade step, so no other element's update
    // takes part.
    glow->OnUpdate(0.02f);
    seen.push_back(glow->opacity());
  }
  // Eight steps of 30 bring 255 down to 15; the ninth would reach -15 and is held at 0.
  EXPECT_EQ(seen, (std::vector<int>{225, 195, 165, 135, 105, 75, 45, 15, 0, 0}));
  EXPECT_EQ(glow->GetAnimationState()->frames[0]->alpha, 0) << "applied to the look";
}

TEST_F(Cards, SelectingFadesTheTintInBy10To60AndOutBy5) {
  uiPlayCards* hand = NewHand(10, 10);
  hand->SetCards({1}, TRUE);
  uiCard* card = hand->Cards(false).front();
  FadeLayer* tint = card->checkedLayer();
  // Returns the opacity after every step. The layer keeps its opacity between calls, so the second
  // run starts at 60 and not at 0.
  auto run = [&](int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      tint->OnUpdate(0.02f);
      seen.push_back(tint->opacity());
    }
    return seen;
  };
  card->SetSelected(TRUE, FALSE);
  EXPECT_EQ(run(7), (std::vector<int>{10, 20, 30, 40, 50, 60, 60}));
  card->SetSelected(FALSE, FALSE);
  EXPECT_EQ(run(3), (std::vector<int>{55, 50, 45}));
  // The second argument skips the fade: the tint jumps from 45 to 60 without an update.
  card->SetSelected(TRUE, TRUE);
  EXPECT_EQ(tint->opacity(), 60) << "at once";
}

TEST_F(Cards, ATakenCardShowsItsPendingCodeWhenItsFlightEnds) {
  uiPlayCards* from = NewHand(10, 10);
  uiPlayCards* to = NewHand(10, 300);
  // The receiving hand must animate, or there would be no flight during which the code can be
  // pending.
  to->SetAnimate(1);
  // With this off, the card keeps its back code while it flies and holds 12 as its pending code.
  from->SetRevealTaken(0);
  from->SetCards({kCardBackCode}, TRUE);
  from->SetDealModes({0});
  // The hidden card is dealt out as code 12 to the other hand; 77 is the caller's value, which
  // comes back as lparam of the dealt notification.
  ASSERT_EQ(from->Deal({DealEntry{{12}, to, 77}}), 1);
  // Stops the test here if no card arrived, since front() on an empty vector is undefined.
  ASSERT_EQ(to->Cards(false).size(), 1u);
  uiCard* card = to->Cards(false).front();
  EXPECT_EQ(card->GetCode(), kCardBackCode) << "not revealed while it flies";
  EXPECT_TRUE(card->IsPending());
  // Enough update passes for the whole flight, as the full GetMoveSteps count below confirms.
  Frames(12);
  EXPECT_FALSE(card->IsPending());
  EXPECT_EQ(card->GetCode(), 12);
  EXPECT_EQ(card->GetMoveSteps(), kCardMoveSteps);
  EXPECT_EQ(card->GetY(), 20) << "landed in its slot";
  EXPECT_EQ(recorder_->Of(kNotifyHandDealt).size(), 1u);
  EXPECT_EQ(recorder_->Of(kNotifyHandDealt).front().lparam, 77);
}

TEST_F(Cards, ReleasedCardsAreReusedLastFirst) {
  uiPlayCards* hand = NewHand(10, 10);
  hand->SetCards({1, 2}, TRUE);
  // The pointers are saved before the clear, since the hand no longer lists the cards afterwards.
  // They stay comparable because released cards are kept in the pool.
  const std::vector<uiCard*> made = hand->Cards(false);
  EXPECT_EQ(hand->ClearCards(TRUE), 2);
  EXPECT_EQ(CardPoolSize(), 2u);
  EXPECT_EQ(AcquireCard(), made[1]);
  // Puts the taken card back, so the pool holds 2 again before the plain element is offered.
  ReleaseCard(made[1]);
  GUI plain;
  ReleaseCard(&plain);
  EXPECT_EQ(CardPoolSize(), 2u) << "only cards join the pool";
}

}  // namespace
}  // namespace chess::controls
