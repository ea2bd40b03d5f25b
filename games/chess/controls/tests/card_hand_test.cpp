// Hands: sizes and slots by rows, the rubber band, the deal modes' delays,
// removing by code, a direct layout's pending value, the random deal mode,
// clicks and their notices.
#include "cards_fixture.h"
#include "platform/kernel/crt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::CardsTest;
using Hands = CardsTest;

TEST_F(Hands, SizesAndSlots) {
  struct Case {
    const char* name;
    int32_t perRow;
    std::vector<int> selected;  // indexes
    int32_t width, height;
    std::vector<POINT> slots;  // of cards 0, 5 and 12
  };
  const Case cases[] = {
      {"one row", 0, {0, 3}, 311, 116, {{0, 0}, {100, 20}, {240, 20}}},
      {"five a row, a step of 16", 5, {}, 151, 148, {{0, 20}, {0, 36}, {40, 52}}},
  };
  for (const Case& c : cases) {
    uiPlayCards* hand = NewHand(10, 10);
    hand->SetCardsPerRow(c.perRow);
    hand->SetHorAlign(-1);
    hand->SetVerAlign(-1);
    ASSERT_EQ(hand->SetCards(Codes(1, 13), FALSE), 13) << c.name;
    const std::vector<uiCard*> cards = hand->Cards(false);
    for (int i : c.selected) hand->SetCardSelected(cards[static_cast<size_t>(i)], TRUE, TRUE);
    hand->Layout(TRUE, TRUE);
    EXPECT_EQ(hand->GetWidth(), c.width) << c.name;
    EXPECT_EQ(hand->GetHeight(), c.height) << c.name;
    const size_t probes[] = {0, 5, 12};
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(cards[probes[k]]->GetX(), c.slots[k].x) << c.name << " card " << probes[k];
      EXPECT_EQ(cards[probes[k]]->GetY(), c.slots[k].y) << c.name << " card " << probes[k];
    }
    if (!c.selected.empty()) {
      EXPECT_EQ(cards[3]->GetY(), 0) << "every selected card sits at 0";
    }
    EXPECT_FALSE(recorder_->Of(kNotifyHandSized).empty());
    hand->RemoveFromParent(TRUE);
  }
}

TEST_F(Hands, CentredAndBottomAlignedInALargerHand) {
  uiPlayCards* hand = NewHand(0, 0);
  hand->SetCards(Codes(1, 2), TRUE);
  hand->SetHorAlign(0);
  hand->SetVerAlign(1);
  hand->SetSize(300, 200);
  hand->Layout(TRUE, TRUE);
  EXPECT_EQ(hand->GetWidth(), 91) << "a layout sizes the hand to its cards first";
  EXPECT_EQ(hand->Cards(false)[1]->GetX(), 20);
}

TEST_F(Hands, TheRubberBand) {
  struct Case {
    const char* name;
    std::vector<int> selectedBefore;
    RECT band;  // in the hand
    std::vector<bool> selectedAfter;
    bool notified;
  };
  // Cards at x 0, 20, 40, 60, 80 (hit strips of 20, the last 71 wide).
  const Case cases[] = {
      {"over one card", {}, {22, 30, 38, 40}, {false, false, false, false, false}, false},
      {"over three unselected cards", {}, {5, 30, 45, 40}, {true, true, true, false, false}, true},
      {"over three selected cards", {0, 1, 2}, {5, 10, 45, 15}, {false, false, false, false, false}, true},
      {"selected and unselected: the unselected join", {1}, {5, 10, 45, 40}, {true, true, true, false, false}, true},
  };
  for (const Case& c : cases) {
    recorder_->notes.clear();
    uiPlayCards* hand = NewHand(100, 100);
    hand->SetRubberBand(1);
    hand->SetHorAlign(-1);
    hand->SetCards(Codes(1, 5), TRUE);
    const std::vector<uiCard*> cards = hand->Cards(false);
    for (int i : c.selectedBefore) hand->SetCardSelected(cards[static_cast<size_t>(i)], TRUE, TRUE);
    hand->Layout(TRUE, TRUE);
    hand->UpdateRubberBand(RECT{100 + c.band.left, 100 + c.band.top, 100 + c.band.right, 100 + c.band.bottom});
    const int result = hand->ApplyRubberBand();
    std::vector<bool> after;
    for (uiCard* card : cards) after.push_back(card->IsSelected() != 0);
    EXPECT_EQ(after, c.selectedAfter) << c.name;
    EXPECT_EQ(result != 0, c.notified) << c.name;
    for (uiCard* card : cards) EXPECT_EQ(card->overlayLayer()->opacity(), 0) << c.name << ": overlays back down";
    hand->RemoveFromParent(TRUE);
  }
}

TEST_F(Hands, ADragOverCardsPreviewsThenSelectsAndNotifies) {
  uiPlayCards* hand = NewHand(100, 100);
  hand->SetRubberBand(1);
  hand->SetHorAlign(-1);
  hand->SetCards(Codes(1, 5), TRUE);
  StartShell(30);
  const std::vector<uiCard*> cards = hand->Cards(false);
  MoveTo(105, 110);
  Button(platform::user::MouseButton::Left, true);
  ASSERT_TRUE(Pump([&] { return hand->dragging(); }));
  EXPECT_EQ(hand->HitTest(105, 110, TRUE), nullptr) << "an empty spot lets the mouse through";
  EXPECT_EQ(hand->HitTest(110, 130, TRUE), cards[0]);
  MoveTo(145, 160);
  ASSERT_TRUE(Pump([&] { return cards[1]->overlayLayer()->opacity() == 60; })) << "previewed";
  EXPECT_EQ(cards[3]->overlayLayer()->opacity(), 0);
  EXPECT_EQ(hand->GetShellRoleElement(::chess::engine::kRoleFocus), hand);
  Button(platform::user::MouseButton::Left, false);
  ASSERT_TRUE(Pump([&] { return !hand->dragging(); }));
  EXPECT_TRUE(cards[0]->IsSelected() && cards[1]->IsSelected() && cards[2]->IsSelected());
  EXPECT_FALSE(cards[3]->IsSelected());
  EXPECT_EQ(recorder_->Of(kNotifyHandBanded).size(), 1u);
}

TEST_F(Hands, AClickTogglesTheCardAndTellsTheCode) {
  uiPlayCards* hand = NewHand(0, 0);
  hand->SetCards({5, 6}, TRUE);
  uiCard* card = hand->Cards(false)[1];
  card->OnLButton(3, 3, ::chess::engine::kButtonClick);
  EXPECT_TRUE(card->IsSelected());
  EXPECT_EQ(card->GetY(), 0) << "raised at once";
  card->OnLButton(3, 3, ::chess::engine::kButtonDoubleClick);
  EXPECT_TRUE(card->IsSelected()) << "a double click only tells";
  const std::vector<::chess::engine::test::Note> want = {{hand, kNotifyHandClick, 2, 6}, {hand, kNotifyHandClick, 3, 6}};
  EXPECT_EQ(recorder_->Of(kNotifyHandClick), want);
  card->OnRButton(1, 1, ::chess::engine::kButtonDown);
  EXPECT_EQ(recorder_->Of(kNotifyHandRButton).size(), 1u) << "a right button is passed on";
}

TEST_F(Hands, DealModesDelayTheFlights) {
  struct Case {
    int32_t mode;
    std::vector<size_t> delays;
    bool shadowOffset;
  };
  const Case cases[] = {{3, {1, 2}, true}, {1, {0, 0}, true}, {0, {0, 0}, false}, {2, {1, 2}, true}};
  for (const Case& c : cases) {
    uiPlayCards* from = NewHand(0, 0);
    uiPlayCards* to = NewHand(0, 300);
    to->SetAnimate(1);
    from->SetCards({1, 2, 3}, TRUE);
    from->SetDealModes({c.mode});
    ASSERT_EQ(from->Deal({DealEntry{{1, 2}, to, 5}}), 1);
    const std::vector<uiCard*> flying = to->Cards(false);
    ASSERT_EQ(flying.size(), 2u) << c.mode;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(IdleSteps(*flying[i]), c.delays[i]) << "mode " << c.mode << " card " << i;
      EXPECT_EQ(flying[i]->shadowLayer()->GetX() == 5, c.shadowOffset) << "mode " << c.mode;
    }
    EXPECT_EQ(from->CountCards(), 1);
    EXPECT_EQ(to->moving(), 2);
    from->RemoveFromParent(TRUE);
    to->RemoveFromParent(TRUE);
  }
}

TEST_F(Hands, TheDealModeIsDrawnFromTheGenerator) {
  uiPlayCards* from = NewHand(0, 0);
  uiPlayCards* to = NewHand(0, 300);
  to->SetAnimate(1);
  from->SetCards({1, 2}, TRUE);
  EXPECT_EQ(from->Deal({DealEntry{{1}, to, 0}}), 0) << "no modes";
  EXPECT_EQ(to->CountCards(), 0);
  from->SetDealModes({0, 3});
  platform::srand(1);  // the first draw is 41: the second mode
  ASSERT_EQ(from->Deal({DealEntry{{1, 2}, to, 0}}), 1);
  EXPECT_EQ(IdleSteps(*to->Cards(false)[1]), 2u) << "mode 3 waits two frames for the second card";
  to->SetDealModes({9});
  EXPECT_EQ(to->CountCards(), 2);
  EXPECT_EQ(to->Deal({DealEntry{{1}, from, 0}}), 1);
  EXPECT_EQ(to->CountCards(), 2) << "a mode above 7 deals nothing";
}

TEST_F(Hands, RemovingCardsByCode) {
  uiPlayCards* hand = NewHand(0, 0);
  hand->SetCards({4, 9, 4, 7}, TRUE);
  EXPECT_EQ(hand->RemoveCards({9, 9}, TRUE), 2);
  std::vector<uint8_t> left;
  hand->GetCards(&left);
  EXPECT_EQ(left, (std::vector<uint8_t>{4, 7})) << "the 9 and the first other card";
  EXPECT_EQ(hand->RemoveCards({kCardBackCode}, TRUE), 1) << "a hand of faces loses from its start";
  left.clear();
  hand->GetCards(&left);
  EXPECT_EQ(left, (std::vector<uint8_t>{7}));
}

TEST_F(Hands, SelectionReadBack) {
  uiPlayCards* hand = NewHand(0, 0);
  hand->SetCards({1, 2, 3, 4, 5}, TRUE);
  const uint8_t wanted[] = {4, 2, 9};
  EXPECT_EQ(hand->SelectCards(wanted, 3), 2) << "a code no card holds is skipped";
  std::vector<uint8_t> selected, span;
  hand->GetSelectedCards(&selected);
  hand->GetSelectedSpan(&span);
  EXPECT_EQ(selected, (std::vector<uint8_t>{2, 4}));
  EXPECT_EQ(span, (std::vector<uint8_t>{2, 3, 4}));
  EXPECT_EQ(hand->DeselectAll(), 2);
  hand->GetSelectedSpan(&span);
  EXPECT_TRUE(span.empty());
}

TEST_F(Hands, APendingValueIsAnnouncedByADirectLayout) {
  uiPlayCards* hand = NewHand(0, 0);
  hand->SetPendingNotify(5);
  EXPECT_TRUE(recorder_->Of(kNotifyHandDealt).empty());
  hand->SetPendingNotify(6);
  hand->Layout(FALSE, TRUE);
  const std::vector<::chess::engine::test::Note> want = {{hand, kNotifyHandDealt, 0, 5}, {hand, kNotifyHandDealt, 0, 6}};
  EXPECT_EQ(recorder_->Of(kNotifyHandDealt), want) << "the earlier value first, then at once with nothing shown";
  EXPECT_EQ(hand->pendingValue(), 0);
}

TEST_F(Hands, AnotherGroupGivesTheCardsItsPicturesAndSize) {
  ListLooks();
  WriteCardConfig(R"(<CardGroup GroupID="0" ResSurface="Cards.Face"/><CardGroup GroupID="1" ResSurface="Cards.Tall"/>)");
  uiPlayCards* hand = NewHand(0, 0);
  hand->SetCards({1, 2, 3}, TRUE);
  EXPECT_EQ(hand->GetHeight(), 96 + 20);
  hand->SetGroup(1, FALSE);
  EXPECT_EQ(hand->Cards(false)[0]->GetWidth(), 71) << "not before a refresh";
  hand->SetGroup(1, TRUE);
  EXPECT_STREQ(hand->Cards(false)[0]->faceLayer()->GetCreationRecord().lookName, "Cards.Tall");
  EXPECT_EQ(hand->Cards(false)[0]->GetWidth(), 60);
  EXPECT_EQ(hand->GetWidth(), 40 + 60);
  EXPECT_EQ(hand->GetHeight(), 116 + 20);
}

}  // namespace
}  // namespace chess::controls
