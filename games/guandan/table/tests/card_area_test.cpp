// Card areas with a 27-card hand in a headless window: the arrangement as a
// table, clicks, shift ranges, double-click groups, dragging and the right
// button by injected mouse input; removing and raising by records.
#include "card_fixture.h"
#include "platform/user/display.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guandan {
namespace {

using test::ParseCards;

// Checks card areas by what can be observed: positions, raised indexes, card order and recorded
// notifications. The input tests build a list of steps from clicks, mouse moves and buttons, and
// RunSteps plays it. Lambdas in the list take snapshots at their moment, and the expectations
// compare these after the run. Steps of one test work on the same hand, so what an earlier step
// raised or moved is still there for the next one unless a step lowers or clears it.
class CardAreas : public test::CardWindow {};

// One area goes through the whole table, so each row also shows that nothing of the layout before
// it remains. The empty row comes last and must shrink two rows of cards back to one face.
TEST_F(CardAreas, ArrangementByCountAlignAndRows) {
  constexpr int32_t W = test::kFaceWidth, H = test::kFaceHeight;
  struct Case {
    int count;
    int32_t align;
    int32_t firstX;  // of card 0
    int32_t firstY;
    int32_t lastX;  // of the last card
    int32_t lastY;
    SIZE size;
  };
  // Cards step 18 to the right and rows 29 down, with 18 kept free on top for raised cards. Of 30
  // cards the lower row takes 27 and the upper row 3, which leaves 24 x 18 = 432 free there: right
  // alignment starts at 432, centring at 216.
  const Case cases[] = {
      {5, CardArea::kAlignLeft, 0, 18, 72, 18, {4 * 18 + W, H + 18}},
      {5, CardArea::kAlignCentre, 0, 18, 72, 18, {4 * 18 + W, H + 18}},  // the row fills the area
      {27, CardArea::kAlignLeft, 0, 18, 26 * 18, 18, {26 * 18 + W, H + 18}},
      {30, CardArea::kAlignCentre, 216, 18, 26 * 18, 18 + 29, {26 * 18 + W, 29 + H + 18}},
      {30, CardArea::kAlignRight, 432, 18, 26 * 18, 18 + 29, {26 * 18 + W, 29 + H + 18}},
      {30, CardArea::kAlignLeft, 0, 18, 26 * 18, 18 + 29, {26 * 18 + W, 29 + H + 18}},
      {0, CardArea::kAlignLeft, 0, 0, 0, 0, {W, H}},
  };
  auto* area = Add<CardArea>(0, 0);
  EXPECT_EQ(area->GetSize().cx, W) << "a new area is one face";
  std::vector<GuandanCard> cards = test::DoublePack();
  for (const Case& c : cases) {
    area->SetAlign(c.align);
    // Asserted, since CardAt below relies on the cards being in place.
    ASSERT_EQ(area->SetCards(cards.data(), c.count, true), c.count);
    EXPECT_EQ(area->GetSize().cx, c.size.cx) << c.count << " align " << c.align;
    EXPECT_EQ(area->GetSize().cy, c.size.cy) << c.count << " align " << c.align;
    // An empty area has no card to look at, so only its size is checked; it has no free strip on
    // top either.
    if (c.count == 0) continue;
    EXPECT_EQ(area->CardAt(0)->GetPosition().x, c.firstX) << c.count << " align " << c.align;
    EXPECT_EQ(area->CardAt(0)->GetPosition().y, c.firstY) << c.count;
    EXPECT_EQ(area->CardAt(c.count - 1)->GetPosition().x, c.lastX) << c.count;
    EXPECT_EQ(area->CardAt(c.count - 1)->GetPosition().y, c.lastY) << c.count;
  }
  // Raised cards stand 18 higher; records with marks come in raised.
  cards[1].mark = 1;
  area->SetAlign(CardArea::kAlignLeft);
  area->SetCards(cards.data(), 3, true);
  EXPECT_EQ(area->CardAt(1)->GetPosition().y, 0);
  EXPECT_EQ(area->CardAt(2)->GetPosition().y, 18);
  // Spacing and rows of 0 become 1.
  area->SetSpacing(0, 0);
  EXPECT_EQ(area->StepX(), 1);
  area->SetPerRow(0);
  EXPECT_EQ(area->PerRow(), 1);
}

TEST_F(CardAreas, ASmallScreenGivesTighterRowsAndSmallAreasGrid) {
  // The row step is fixed when an area is created, so the screen size has to be set before each
  // Add. The first area keeps 14 although the screen has grown by the time it is read.
  platform::user::SetScreenSize(800, 600);
  auto* tight = Add<CardArea>(0, 0);
  platform::user::SetScreenSize(1024, 768);
  auto* plain = Add<CardArea>(0, 0);
  EXPECT_EQ(tight->StepY(), 14);
  EXPECT_EQ(plain->StepY(), 29);

  auto* small = Add<SmallCardArea>(0, 0);
  std::vector<GuandanCard> cards = test::DoublePack();
  ASSERT_EQ(small->SetCards(cards.data(), 31), 31);
  // A row holds 30 small cards, so the 31st, index 30, opens the second row.
  EXPECT_EQ(small->GetSize().cx, 29 * test::kSmallWidth + test::kSmallWidth);
  EXPECT_EQ(small->GetSize().cy, test::kSmallHeight + test::kSmallHeight) << "two rows";
  EXPECT_EQ(small->GetChildAt(30)->GetPosition().y, test::kSmallHeight);
  ASSERT_EQ(small->SetCards(cards.data(), 3), 3);
  // Of the 31 pictures shown before, 3 are in use again and 28 are left over.
  EXPECT_EQ(PooledSmallCards(), 28u) << "the pictures went back to the pool";
  EXPECT_EQ(small->GetSize().cy, test::kSmallHeight);
  // A record that is no valid card is not counted, so the call returns 0.
  const GuandanCard bad{5, 2, 0};
  EXPECT_EQ(small->SetCards(&bad, 1), 0);
}

TEST_F(CardAreas, AClickTogglesACardAndReportsIt) {
  CardArea* hand = Hand();
  std::vector<std::vector<int>> seen;
  // Copies the raised indexes during the run; afterwards the second click has already lowered the
  // card again.
  auto look = [&] { seen.push_back(RaisedIndexes(*hand)); };
  ASSERT_TRUE(RunSteps(Join({Click(4), {look}, Click(4), {look}})));
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{4}, {}}));
  const auto notes = notes_.NotesOf(kNotifySelectionChanged);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].lparam, 4);
  // The notification carries the address of the card's own record, not of a copy, and the index
  // beside it.
  EXPECT_EQ(reinterpret_cast<GuandanCard*>(notes[0].wparam), &hand->CardAt(4)->Card());
  EXPECT_EQ(hand->CardAt(4)->GetPosition().y, 18);
}

TEST_F(CardAreas, ShiftClickRaisesTheRangeFromTheLastRaised) {
  CardArea* hand = Hand();
  struct Seen {
    std::vector<int> raised;
    std::vector<LPARAM> indexes;  // of the notes
  };
  std::vector<Seen> seen;
  auto shift = [](bool down) { return [down] { platform::user::InjectKey(VK_SHIFT, down); }; };
  // Clears the notes and lowers the hand after each snapshot, so the second half starts afresh.
  // LowerAll comes after the clearing, and as the second list begins with the click on 9, it must
  // send no note itself.
  auto look = [&] {
    Seen s{RaisedIndexes(*hand), {}};
    for (const auto& note : notes_.NotesOf(kNotifySelectionChanged)) s.indexes.push_back(note.lparam);
    seen.push_back(s);
    notes_.notes.clear();
    hand->LowerAll(true);
  };
  ASSERT_TRUE(RunSteps(Join({Click(3), {shift(true)}, Click(9), {shift(false), look},  //
                             Click(9), {shift(true)}, Click(3), {shift(false), look}})));
  ASSERT_EQ(seen.size(), 2u);
  const std::vector<int> range{3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(seen[0].raised, range);
  // Index 3 stands twice because the plain click reports it and the shift walk reports its
  // starting card again.
  EXPECT_EQ(seen[0].indexes, (std::vector<LPARAM>{3, 3, 4, 5, 6, 7, 8, 9})) << "the click, then the walk forwards";
  EXPECT_EQ(seen[1].raised, range);
  EXPECT_EQ(seen[1].indexes, (std::vector<LPARAM>{9, 9, 8, 7, 6, 5, 4, 3})) << "backwards";
}

TEST_F(CardAreas, ADoubleClickRaisesTheGroupPassingOverTheWildCard) {
  CardArea* hand = Hand();
  std::vector<int> sevens, eight;
  // The hand is lowered between the two double clicks, otherwise the sevens would still show in
  // the second snapshot.
  ASSERT_TRUE(RunSteps(Join({DoubleClick(9), {[&] { sevens = RaisedIndexes(*hand); }},
                             {[&] { hand->LowerAll(true); }}, DoubleClick(13),
                             {[&] { eight = RaisedIndexes(*hand); }}})));
  EXPECT_EQ(sevens, (std::vector<int>{9, 11, 12})) << "7d, 7c and 7s; the wild 7h stays down";
  EXPECT_EQ(hand->CardAt(10)->GetPosition().y, 18);
  // The first click raised the single 8, the double click toggled it back.
  EXPECT_EQ(eight, (std::vector<int>{}));
}

TEST_F(CardAreas, DraggingRaisedCardsToEitherEnd) {
  CardArea* hand = Hand("3d 4d 5d 6d 7d 8d 9d 10d");
  // Hand at x 40, 8 cards: 7 x 18 + 71 = 197 wide.
  bool shownAfterSmallMove = true, shownWhileDragging = false;
  std::string right, left;
  // Over(i) is worked out while the list is built, before any step runs. It therefore means the
  // place of index i, not a certain card: after the first drop, press(6) takes hold of the 4d that
  // has moved there.
  auto press = [&](int i) { return std::vector<Step>{MouseTo(Over(i).x, Over(i).y), LeftButton(true)}; };
  ASSERT_TRUE(RunSteps(Join({
      Click(1), Click(2),
      press(1), {MouseTo(Over(1).x + 5, Over(1).y)}, {[] {}}, {[&] { shownAfterSmallMove = drag_->IsVisible(); }},
      {MouseTo(600, Over(1).y)}, {[] {}}, {[&] { shownWhileDragging = drag_->IsVisible() && drag_->GetCount() == 2; }},
      {LeftButton(false)}, {[&] { right = Order(*hand); }},
      press(6), {MouseTo(2, Over(6).y)}, {[] {}}, {LeftButton(false)}, {[&] { left = Order(*hand); }},
  })));
  EXPECT_FALSE(shownAfterSmallMove) << "5 pixels show no drag image";
  EXPECT_TRUE(shownWhileDragging);
  // The hand ends at 40 + 197 = 237, so a drop at x 600 lies to its right and the raised pair goes
  // to the end. The drop at x 2 lies left of it and puts the pair in front.
  EXPECT_EQ(right, "3d 6d 7d 8d 9d 10d 4d 5d");
  EXPECT_EQ(left, "4d 5d 3d 6d 7d 8d 9d 10d");
  EXPECT_FALSE(drag_->IsVisible());
  EXPECT_FALSE(CardArea::IsDragging());
}

TEST_F(CardAreas, DroppingOnAHoveredCardInsertsAfterIt) {
  CardArea* hand = Hand("3d 4d 5d 6d 7d 8d");
  std::string order;
  // The click leaves card 0 standing 18 higher, so the press aims 18 above its resting place.
  ASSERT_TRUE(RunSteps(Join({
      Click(0),
      {MouseTo(Over(0).x, Over(0).y - 18), LeftButton(true)},
      {MouseTo(Over(4).x, Over(4).y), [] {}, LeftButton(false), [&] { order = Order(*hand); }},
  })));
  // The pointer is over index 4, the 7d. Taking out the 3d moves the 7d to index 3, and the 3d
  // follows it at index 4.
  EXPECT_EQ(order, "4d 5d 6d 7d 3d 8d");
  EXPECT_EQ(RaisedIndexes(*hand), (std::vector<int>{4})) << "the moved card stays raised";
}

TEST_F(CardAreas, TheRightButtonPlaysOrCancelsADrag) {
  CardArea* hand = Hand("3d 4d 5d 6d 7d");
  auto right = [this](bool down) {
    return [down] { platform::user::InjectMouseButton(platform::user::MouseButton::Right, down); };
  };
  std::vector<int> raisedBeforeCancel;
  // Starts at a value the expectation rejects, so the test fails if the counting step does not
  // run.
  size_t playsAfterCancel = 9;
  // The second right click comes while the left button is still held after a 40 pixel move. The
  // left button is released last, so the final check also covers that late release.
  ASSERT_TRUE(RunSteps(Join({
      {MouseTo(Over(1).x, Over(1).y), right(true), {[] {}}, right(false), {[] {}}},
      Click(2), Click(3),
      {MouseTo(Over(2).x, Over(2).y), LeftButton(true), MouseTo(Over(2).x + 40, Over(2).y), {[] {}}},
      {[&] { raisedBeforeCancel = RaisedIndexes(*hand); }},
      {MouseTo(Over(0).x, Over(0).y), right(true), {[] {}}, right(false), {[] {}}},
      {[&] { playsAfterCancel = notes_.Count(kNotifyPlayRequest); }},
      {LeftButton(false)},
  })));
  // Without this check the empty result at the end could also come from cards that were never
  // raised.
  EXPECT_EQ(raisedBeforeCancel, (std::vector<int>{2, 3}));
  EXPECT_EQ(playsAfterCancel, 1u) << "the first right click asks to play, the one during the drag does not";
  EXPECT_EQ(RaisedIndexes(*hand), (std::vector<int>{})) << "a right click during a drag lowers every card";
}

TEST_F(CardAreas, RemovingAndRaisingByRecords) {
  auto* backs = Add<CardArea>(0, 0);
  const std::vector<GuandanCard> ten(10, GuandanCard{0, 0, 0});
  ASSERT_EQ(backs->SetCards(ten.data(), 10, true), 10);
  CardSprite* fourth = backs->CardAt(3);
  const std::vector<GuandanCard> played = ParseCards("3d 4d 5d");
  // The backs match none of the three records, so backs are taken from the front instead: 10 - 3 =
  // 7, and the card that was at index 3 is now first.
  EXPECT_EQ(backs->RemoveCards(played.data(), 3, true), 3);
  EXPECT_EQ(backs->GetCount(), 7);
  EXPECT_EQ(backs->CardAt(0), fourth) << "the first three backs went";

  CardArea* hand = Hand("5d 5d 6c 7h");
  EXPECT_FALSE(hand->RaiseCards(nullptr, 0));
  const std::vector<GuandanCard> pick = ParseCards("5d 7h");
  EXPECT_TRUE(hand->RaiseCards(pick.data(), 2));
  // The hand holds two 5d, but one record raises only one of them, the first.
  EXPECT_EQ(RaisedIndexes(*hand), (std::vector<int>{0, 3}));
  // With a null target the call just returns the count.
  EXPECT_EQ(hand->GetRaisedCards(nullptr), 2);
  EXPECT_EQ(notes_.Count(kNotifySelectionChanged), 0u) << "no notification";
  // The raised 5d goes before the plain one.
  const std::vector<GuandanCard> five = ParseCards("5d");
  hand->RemoveCards(five.data(), 1, true);
  EXPECT_EQ(Order(*hand), "5d 6c 7h");
  // The 7h has moved from 3 to 2. Had the plain 5d gone instead, index 0 would be raised as well.
  EXPECT_EQ(RaisedIndexes(*hand), (std::vector<int>{2}));
  EXPECT_EQ(hand->FindFirstByRaised(false), hand->CardAt(0));
  EXPECT_EQ(hand->FindLastByRaised(true), hand->CardAt(2));
}

}  // namespace
}  // namespace guandan
