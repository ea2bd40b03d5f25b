// HandRow in a headless window driven by injected mouse input: hovering
// and pressing in play mode, toggling and dragging in arrange mode, the
// separator's notes; MergeHand as a table.
#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "mahjong/table/hand_row.h"
#include "table_window.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace mahjong {
namespace {

using Codes = std::vector<MahjongTile>;

std::vector<TileWord> Words(const Codes& codes) {
  std::vector<TileWord> words;
  for (MahjongTile code : codes) words.push_back({code, 0, 0, 0});
  return words;
}

// Group 1, gather 0: cells 30 x 40 a step of 30 apart, a 4-pixel separator.
constexpr RowStyle kStand{1, 0, 0, 0};
// A lowered tile starts 18 pixels below the row's top, the room it needs to rise. Over(2) is
// therefore x 20 + 60 + 15 = 95 and y 60 + 18 + 30 = 108.
constexpr int32_t kRowX = 20, kRowY = 60;

class HandRows : public test::TableWindow {
 protected:
  // A row at (20, 60) of the window reporting to the note taker.
  HandRow* Row(const Codes& left, const Codes& right, bool separator, uint8_t mode) {
    // Every call adds another row at the same place, so a test that needs several in turn has to
    // remove the one before.
    HandRow* row = AcquireHandRow(&notes_);
    EXPECT_NE(row, nullptr);
    EXPECT_TRUE(kernel_->AddChild(row, kRowX, kRowY));
    row->ShowSeparator(separator);
    row->SetMode(mode);
    row->SetTwoParts(Words(left), Words(right), kStand, TRUE);
    return row;
  }
  // The window point over tile i (no separator), `dy` below its top.
  static POINT Over(int i, int dy = 30) { return {kRowX + 30 * i + 15, kRowY + 18 + dy}; }
  // Gives the index of the first note with the code, or the number of notes when there is none.
  // That value is no valid index, so callers check the count before they use it to read a note.
  size_t IndexOf(uint32_t code) const {
    for (size_t i = 0; i < notes_.notes.size(); ++i)
      if (notes_.notes[i].code == code) return i;
    return notes_.notes.size();
  }
  // One flag per tile in index order, which runs through the left part and on into the right.
  static std::vector<bool> Raised(const HandRow& row) {
    std::vector<bool> raised;
    for (int i = 0; i < row.TileCount(); ++i) raised.push_back(row.TileAt(i)->IsRaised() != 0);
    return raised;
  }
};

TEST_F(HandRows, AnEmptyRowIsOneCell) {
  HandRow* row = Row({}, {}, true, kRowPlay);
  EXPECT_EQ(row->GetSize().cx, 30);
  EXPECT_EQ(row->GetSize().cy, 40);
  // No group 4 is in the fixture's configuration, so the call returns 0.
  EXPECT_EQ(row->SetTiles(Words({0x11}), {4, 0, 0, 0}, TRUE), 0) << "a pair not in the catalogue";
  row->SetTiles(Words({0x11, 0x12, 0x13}), kStand, TRUE);
  // The first tile counts 30 and each further one a step of 30; the separator adds its 4 pixels
  // and the 5 before it, 99 in all. The tiles then start at 5 + 4 = 9.
  EXPECT_EQ(row->GetSize().cx, 30 + 2 * 30 + 4 + 5) << "with the separator";
  EXPECT_EQ(row->GetSize().cy, 40 + 18);
  EXPECT_EQ(row->Separator()->GetPosition().x, 5) << "an empty left part";
  EXPECT_EQ(row->TileAt(0)->GetPosition().x, 9);
  EXPECT_EQ(row->TileAt(2)->GetPosition().y, 18);
}

TEST_F(HandRows, ABandRaisesTheTilesItMeetsOnce) {
  // The band covers x 60 to 90 and y 80 to 110. Tile 1 ends at 80 and tile 2 begins there, so both
  // are met; tile 0 ends at 50 and tile 3 begins at 110.
  HandRow* row = Row({}, {0x11, 0x12, 0x13, 0x14}, false, kRowArrange);
  // Tiles at screen x 20, 50, 80, 110 (30 wide), y 78 to 118.
  const RECT band{kRowX + 40, kRowY + 20, kRowX + 70, kRowY + 50};
  row->RaiseInRect(band);
  EXPECT_EQ(Raised(*row), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(row->TileAt(1)->GetPosition().y, 0);
  // A raised tile spans y 60 to 100 and still meets the band, so a second pass would lower it if
  // meeting the band toggled the tile.
  row->RaiseInRect(band);
  EXPECT_EQ(row->TileAt(1)->GetPosition().y, 0) << "a raised tile stays where it is";
  // A band that meets no tile also lowers none: the two from before stay raised.
  row->RaiseInRect({0, 0, 5, 5});
  EXPECT_EQ(row->RaisedSprites().size(), 2u);
}

// The recording audio library as the sound module.
class PlayModeRows : public HandRows {
 protected:
  void SetUp() override {
    HandRows::SetUp();
    calls_ = engine::test::LinuxForm(engine::test::TempFolder("rowsound")) + "/calls.txt";
    // The log's path is put into the environment before the library is loaded, so it is there from
    // the library's first call.
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    ASSERT_TRUE(engine::LoadSoundModule("RecordingSound.dll", 44100));
    const std::string sample = "SAMPLE";
    // Resources outlive a single test within the process, so the sample is loaded only when an
    // earlier test has not done it.
    if (!engine::ResourceExists(engine::kResourceEffect, "game.snd_mousedown")) {
      ASSERT_TRUE(engine::LoadResource(engine::kResourceEffect, "game.snd_mousedown", sample.data(),
                                       static_cast<DWORD>(sample.size())));
    }
  }
  void TearDown() override {
    engine::UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
    HandRows::TearDown();
  }
  // Counts the log lines that begin with the play call; rfind with position 0 can match only at
  // the start of a line. A log that cannot be opened counts as 0.
  int Plays() {
    std::ifstream in(calls_);
    int plays = 0;
    for (std::string line; std::getline(in, line);) plays += line.rfind("BASS_ChannelPlay(", 0) == 0;
    return plays;
  }
  std::string calls_;
};

TEST_F(PlayModeRows, OnlyTheTileUnderTheMouseRisesAndAPressIsReported) {
  HandRow* row = Row({}, {0x11, 0x12, 0x13, 0x14}, false, kRowPlay);
  std::vector<std::vector<bool>> seen;
  auto look = [&] { seen.push_back(Raised(*row)); };
  // The count is taken just before the press, so sounds played earlier by hovering do not matter
  // and the press must add exactly one.
  int playsAtPress = -1;
  ASSERT_TRUE(RunSteps({
      MouseTo(Over(0).x, Over(0).y), look,
      MouseTo(Over(2).x, Over(2).y), look,
      [&] { playsAtPress = Plays(); },
      LeftButton(true), look,
      LeftButton(false),
      MouseTo(300, 190), look,
  }));
  // One entry per look: over tile 0, over tile 2, with the button down on tile 2, and after
  // leaving the row. Pressing does not lower the tile; leaving does.
  const std::vector<std::vector<bool>> expected{{true, false, false, false},
                                                {false, false, true, false},
                                                {false, false, true, false},
                                                {false, false, false, false}};
  EXPECT_EQ(seen, expected);
  // These are ASSERTs because the notes are read by index below, which needs both to exist.
  ASSERT_EQ(notes_.Count(kNotifyTilePressed), 1u);
  ASSERT_EQ(notes_.Count(kNotifyRowPressed), 1u);
  EXPECT_LT(IndexOf(kNotifyTilePressed), IndexOf(kNotifyRowPressed));
  const auto& pressed = notes_.notes[IndexOf(kNotifyTilePressed)];
  // The tile's note carries a pointer to its tile word, the row's note the row itself.
  EXPECT_EQ(reinterpret_cast<const TileWord*>(pressed.wparam)->code, 0x13);
  EXPECT_EQ(notes_.notes[IndexOf(kNotifyRowPressed)].wparam, reinterpret_cast<WPARAM>(row));
  EXPECT_EQ(row->LastPressed(), row->TileAt(2));
  EXPECT_EQ(Plays(), playsAtPress + 1) << "game.snd_mousedown";
  EXPECT_GE(notes_.Count(engine::kNotifyMouseEnter), 2u) << "the tiles' own notes are passed on";
}

TEST_F(HandRows, TheSeparatorReportsTheMouse) {
  HandRow* row = Row({0x11}, {0x12}, true, kRowPlay);
  // Two pixels in is the middle of the 4-pixel separator.
  const int32_t x = kRowX + row->Separator()->GetPosition().x + 2;
  ASSERT_TRUE(RunSteps({MouseTo(x, kRowY + 40), MouseTo(300, 190)}));
  EXPECT_EQ(notes_.Of(kNotifySeparatorIn), std::vector<WPARAM>{reinterpret_cast<WPARAM>(row)});
  EXPECT_EQ(notes_.Of(kNotifySeparatorOut), std::vector<WPARAM>{reinterpret_cast<WPARAM>(row)});
}

TEST_F(HandRows, APressWithoutMovementTogglesInArrangeMode) {
  HandRow* row = Row({}, {0x11, 0x12, 0x13}, false, kRowArrange);
  std::vector<std::vector<bool>> seen;
  auto look = [&] { seen.push_back(Raised(*row)); };
  // The mouse does not move between button down and button up, which makes it a click and not a
  // drag: the first click raises the tile and the second lowers it.
  ASSERT_TRUE(RunSteps({
      MouseTo(Over(1).x, Over(1).y), LeftButton(true), LeftButton(false), look,
      LeftButton(true), LeftButton(false), look,
  }));
  EXPECT_EQ(seen, (std::vector<std::vector<bool>>{{false, true, false}, {false, false, false}}));
  // The preview may not exist at all before a first drag, so null and hidden both count as not
  // shown.
  EXPECT_FALSE(row->DragPreview() != nullptr && row->DragPreview()->IsVisible());
  EXPECT_EQ(notes_.Count(kNotifyTilePressed), 0u) << "arrange mode reports no press";
}

TEST_F(HandRows, DraggingAnUnraisedTileWhileOthersAreRaisedStartsNothing) {
  HandRow* row = Row({}, {0x11, 0x12, 0x13, 0x14}, false, kRowArrange);
  row->RaiseTile(row->TileAt(0), TRUE);
  row->RaiseTile(row->TileAt(1), TRUE);
  // Starts as true, so the test also fails if the step that looks never runs.
  bool previewSeen = true;
  ASSERT_TRUE(RunSteps({
      MouseTo(Over(3).x, Over(3).y), LeftButton(true), MouseTo(Over(3).x - 60, Over(3).y),
      [&] { previewSeen = row->DragPreview() != nullptr && row->DragPreview()->IsVisible(); },
      LeftButton(false),
  }));
  EXPECT_FALSE(previewSeen);
  EXPECT_EQ(row->RightCodes(), (Codes{0x11, 0x12, 0x13, 0x14}));
  // Tile 3 is not raised either: a press that turned into a movement no longer toggles.
  EXPECT_EQ(Raised(*row), (std::vector<bool>{true, true, false, false}));
}

// Left 11 12 13 | right 21 22 23 24 25 with 12, 21 and 25 raised; 25 is
// pressed and dragged; the drop point decides. Screen x of the right part's
// tiles: 20 + 99 + 30 i (the separator at 115); the row spans y 60 to 118,
// the band half a cell more each side.
struct DropCase {
  // The drop point is in window coordinates; left and right are the codes of both parts after the
  // drop.
  const char* what;
  POINT drop;
  Codes left, right;
};
// Shown by the test output as the case it is.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }
// The right part's tiles start at x 119, 149, 179, 209 and 239. A drop at 180 falls before the
// third, so 12, 21 and 25 go in between 22 and 23. A drop at 50 falls just after 11 on the left.
// The band reaches from y 40 to 138, so 140 and 39 are just outside and change nothing.
const DropCase kDropCases[] = {
    {"BetweenTheSecondAndThirdOfTheRight", {180, 90}, {0x11, 0x13}, {0x22, 0x12, 0x21, 0x25, 0x23, 0x24}},
    {"LeftOfTheSeparator", {50, 90}, {0x11, 0x12, 0x21, 0x25, 0x13}, {0x22, 0x23, 0x24}},
    {"BelowTheBand", {180, 140}, {0x11, 0x12, 0x13}, {0x21, 0x22, 0x23, 0x24, 0x25}},
    {"AboveTheBand", {180, 39}, {0x11, 0x12, 0x13}, {0x21, 0x22, 0x23, 0x24, 0x25}},
};

class DropRows : public HandRows, public testing::WithParamInterface<DropCase> {};

TEST_P(DropRows, RaisedTilesMoveToTheDropPointInTheirOrder) {
  const DropCase& c = GetParam();
  HandRow* row = Row({0x11, 0x12, 0x13}, {0x21, 0x22, 0x23, 0x24, 0x25}, true, kRowArrange);
  // Indices count through both parts: 1 is the left part's 12, while 3 and 7 are the right part's
  // 21 and 25.
  for (int i : {1, 3, 7}) row->RaiseTile(row->TileAt(i), TRUE);
  // The pressed tile starts at x 20 + 219, so the press lands at 249. Its y of 90 is inside the
  // raised tile, which spans 60 to 100.
  const int32_t x = kRowX + row->TileAt(7)->GetPosition().x + 10;
  bool previewSeen = false;
  ASSERT_TRUE(RunSteps({
      MouseTo(x, 90), LeftButton(true), MouseTo(x - 30, 90), MouseTo(c.drop.x, c.drop.y),
      [&] { previewSeen = row->DragPreview() != nullptr && row->DragPreview()->IsVisible(); },
      LeftButton(false),
  }));
  EXPECT_TRUE(previewSeen);
  // The preview is kept after the release, merely hidden, so its tiles can still be counted here.
  EXPECT_EQ(row->DragPreview()->TileCount(), 3) << "the preview shows the raised tiles";
  EXPECT_EQ(row->LeftCodes(), c.left);
  EXPECT_EQ(row->RightCodes(), c.right);
  EXPECT_FALSE(row->DragPreview()->IsVisible());
  EXPECT_EQ(row->RaisedSprites().size(), 3u) << "raised tiles stay raised";
}

// The text of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drops, DropRows, testing::ValuesIn(kDropCases),
                         [](const testing::TestParamInfo<DropCase>& info) { return info.param.what; });

TEST_F(HandRows, MergeHandKeepsTheArrangement) {
  struct Case {
    const char* what;
    Codes left, right;
    int pressed;  // index of the last pressed tile, -1 none
    Codes fresh;
    int result;
    Codes left2, right2;
  };
  // New tiles go to the end of the right part. A departed code found in both parts leaves the one
  // that was pressed, or the right part without a press: 12 | 12 13 becoming 12 13 gives 12 | 13.
  // When a single tile departs and it is not the pressed code, the result is 0 and both parts come
  // back empty. The order of the fresh hand does not count.
  const Case cases[] = {
      {"one arrived", {0x11, 0x12}, {0x13, 0x14}, -1, {0x14, 0x11, 0x15, 0x13, 0x12}, 1,
       {0x11, 0x12}, {0x13, 0x14, 0x15}},
      {"pressed in the left part", {0x11, 0x13}, {0x13, 0x14}, 1, {0x11, 0x13, 0x14}, 1, {0x11}, {0x13, 0x14}},
      {"pressed in the right part", {0x11, 0x13}, {0x13, 0x14}, 2, {0x11, 0x13, 0x14}, 1, {0x11, 0x13}, {0x14}},
      {"departed of another code", {0x11}, {0x12, 0x13}, 1, {0x11, 0x12}, 0, {}, {}},
      {"no press: the right part first", {0x12}, {0x12, 0x13}, -1, {0x12, 0x13}, 1, {0x12}, {0x13}},
      {"two departed, two arrived", {0x11}, {0x12, 0x13}, 1, {0x11, 0x14, 0x15}, 1, {0x11}, {0x14, 0x15}},
      {"unchanged", {0x11}, {0x12}, 0, {0x12, 0x11}, 1, {0x11}, {0x12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandRow* row = Row(c.left, c.right, true, kRowPlay);
    // The button note is handed straight to the row as if the tile had sent it, which sets the
    // last pressed tile without any mouse input.
    if (c.pressed >= 0) row->OnNotify(row->TileAt(c.pressed), engine::kNotifyLButton, engine::kButtonDown, 0);
    // Both outputs start with a tile no case expects, so they must be overwritten even when the
    // merge returns 0.
    Codes left{0x77}, right{0x77};
    EXPECT_EQ(row->MergeHand(c.fresh.data(), static_cast<int>(c.fresh.size()), &left, &right), c.result);
    EXPECT_EQ(left, c.left2);
    EXPECT_EQ(right, c.right2);
    row->RemoveFromParent(TRUE);
  }
}

}  // namespace
}  // namespace mahjong
