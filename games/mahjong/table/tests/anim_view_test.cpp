// The view's deal animation and discard flights on the frozen test clock,
// driven by its per-frame update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "mahjong/table/tile_areas.h"
#include "view_window.h"

namespace mahjong {
namespace {

namespace m = messages;

std::vector<MahjongTile> Codes(const std::vector<TileWord>& words) {
  std::vector<MahjongTile> codes;
  for (const TileWord& w : words) codes.push_back(w.code);
  return codes;
}

// Fixture for these tests. The own player sits at server seat 0, which the view shows as view seat
// 1, so server seat 1 is view seat 0. Messages take server seats, while Hand, Pile, Showing and
// PendingTimer take view seats, so the two numberings are opposite throughout this file.
class AnimView : public test::ViewWindow {
 protected:
  // A hand begins with the own server seat 0 (view seat 1) dealt first
  // from wall place `position`.
  void BeginHand(uint8_t position) {
    SeatBoth(0);
    ASSERT_EQ(view_->OnGameMessage(m::kNewHand, nullptr, 0), 1);
    m::HandSetup setup{};
    setup.wallStartPosition = position;
    setup.firstSeat = 0;
    setup.dealerSeat = 0;
    setup.entryCount = 8;
    ASSERT_EQ(Send(setup), 1);
    m::WallTiles wall{};
    wall.count = 80;
    // The tiles must be nonzero, because a zero code marks a wall place as empty.
    std::memset(wall.tiles, 0x19, wall.count);
    ASSERT_EQ(Send(wall), 1);
  }
  void SendHand(uint16_t seat, int count) {
    m::SeatHand hand{};
    hand.seat = seat;
    hand.concealedCount = static_cast<uint8_t>(count);
    // Codes repeat after nine tiles: a count of 14 gives 0x11 to 0x19 and then 0x11 to 0x15 again,
    // which is the sorted hand the deal test expects at its end.
    for (int i = 0; i < count; ++i) hand.concealed[i] = static_cast<MahjongTile>(0x11 + i % 9);
    ASSERT_EQ(Send(hand), 1);
  }
  std::vector<MahjongTile> Pile(int v) const { return Codes(CollectPile(view_->Pile(v))); }
  static std::vector<TileWord> CollectPile(DiscardPile* pile) {
    std::vector<TileWord> words;
    for (HandRow* row : pile->Rows())
      for (const TileWord& w : row->AllWords()) words.push_back(w);
    return words;
  }
};

// Runs the deal twice, with and without the arming message. Both runs must last equally long and
// report once. Only the armed run has its tile counts compared, as it is the one known to start
// from an empty table.
TEST_F(AnimView, TheDealShowsTwentyOneFramesAndThenReportsItselfShown) {
  for (const bool armed : {true, false}) {
    SCOPED_TRACE(armed ? "armed first" : "never armed");
    ASSERT_TRUE(Build(1000, 700));
    BeginHand(10);
    if (armed) {
      // The second field is 0 to arm and 1 to play. Arming has to precede the hands, since the
      // first frame is the table as it stood when armed; armed later, it would already hold the
      // tiles.
      ASSERT_EQ(Send(m::DealTiles{0, 0}), 1);
    }
    SendHand(0, 14);
    SendHand(1, 13);
    EXPECT_EQ(view_->Hand(1)->IsVisible(), !armed) << "the hands wait for the frames while armed";
    ASSERT_EQ(Send(m::DealTiles{0, 1}), 1);
    EXPECT_TRUE(view_->Busy());
    std::vector<size_t> ownCounts;
    // 21 frames are the armed table, four rounds of four frames, the drawn-tile frame and three
    // face-down ones. The own count rises in the first frame of a round: 4, 8, 12, then 14.
    for (int frame = 0; frame < 21; ++frame) {
      Update(200);
      ownCounts.push_back(view_->Hand(1)->CollectWords().size());
    }
    if (armed) {
      // From the empty table by four at a time (the own seat first), the
      // drawn-tile frame, three face-down frames.
      EXPECT_EQ(ownCounts, (std::vector<size_t>{0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 14, 14, 14, 14, 14, 14,
                                                14, 14}));
    }
    const std::vector<TileWord> down = view_->Hand(0)->CollectWords();
    ASSERT_EQ(down.size(), 13u);
    for (const TileWord& w : down) EXPECT_EQ(w.code, kFaceDownTile);
    EXPECT_TRUE(SentOf(m::kDealShown).empty()) << "the end comes one interval after the last frame";
    EXPECT_TRUE(view_->Busy());
    // 199 ms and then 1 ms make up the full 200 ms interval, so the report is pinned to the exact
    // tick and not merely to some later update.
    Update(199);
    EXPECT_TRUE(SentOf(m::kDealShown).empty());
    Update(1);
    EXPECT_EQ(SentOf(m::kDealShown), (std::vector<std::vector<uint8_t>>{{0, 0}}));
    EXPECT_FALSE(view_->Busy());
    EXPECT_FALSE(view_->DealArmed());
    std::vector<MahjongTile> own = Codes(view_->Hand(1)->CollectWords());
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<MahjongTile>{0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15, 0x16, 0x17,
                                             0x18, 0x19}));
    // Another 4000 ms, long enough for a whole second run to show itself if the timer were still
    // going.
    for (int i = 0; i < 20; ++i) Update(200);
    EXPECT_EQ(SentOf(m::kDealShown).size(), 1u) << "sent once";
    // The second pass needs a fresh window and view. SetUp follows TearDown here so that the
    // framework's own TearDown after the test body again has something to take down.
    TearDown();
    SetUp();
  }
}

// TileDiscard shows the tile beside the pile, and PendingDiscard with first field 0 starts its
// flight of 1000 ms. The tile joins the pile when that time is over or when the same seat's next
// discard arrives, whichever is first.
TEST_F(AnimView, ADiscardFliesIntoThePileASecondLaterOrWhenTheNextComes) {
  ASSERT_TRUE(Build(1000, 700));
  BeginHand(0);
  SendHand(1, 13);
  // The opposite seat (server 1, view 0) discards twice, half a second apart.
  ASSERT_EQ(Send(m::TileDiscard{1, 0x21, 0}), 1);
  ASSERT_EQ(Send(m::PendingDiscard{0, 1, 0, 0x21}), 1);
  EXPECT_TRUE(view_->Showing(0)->IsVisible());
  EXPECT_TRUE(Pile(0).empty());
  Update(500);
  EXPECT_TRUE(Pile(0).empty()) << "still in flight";
  // Comes 500 ms into the first flight. The earlier tile must land before the new one takes over
  // the single showing place, or it would be lost from the pile.
  ASSERT_EQ(Send(m::TileDiscard{1, 0x22, 0}), 1);
  EXPECT_EQ(Pile(0), std::vector<MahjongTile>{0x21}) << "the first is in the pile before the second shows";
  EXPECT_EQ(view_->Showing(0)->Word().code, 0x22);
  EXPECT_TRUE(view_->Showing(0)->IsVisible());
  ASSERT_EQ(Send(m::PendingDiscard{0, 1, 0, 0x22}), 1);
  // The second flight counts from its own PendingDiscard: at 999 ms it is still shown, and 1 ms
  // later it is in the pile.
  Update(999);
  EXPECT_EQ(Pile(0), std::vector<MahjongTile>{0x21});
  EXPECT_TRUE(view_->Showing(0)->IsVisible());
  Update(1);
  std::vector<MahjongTile> pile = Pile(0);
  std::sort(pile.begin(), pile.end());  // the opposite pile's rows run right to left
  EXPECT_EQ(pile, (std::vector<MahjongTile>{0x21, 0x22}));
  EXPECT_FALSE(view_->Showing(0)->IsVisible());
  EXPECT_FALSE(view_->PendingTimer(0).IsRunning());
}

TEST_F(AnimView, AWithdrawnDiscardHidesTheShowingTileAndAddsNothing) {
  ASSERT_TRUE(Build(1000, 700));
  BeginHand(0);
  ASSERT_EQ(Send(m::TileDiscard{0, 0x31, 0}), 1);
  ASSERT_EQ(Send(m::PendingDiscard{0, 0, 0, 0x31}), 1);
  Update(300);
  // First field 1 withdraws the discard. The showing tile and the pending code are both cleared at
  // once, without waiting for the flight time.
  ASSERT_EQ(Send(m::PendingDiscard{1, 0, 0, 0x31}), 1);
  EXPECT_FALSE(view_->Showing(1)->IsVisible());
  EXPECT_EQ(view_->PendingTile(1), 0);
  // With the 300 ms before it this passes the 1000 ms flight time, so a timer left running would
  // have put the tile into the pile by now.
  Update(1000);
  EXPECT_TRUE(Pile(1).empty());
  EXPECT_FALSE(view_->PendingTimer(1).IsRunning());
  EXPECT_FALSE(view_->Showing(1)->IsVisible());
}

}  // namespace
}  // namespace mahjong
