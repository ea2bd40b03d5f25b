// The deal animation's frames, built at once, and their timing on the
// ticks handed in.
#include "mahjong/table/deal_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mahjong {
namespace {

// A table with a wall of `wall` tiles (all 0x11) and the dealt hands.
MahjongTableRecord Table(int count0, int count1, int16_t firstSeat, uint32_t position, uint8_t wall = 80) {
  MahjongTableRecord table;
  std::vector<MahjongTile> tiles(wall, 0x11);
  table.SetWall(tiles.data(), wall);
  const int counts[2] = {count0, count1};
  for (int s = 0; s < 2; ++s) {
    std::vector<MahjongTile> hand;
    // Seat 0 gets codes from 0x21 and seat 1 from 0x31, so a frame that mixed up the two hands
    // would not compare equal.
    for (int i = 0; i < counts[s]; ++i) hand.push_back(static_cast<MahjongTile>(0x21 + s * 0x10 + i % 9));
    table.SetHand(s, hand.data(), static_cast<uint8_t>(hand.size()));
  }
  // The drawn tile is kept apart from the dealt hand and belongs to the first seat alone. Its code
  // 0x53 occurs in neither hand, so it can be recognised in a frame.
  table.SetDrawn(firstSeat, 0x53, 1);
  table.firstSeat = firstSeat;
  table.wallStartPosition = position;
  return table;
}

// Stands in for the view. It stores a copy of each frame, since the reference is only handed over
// for the call, and counts the end reports so that a repeated one shows up.
class Recorder : public DealAnimationView {
 public:
  void ShowFrame(const DealFrame& frame) override { shown.push_back(frame); }
  void Finished() override { ++finished; }
  std::vector<DealFrame> shown;
  int finished = 0;
};

TEST(DealAnimation, HandsGrowByFourAndEndWithTheDrawnTileAndThreeFaceDownFrames) {
  struct Case {
    int count0, count1;
    int16_t firstSeat;
    // One armed frame, four frames for each round of up to four tiles a seat, and four closing
    // frames. The longer hand sets the rounds: 14 needs four, so 1 + 16 + 4 = 21; 17 needs five,
    // giving 25. Empty hands still get one round, giving 9.
    size_t frames;  // the first (the armed table) included
  } const cases[] = {
      {13, 14, 1, 21}, {14, 13, 0, 21}, {13, 14, 0, 21}, {1, 1, 1, 9}, {0, 0, 0, 9}, {16, 17, 1, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count0 << "/" << c.count1 << " first " << c.firstSeat);
    const MahjongTableRecord dealt = Table(c.count0, c.count1, c.firstSeat, 40);
    DealAnimation deal;
    deal.Arm(MahjongTableRecord{});
    // Play builds the whole list of frames at once, so it can be examined here without a single
    // Tick.
    deal.Play(dealt, 1000, 200);
    const auto& frames = deal.Frames();
    ASSERT_EQ(frames.size(), c.frames);
    EXPECT_EQ(frames[0].concealedCount[0] + frames[0].concealedCount[1], 0) << "the armed table comes first";
    EXPECT_EQ(frames[0].sound, "");
    // Each step gives the visited seat up to four tiles more, from the
    // front of its dealt hand; the first seat is visited first.
    const DealFrame& firstStep = frames[1];
    // The minimum covers hands shorter than one step: a hand of 1 shows one tile here and an empty
    // hand none.
    EXPECT_EQ(firstStep.concealedCount[c.firstSeat], std::min(4, c.firstSeat == 0 ? c.count0 : c.count1));
    EXPECT_EQ(firstStep.concealedCount[1 - c.firstSeat], 0);
    EXPECT_EQ(firstStep.sound, "game.snd_selected");
    // Counted from the end, because the number of rounds varies: the last dealing frame is at size
    // - 5, the drawn tile at size - 4 and the face-down frames at the last three. For 21 frames
    // these are 16, 17 and 18 to 20.
    const DealFrame& full = frames[c.frames - 5];
    for (int s = 0; s < 2; ++s) {
      // Asserted before the comparison below, which runs over the frame's count and relies on the
      // dealt hand being as long.
      ASSERT_EQ(full.concealedCount[s], dealt.handCount[s]);
      EXPECT_TRUE(std::equal(full.concealed[s], full.concealed[s] + full.concealedCount[s], dealt.handTiles[s]));
    }
    EXPECT_EQ(full.drawnFlag[c.firstSeat], 0);
    const DealFrame& drawn = frames[c.frames - 4];
    EXPECT_EQ(drawn.drawnFlag[c.firstSeat], 1);
    EXPECT_EQ(drawn.drawn[c.firstSeat], 0x53);
    // The drawn tile is seen face up for this one frame before everything is turned.
    EXPECT_EQ(drawn.turned, 0);
    for (size_t i = c.frames - 3; i < c.frames; ++i) {
      const DealFrame& down = frames[i];
      EXPECT_EQ(down.turned, 1);
      for (int s = 0; s < 2; ++s)
        EXPECT_TRUE(std::all_of(down.concealed[s], down.concealed[s] + down.concealedCount[s],
                                [](MahjongTile t) { return t == kFaceDownTile; }));
      EXPECT_EQ(down.drawn[c.firstSeat], kFaceDownTile);
    }
  }
}

// Follows the wall through the frames. Places go down by one from the start position and wrap from
// 0 to the last place: position 1 in a wall of 10 gives 1, 0, 9, 8, 7.
TEST(DealAnimation, TheDealTakesWallPlacesBackwardsFromItsPosition) {
  struct Case {
    uint32_t position;
    uint8_t wall;
    std::vector<int> taken;  // in the order the frames take them
  } const cases[] = {
      // One tile to each seat: four steps of one place, then the drawn tile's place.
      {0, 10, {0, 9, 8, 7, 6}},
      {5, 10, {5, 4, 3, 2, 1}},
      {1, 10, {1, 0, 9, 8, 7}},
      // A position outside the wall clears no place.
      {200, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    DealAnimation deal;
    // Armed with the full wall and no hands, so that frame 0 has all places filled and every later
    // gap is one the deal made.
    deal.Arm(Table(0, 0, 0, 0, c.wall));
    deal.Play(Table(1, 1, 0, c.position, c.wall), 0, 200);
    std::vector<int> taken;
    const DealFrame* before = &deal.Frames()[0];
    for (size_t i = 1; i < deal.Frames().size(); ++i) {
      const DealFrame& frame = deal.Frames()[i];
      // A place is taken in the frame where its code changes from nonzero to 0. The scan runs
      // upwards, so the recorded order is the order of taking only because no frame here takes
      // more than one place.
      for (int place = 0; place < c.wall; ++place)
        if (before->wall[place] != 0 && frame.wall[place] == 0) taken.push_back(place);
      before = &frame;
    }
    EXPECT_EQ(taken, c.taken);
  }
}

TEST(DealAnimation, OneFramePerIntervalThenTheEndOneIntervalLater) {
  // The second start is 256 ms below the 32-bit limit. The first frame falls before the wrap and
  // the second after it at tick 144, so elapsed time must be worked out by unsigned subtraction;
  // comparing ticks directly would fail.
  for (const uint32_t start : {1000u, 0xFFFFFF00u}) {
    SCOPED_TRACE(start);
    DealAnimation deal;
    Recorder view;
    deal.Arm(MahjongTableRecord{});
    deal.Play(Table(13, 14, 1, 30), start, 200);
    deal.Tick(start + 199, view);
    EXPECT_TRUE(view.shown.empty());
    uint32_t now = start;
    for (int i = 1; i <= 21; ++i) {
      now += 200;  // wraps past 0xFFFFFFFF in the second case
      deal.Tick(now, view);
      // A tick halfway through the interval must add nothing.
      deal.Tick(now + 100, view);
      ASSERT_EQ(view.shown.size(), static_cast<size_t>(i));
    }
    EXPECT_EQ(view.finished, 0);
    EXPECT_TRUE(deal.IsArmed());
    // The last frame came 21 intervals after the start, at 4200 ms. The end is due one interval
    // later at 4400 ms, and until then the animation stays armed.
    deal.Tick(now + 199, view);
    EXPECT_EQ(view.finished, 0);
    deal.Tick(now + 200, view);
    EXPECT_EQ(view.finished, 1);
    EXPECT_FALSE(deal.IsArmed());
    EXPECT_FALSE(deal.Timer().IsRunning());
    // Long after the end, nothing is left to report a second time.
    deal.Tick(now + 5000, view);
    EXPECT_EQ(view.finished, 1);
  }
}

// Play alone does nothing in this class: without Arm there is no first table to build frames from.
// The ticks reach 9900 ms, more than twice the 4400 ms that an armed deal of these hands takes.
TEST(DealAnimation, APlayThatWasNeverArmedShowsNothing) {
  DealAnimation deal;
  Recorder view;
  deal.Play(Table(13, 14, 1, 30), 0, 200);
  for (uint32_t now = 0; now < 10000; now += 100) deal.Tick(now, view);
  EXPECT_TRUE(view.shown.empty());
  EXPECT_EQ(view.finished, 0);
}

}  // namespace
}  // namespace mahjong
