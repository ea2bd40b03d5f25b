// Tile containers: a hand's size and the tile under the mouse, presses with
// their sound and notice, a stacked meld, the meld choice list, discards
// keeping their edge, the wall by seat, a seat's hands and its relayed
// events.
#include "mah_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::MahTest;
using test::kOneWan;
using test::kTwoWan;
using test::Tile;
using Containers = MahTest;

// The codes alternate from index 0, so Row(3) holds 1, 2, 1 and an even index means kOneWan. Zero
// gives an empty row.
MahValues Row(int n) {
  MahValues values;
  for (int i = 0; i < n; ++i) values.push_back(test::Tile(i % 2 == 0 ? kOneWan : kTwoWan));
  return values;
}

TEST_F(Containers, AHandRaisesTheTileUnderTheMouse) {
  auto* hand = NewContainer<HandMah>(50, 50);
  // The word picks group 1, gather 1 of the default configuration: steps of 30, a 40 x 60 face and
  // a raise of 18. Five tiles measure 4 * 30 + 40 = 160 across and 60 + 18 = 78 down, so the room
  // for a raised tile is counted before one rises.
  ASSERT_EQ(hand->SetTiles(Row(5), MahLayoutWord{1, 1, 0, 0}, TRUE), 5);
  EXPECT_EQ(hand->GetWidth(), 160);
  EXPECT_EQ(hand->GetHeight(), 78);
  const std::vector<Mah*>& tiles = hand->secondTiles();
  // Reads the tiles' positions anew at each call. A resting tile sits 18 below the hand's top
  // edge; a raised one reaches the edge at 0 and grows to 78, so its bottom stays where it was.
  auto ys = [&] {
    std::vector<int32_t> out;
    for (Mah* t : tiles) out.push_back(t->GetY());
    return out;
  };
  EXPECT_EQ(ys(), (std::vector<int32_t>{18, 18, 18, 18, 18}));
  EXPECT_EQ(tiles[4]->GetX(), 120);
  tiles[1]->OnMouseEnter();
  EXPECT_EQ(ys(), (std::vector<int32_t>{18, 0, 18, 18, 18}));
  EXPECT_EQ(tiles[1]->GetHeight(), 78);
  tiles[1]->OnMouseLeave();
  tiles[2]->OnMouseEnter();
  EXPECT_EQ(ys(), (std::vector<int32_t>{18, 18, 0, 18, 18})) << "from tile to tile";
  EXPECT_EQ(tiles[1]->GetHeight(), 60);
  tiles[2]->OnMouseLeave();
  EXPECT_EQ(ys(), (std::vector<int32_t>{18, 18, 18, 18, 18})) << "leaving lowers all";
  EXPECT_EQ(recorder_->Of(::chess::engine::kNotifyMouseEnter).size(), 2u) << "passed on unchanged";
  // A last field of 1 turns the stacking round: the first tile gets the highest child index and
  // the shadow piece stays under the lowest tile.
  hand->SetTiles(Row(3), MahLayoutWord{1, 1, 0, 1}, TRUE);
  const std::vector<Mah*>& stacked = hand->secondTiles();
  EXPECT_GT(hand->IndexOfChild(stacked[0]), hand->IndexOfChild(stacked[1])) << "back order: later tiles go below";
  EXPECT_GT(hand->IndexOfChild(stacked[1]), hand->IndexOfChild(stacked[2]));
  EXPECT_LT(hand->IndexOfChild(hand->shadowPiece(0)), hand->IndexOfChild(stacked[2])) << "the shadow below them all";
}

TEST_F(Containers, APressPlaysTheSoundAndTellsTheTileAgainWithoutMovingIt) {
  // The log is named in its Linux form for the environment variable, while plays() below reads the
  // same file through its Windows form.
  const std::string calls = ::engine::test::LinuxForm(folder_) + "/calls.txt";
  setenv("RECORDING_SOUND_LOG", calls.c_str(), 1);
  ASSERT_TRUE(::chess::engine::LoadSoundModule("RecordingSound.dll", 44100));
  const std::string sample = "SAMP-down";
  ASSERT_TRUE(::chess::engine::LoadResource(3, "game.snd_mousedown", sample.data(), static_cast<DWORD>(sample.size())));
  auto* hand = NewContainer<HandMah>(50, 50);
  hand->SetTiles(Row(3), MahLayoutWord{1, 1, 0, 0}, TRUE);
  Mah* tile = hand->secondTiles()[2];
  // Counts the play calls logged so far by searching the whole file again, each search starting
  // one character past the last hit. The count is a running total, so two presses must give 2.
  auto plays = [&] {
    const std::string text = ::engine::test::ReadBytes(folder_ + "\\calls.txt");
    size_t n = 0;
    for (size_t at = text.find("BASS_ChannelPlay"); at != std::string::npos; at = text.find("BASS_ChannelPlay", at + 1))
      ++n;
    return n;
  };
  tile->OnLButton(3, 3, ::chess::engine::kButtonDown);
  EXPECT_EQ(tile->GetY(), 0) << "an unraised tile is raised first";
  tile->OnLButton(3, 3, ::chess::engine::kButtonDown);
  EXPECT_EQ(tile->GetY(), 0) << "a raised one stays";
  EXPECT_EQ(plays(), 2u);
  const auto pressed = recorder_->Of(kNotifyTilePressed);
  ASSERT_EQ(pressed.size(), 2u);
  // The notice names the hand in wparam and the tile's code in lparam. Index 2 of Row(3) is an
  // even place, hence kOneWan.
  EXPECT_EQ(pressed[1].wparam, reinterpret_cast<WPARAM>(hand));
  EXPECT_EQ(pressed[1].lparam, kOneWan);
  EXPECT_EQ(hand->lastClicked(), tile);
  MahValues raised;
  // Two presses on one tile still leave exactly one raised value, so a second press neither lowers
  // the tile nor counts it twice.
  EXPECT_EQ(hand->GetRaisedValues(&raised), 1);
  ::chess::engine::UnloadSoundModule();
  // The environment belongs to the whole process, so the variable would otherwise carry over into
  // the tests that run after this one.
  unsetenv("RECORDING_SOUND_LOG");
}

TEST_F(Containers, MeldsInARowOrStacked) {
  // `last` is where the final tile must land. In a row the third tile starts at 2 * 30 = 60 and
  // the meld is 60 + 40 = 100 wide. The fourth tile of kind 4 goes to the middle place, 30, lifted
  // by the overlap to -8, which does not add to the height. Vertically the middle place is 20, so
  // it lands at 20 - 8 = 12, and the height is 2 * 20 + 60 = 100.
  struct Case {
    const char* name;
    uint8_t kind;
    int tiles;
    uint8_t vertical;
    POINT last;
    int32_t width, height;
  };
  // W 30, H 20, O 8, FW 40, FH 60.
  const Case cases[] = {
      {"a row", 1, 3, 0, {60, 0}, 100, 60},
      {"kind 4 of four: the fourth on the middle one", 4, 4, 0, {30, -8}, 100, 60},
      {"vertical kind 4 of four", 4, 4, 1, {0, 12}, 40, 100},
      {"kind 3 of six", 3, 6, 0, {60, -8}, 100, 80},
  };
  for (const Case& c : cases) {
    auto* meld = NewContainer<CombMah>(100, 100);
    meld->SetLayoutWord(MahLayoutWord{1, 1, c.vertical, 0}, FALSE);
    MahMeldRecord record;
    record.tiles = Row(c.tiles);
    record.kind = c.kind;
    record.from = {test::Tile(kTwoWan)};
    meld->SetMeld(record, TRUE);
    Mah* last = meld->tiles().back();
    EXPECT_EQ(last->GetX(), c.last.x) << c.name;
    EXPECT_EQ(last->GetY(), c.last.y) << c.name;
    EXPECT_EQ(meld->GetWidth(), c.width) << c.name;
    EXPECT_EQ(meld->GetHeight(), c.height) << c.name;
    EXPECT_TRUE(meld->fromMarker()->IsVisible()) << c.name << ": marks the tile taken";
    meld->RemoveFromParent(TRUE);
  }
}

TEST_F(Containers, TheMeldChoiceList) {
  auto* list = NewContainer<CombMahList>(10, 10);
  EXPECT_EQ(list->GetWidth(), 236);
  EXPECT_EQ(list->GetHeight(), 126);
  // Four tiles measure 120 x 50, which agrees with gather 14 of the default groups: 3 * 30 + 30
  // across, and the 32 high face plus a raise of 18. The list fits itself to its choices, so it
  // shrinks from its empty size once one is added.
  MahMeldRecord record;
  record.tiles = Row(4);
  HandMah* choice = list->AddChoice(record);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->GetWidth(), 120);
  EXPECT_EQ(choice->GetHeight(), 50);
  EXPECT_EQ(list->GetWidth(), 216);
  EXPECT_EQ(list->GetHeight(), 90);
  EXPECT_EQ(choice->GetY(), 11);
  EXPECT_EQ(choice->GetX(), (216 - 120) / 2);
  // Entering a tile inside the choice is enough to make the list report it; no press is needed.
  choice->secondTiles()[0]->OnMouseEnter();
  const auto told = recorder_->Of(kNotifyMeldChoice);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].wparam, 33u);
  // Compares addresses: lparam points at the record the list keeps, not at the local one passed to
  // AddChoice.
  EXPECT_EQ(reinterpret_cast<const MahMeldRecord*>(told[0].lparam), &list->records()[0]);
  EXPECT_TRUE(list->marker()->HasQueuedMoves()) << "the marker moves beside the choice";
}

TEST_F(Containers, DiscardsKeepTheirEdge) {
  auto* out = NewContainer<OutMah>(300, 300);
  out->SetSeat(1, FALSE);
  EXPECT_EQ(out->word().gather, 3);
  out->SetSeat(5, FALSE);
  EXPECT_EQ(out->position(), 5);
  EXPECT_EQ(out->word().gather, 3) << "a seat outside 0 to 3 only stores the position";
  out->RemoveFromParent(TRUE);

  auto* discards = NewContainer<OutMah>(300, 300);
  discards->SetSeat(1, FALSE);
  // The default group 1 has no gather 3, which seat 1 uses, so a configuration with one is
  // written. It names no overlap, and the loader takes a G element as a gather just like
  // MahGather.
  WriteMahConfig(DefaultFaces(), R"(<MahGroup GroupID="1"><G GatherID="3" ResMahBlock="Mah.Block" ResMahFace="Mah.Face" )"
                                 R"(MahDisWidth="30" MahDisHeight="20"/></MahGroup>)");
  LoadMahFaces();
  LoadMahGroups();
  discards->AddDiscard(test::Tile(kOneWan), TRUE);
  // The discards grow upwards, so the list has to move up by whatever height it gains. Two of them
  // measure 78 + 20 - 18 = 80, one step more than a 60 high face.
  const int32_t bottom = discards->GetY() + discards->GetHeight();
  discards->AddDiscard(test::Tile(kTwoWan), TRUE);
  EXPECT_EQ(discards->GetY() + discards->GetHeight(), bottom) << "the bottom edge stays";
  EXPECT_EQ(discards->GetHeight(), 78 + 20 - 18);
  EXPECT_EQ(discards->entries()[1]->GetY(), -18) << "the last discard on top";
}

TEST_F(Containers, TheWallBySeat) {
  WriteMahConfig(DefaultFaces(), R"(<MahGroup GroupID="1">)"
                                 R"(<G GatherID="4" MahDisWidth="30" MahDisHeight="20" MahDisOverlap="8"/>)"
                                 R"(<G GatherID="7" MahDisWidth="30" MahDisHeight="20" MahDisOverlap="8"/>)"
                                 R"(<G GatherID="10" MahDisWidth="30" MahDisHeight="20" MahDisOverlap="8"/>)"
                                 R"(<G GatherID="13" MahDisWidth="30" MahDisHeight="20" MahDisOverlap="8"/></MahGroup>)");
  LoadMahFaces();
  LoadMahGroups();
  // Seats 0 and 1 count from the start of the wall: hand 0 skips 1 place, hand 1 skips 2, hand 2
  // begins at 1 + 5 + 3 = 9 and hand 3 at 2 + 6 + 4 = 12. With steps of 20 that gives 20, 48, 180
  // and 248, the odd hands being shifted by the overlap of 8. Half of 34 is 17 places, so the
  // length is 17 * 20 + 8 = 348, or 17 * 30 = 510 for a horizontal wall.
  struct Case {
    uint8_t position;
    uint8_t gather;
    std::vector<POINT> hands;
    int32_t width, height;
  };
  // total 34 (half 17), skipped 1 and 2, gaps 3 and 4, first part 5 and 6, second part 7 and 8.
  const Case cases[] = {
      {0, 7, {{0, 20}, {0, 48}, {0, 180}, {0, 248}}, 30, 348},
      {2, 10, {{0, 220}, {0, 188}, {0, 20}, {0, -52}}, 30, 348},
      {3, 13, {{330, -18}, {270, -10}, {30, -18}, {-90, -10}}, 510, 28},
      {1, 4, {{30, -18}, {60, -10}, {270, -18}, {360, -10}}, 510, 28},
  };
  // Seats 2 and 3 count back from the far end: hand 0 begins at 17 - 1 - 5 = 11, so at 220 or 330.
  // Hand 3 comes to 17 - 2 - 6 - 4 - 8 = -3, and its negative position is kept as it is, not cut
  // off at the wall's edge.
  for (const Case& c : cases) {
    auto* wall = NewContainer<WallMah>(100, 100);
    ASSERT_TRUE(wall->SetSeat(c.position, FALSE));
    EXPECT_EQ(wall->word().gather, c.gather) << int(c.position);
    wall->SetCounts(WallCounts{1, 2, 3, 4, 5, 6, 7, 8, 34});
    wall->Layout();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(wall->hand(i)->GetX(), c.hands[static_cast<size_t>(i)].x) << "seat " << int(c.position) << " hand " << i;
      EXPECT_EQ(wall->hand(i)->GetY(), c.hands[static_cast<size_t>(i)].y) << "seat " << int(c.position) << " hand " << i;
    }
    EXPECT_EQ(wall->GetWidth(), c.width) << int(c.position);
    EXPECT_EQ(wall->GetHeight(), c.height) << int(c.position);
    // Unlike the discards, which store any position, the wall turns down seat 4 and keeps both its
    // position and its gather.
    EXPECT_FALSE(wall->SetSeat(4, FALSE)) << "refused";
    EXPECT_EQ(wall->position(), c.position) << "unchanged";
    EXPECT_EQ(wall->word().gather, c.gather);
    wall->RemoveFromParent(TRUE);
  }
}

TEST_F(Containers, ASeatRelaysItsHandsEventsOnly) {
  auto* seat = NewContainer<PlayerMah>(10, 10);
  seat->SetSeat(1, 2);
  EXPECT_EQ(seat->meldWord(), (MahLayoutWord{1, 9, 1, 1}));
  EXPECT_EQ(seat->handWord(), (MahLayoutWord{1, 8, 1, 1}));
  // The seat passes on an event only when the sender is one of its hands, and puts itself in as
  // the sender. The values 4 and 5 go through unchanged; the recorder's 6 and 7 are dropped.
  seat->OnNotify(seat->firstHand(), kNotifyHandEvent, 4, 5);
  seat->OnNotify(recorder_.get(), kNotifyHandEvent, 6, 7);
  const std::vector<::chess::engine::test::Note> want = {{seat, kNotifyHandEvent, 4, 5}};
  EXPECT_EQ(recorder_->Of(kNotifyHandEvent), want);
  // The default group 1 has no gather 8, which the seat chose for its hands, so they are moved to
  // gather 1, which has pictures.
  seat->SetHandWord(MahLayoutWord{1, 1, 0, 0}, FALSE);
  seat->firstHand()->SetTiles(Row(2), MahLayoutWord{1, 1, 0, 0}, TRUE);
  seat->secondHand()->SetTiles(Row(2), MahLayoutWord{1, 1, 0, 0}, TRUE);
  seat->secondHand()->secondTiles()[0]->OnMouseEnter();
  EXPECT_TRUE(seat->secondHand()->secondTiles()[0]->IsRaised());
  seat->firstHand()->secondTiles()[1]->OnMouseEnter();
  EXPECT_FALSE(seat->secondHand()->secondTiles()[0]->IsRaised()) << "entering one hand lowers the other";
}

}  // namespace
}  // namespace chess::controls
