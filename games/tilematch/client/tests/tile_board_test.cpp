// The tile board under a headless root: records and modes, geometry, clicks
// and selection, links in server and local mode, the items and the path
// drawn with pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>

#include "board_art.h"
#include "board_fixture.h"
#include "tilematch/board/board_record.h"

namespace tilematch::client::test {
namespace {

using tilematch::testing::BoardFromArt;

// The tag makes this board wait: a matching pair is only requested until Link is called. The 11
// bytes are ten letters and the terminator, which the exact tag match needs.
BoardRecord ServerRecord(std::initializer_list<const char*> art) {
  BoardRecord record = BoardFromArt(art);
  std::memcpy(record.tag, "fromserver", 11);
  return record;
}

// A tag other than "fromserver" selects local mode, where the board removes a pair by itself. Nine
// bytes include the terminator.
BoardRecord LocalRecord(std::initializer_list<const char*> art) {
  BoardRecord record = BoardFromArt(art);
  std::memcpy(record.tag, "practice", 9);
  return record;
}

// Centre of a cell of the large board at (0, 0).
POINT CellCentre(int column, int row) { return {column * 31 + 15, row * 35 + 17}; }

// Shared helpers for cells of the large board, whose pitch is 31 x 35. Pieces are compared as text
// of the form name@x,y, so that a failed comparison shows what was drawn and where.
class TileBoardTest : public BoardFixture {
 protected:
  // Tiles are 37 x 41 and overlap their neighbours by 6 pixels; the cell centre lies clear of
  // those strips, so the click is unambiguous.
  void ClickCell(int column, int row) {
    const POINT p = CellCentre(column, row);
    Click(p.x, p.y);
  }
  // Names and positions of the pieces shown, sorted.
  static std::vector<std::string> ShownPieces(const TileBoard& board) {
    std::vector<std::string> shown;
    for (int i = 0; i < TileBoard::kPieceCount; ++i) {
      GUI* piece = board.piece(i);
      if (piece == nullptr || !piece->IsVisible()) continue;
      shown.push_back(std::string(piece->GetName()) + "@" + std::to_string(piece->GetX()) + "," +
                      std::to_string(piece->GetY()));
    }
    // Sorting makes the comparison independent of the slots the pieces were taken from.
    std::sort(shown.begin(), shown.end());
    return shown;
  }
  // Halves are integer divisions: a 24 x 24 piece at cell (1, 1) gives x = 31 + 15 - 12 = 34 and y
  // = 35 + 17 - 12 = 40.
  static std::string Centred(const char* name, int column, int row, int w, int h) {
    return std::string(name) + "@" + std::to_string(column * 31 + 15 - w / 2) + "," +
           std::to_string(row * 35 + 17 - h / 2);
  }
};

TEST_F(TileBoardTest, RecordsSetModeAndTileLooks) {
  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  struct Case {
    const char tag[12];
    uint32_t mode;
  };
  // The tag must match as a whole: "fromserverX" starts the same way but selects local mode.
  const Case cases[] = {{"fromserver", kBoardServer}, {"fromserverX", kBoardLocal}, {"map01", kBoardLocal}};
  for (const Case& c : cases) {
    BoardRecord record = BoardFromArt({"x.#"});
    // Written straight into the record, so the board must show index 3 as well; with the "#" at
    // index 2 this makes the count 2.
    record.kinds[3] = 5;
    // Copies all 12 bytes; shorter tags are padded with zeros by the array, so nothing from an
    // earlier tag remains.
    std::memcpy(record.tag, c.tag, sizeof c.tag);
    board->SetBoard(record);
    EXPECT_EQ(board->GetMode(), c.mode) << c.tag;
    EXPECT_FALSE(board->tile(0)->IsVisible());
    EXPECT_FALSE(board->tile(1)->IsVisible());
    EXPECT_TRUE(board->tile(2)->IsVisible());
    EXPECT_EQ(board->GetKindAt(0, 0), kNoTileKind);
    EXPECT_EQ(board->GetKindAt(0, 2), 29u);
    EXPECT_EQ(board->tile(2)->GetFrameIndex(), 29u);
    EXPECT_EQ(board->GetKindAtIndex(3), 5u);
    EXPECT_EQ(board->CountTiles(), 2);
  }
  // GetKindAt and SetCell take the row first, unlike CellIndex, which takes the column first. Row
  // 10, column 18 and index 180 are each the first value past the 18 x 10 grid.
  EXPECT_EQ(board->GetKindAt(10, 0), kNoTileKind);
  EXPECT_EQ(board->GetKindAt(0, 18), kNoTileKind);
  EXPECT_EQ(board->GetKindAtIndex(180), kNoTileKind);
  EXPECT_FALSE(board->tile(0)->SetCell(10, 0));
  EXPECT_FALSE(board->tile(0)->SetCell(0, 18));
  // A refused SetCell leaves the tile's old cell in place.
  EXPECT_EQ(board->tile(0)->row(), 0);
}

TEST_F(TileBoardTest, LargeAndSmallGeometry) {
  RecordingBoard* large = MakeBoard(true);
  RecordingBoard* small = MakeBoard(false, 0, 360);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_FALSE(large->small());
  EXPECT_TRUE(small->small());
  // 18 * 31 = 558 and 10 * 35 = 350 count the pitch alone. The last tile starts at 527 and is 37
  // wide, so it reaches 6 pixels past the board's width.
  EXPECT_EQ(large->GetWidth(), 558);
  EXPECT_EQ(large->GetHeight(), 350);
  TileElement* corner = large->tile(CellIndex(17, 9));
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->GetX(), 527);
  EXPECT_EQ(corner->GetY(), 315);
  EXPECT_EQ(corner->GetWidth(), 37);
  EXPECT_EQ(small->GetWidth(), 18 * 8);
  EXPECT_EQ(small->GetHeight(), 10 * 10);
  EXPECT_EQ(small->tile(CellIndex(17, 9))->GetX(), 17 * 8);
  // Creation order: rows from the top, columns from the right; the marker
  // after the tiles.
  EXPECT_EQ(large->GetNextChild(nullptr), large->tile(17));
  EXPECT_EQ(large->GetNextChild(large->tile(17)), large->tile(16));
  EXPECT_STREQ(large->marker()->GetName(), "选中");
  EXPECT_EQ(large->marker()->GetWidth(), 29);
  EXPECT_EQ(large->tile(0)->GetUserValue(), kTileUserValue);
}

TEST_F(TileBoardTest, ClicksSelectAndLinkOrRequest) {
  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  // The wall of row 1 parts the A pair and the B pair; the tile at (1, 4)
  // closes the way round to (0, 4).
  board->SetBoard(LocalRecord({"A..B", "####", "...A", "...#", "B#"}));
  ASSERT_EQ(board->GetMode(), kBoardLocal);

  // Clicking the selected tile again neither clears the selection nor tries a link; it just plays
  // the sound a second time.
  ClickCell(0, 0);
  ClickCell(0, 0);
  EXPECT_EQ(board->selected(), 0);
  EXPECT_EQ(board->sounds, (std::vector<std::string>{"Default.selectchess", "Default.selectchess"}));
  EXPECT_TRUE(board->marker()->IsVisible());
  // The marker sits at the cell's origin plus (6, 2), so cell (3, 2) below gives (99, 72).
  EXPECT_EQ(board->marker()->GetX(), 6);
  EXPECT_EQ(board->marker()->GetY(), 2);

  // An empty cell: the board itself is hit, nothing changes.
  ClickCell(5, 0);
  EXPECT_EQ(board->selected(), 0);
  EXPECT_TRUE(board->marker()->IsVisible());
  EXPECT_EQ(board->sounds.size(), 2u);

  // Same kind without a path: the second becomes the selection.
  ClickCell(3, 2);
  EXPECT_EQ(board->selected(), CellIndex(3, 2));
  EXPECT_EQ(board->marker()->GetX(), 3 * 31 + 6);
  EXPECT_EQ(board->marker()->GetY(), 2 * 35 + 2);
  // Another kind: it becomes the selection.
  ClickCell(3, 0);
  EXPECT_EQ(board->selected(), 3);
  // The second B has the same kind as the selected one, but the remaining way round below (1, 4)
  // goes right, down, left and up, which is four segments, so the selection moves instead.
  ClickCell(0, 4);
  EXPECT_EQ(board->selected(), CellIndex(0, 4));
  // No pair was removed at any point, so the sink has received no count of tiles left.
  EXPECT_TRUE(sink_.left.empty());
}

// The letters all differ, so a click can move the selection but not remove a pair. Tiles are
// created from right to left and from top to bottom, and later ones lie on top, so the left or the
// lower tile wins a shared strip.
TEST_F(TileBoardTest, OverlapStripGoesToTheTileDrawnOnTop) {
  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  board->SetBoard(LocalRecord({".AB", ".C", "", "DE"}));
  struct Case {
    POINT at;
    int expected;
  };
  // The first two cases are the same point, x = 64, written once from each cell: 31 + 33 and 62 +
  // 2.
  const Case cases[] = {
      {{1 * 31 + 33, 0 * 35 + 17}, CellIndex(1, 0)},  // strip between (1, 0) and (2, 0): the left one
      {{2 * 31 + 2, 0 * 35 + 17}, CellIndex(1, 0)},
      {{1 * 31 + 15, 0 * 35 + 38}, CellIndex(1, 1)},  // strip between (1, 0) and (1, 1): the lower one
      {{0 * 31 + 33, 3 * 35 + 17}, CellIndex(0, 3)},
  };
  for (const Case& c : cases) {
    Click(c.at.x, c.at.y);
    EXPECT_EQ(board->selected(), c.expected) << c.at.x << "," << c.at.y;
  }
}

TEST_F(TileBoardTest, LocalLinkRemovesAtOnceServerLinkWaitsForLink) {
  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  board->SetSeat(2);
  board->SetBoard(LocalRecord({"A.A", "", "BB"}));
  ClickCell(0, 0);
  ClickCell(2, 0);
  EXPECT_EQ(board->selected(), -1);
  EXPECT_FALSE(board->tile(0)->IsVisible());
  EXPECT_FALSE(board->tile(2)->IsVisible());
  EXPECT_FALSE(board->marker()->IsVisible());
  // Each entry holds the seat and the number of tiles left: seat 2, with the two B tiles
  // remaining.
  EXPECT_EQ(sink_.left, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 2}}));
  EXPECT_EQ(board->sounds.back(), "Default.linkeffect");
  // Local mode settles the link without asking the server.
  EXPECT_TRUE(sink_.requests.empty());

  board->SetBoard(ServerRecord({"", "..C", "", "..C"}));
  ClickCell(2, 3);
  ClickCell(2, 1);
  ASSERT_EQ(sink_.requests.size(), 1u);
  // The request lists the tiles in click order, with index and kind; letter C is kind 2. Both
  // tiles stay on the board until the answer comes.
  EXPECT_EQ(sink_.requests[0].indexA, static_cast<uint32_t>(CellIndex(2, 3)));
  EXPECT_EQ(sink_.requests[0].kindA, 2u);
  EXPECT_EQ(sink_.requests[0].indexB, static_cast<uint32_t>(CellIndex(2, 1)));
  EXPECT_TRUE(board->tile(CellIndex(2, 3))->IsVisible());
  EXPECT_TRUE(board->tile(CellIndex(2, 1))->IsVisible());
  EXPECT_EQ(board->CountTiles(), 2);

  const PairPosition a{2, 3, 0}, b{2, 1, 0};
  // Stands for the server's answer; the pair goes now and the sink hears that 0 tiles are left.
  board->Link(&a, &b);
  EXPECT_FALSE(board->tile(CellIndex(2, 3))->IsVisible());
  EXPECT_FALSE(board->tile(CellIndex(2, 1))->IsVisible());
  EXPECT_EQ(sink_.left.back(), (std::pair<uint32_t, uint32_t>{2, 0}));
  EXPECT_TRUE(board->animating());
}

TEST_F(TileBoardTest, SmallBoardTakesNoClicksAndLinksWithoutDrawing) {
  RecordingBoard* board = MakeBoard(false);
  ASSERT_NE(board, nullptr);
  board->SetBoard(ServerRecord({"D..D"}));
  // The point lies inside the 8 x 10 tile at (0, 0), so the click is ignored because of the
  // board's size, not because it missed.
  Click(4, 5);
  EXPECT_EQ(board->selected(), -1);
  EXPECT_TRUE(board->sounds.empty());
  const PairPosition a{0, 0, 0}, b{3, 0, 0};
  // Link still updates the tiles and reports the count; just the path pieces are left out.
  board->Link(&a, &b);
  EXPECT_EQ(board->CountTiles(), 0);
  EXPECT_FALSE(board->tile(0)->IsVisible());
  EXPECT_FALSE(board->animating());
  EXPECT_TRUE(ShownPieces(*board).empty());
  EXPECT_EQ(sink_.left.back().second, 0u);
}

TEST_F(TileBoardTest, AdjacentPairShowsTwoEndPiecesOnly) {
  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  board->SetBoard(LocalRecord({"", ".EE"}));
  ClickCell(1, 1);
  ClickCell(2, 1);
  // No cell lies between the two tiles, so there is nothing to draw a line or a corner in.
  EXPECT_EQ(ShownPieces(*board), (std::vector<std::string>{Centred("ANI_BOMB", 1, 1, kEndPieceSize, kEndPieceSize),
                                                            Centred("ANI_BOMB", 2, 1, kEndPieceSize, kEndPieceSize)}));
}

TEST_F(TileBoardTest, ThreeSegmentPathShowsLinesCornersAndEnds) {
  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  // Right 3, down 2, left 1 from (1, 1) to (3, 3).
  board->SetBoard(LocalRecord({"", ".F", "...#", "...F", "", ".GH.IJ", "KLMNOP", "ABCDE"}));
  ClickCell(1, 1);
  ClickCell(3, 3);
  // The 16 tiles left are the one "#", four in row 5, six in row 6 and five in row 7; none of them
  // touches the path.
  ASSERT_EQ(board->CountTiles(), 16);
  // Ends and corners are centred in their cells. Bars are centred across their direction only and
  // start at the cell's edge: the row bar in cell (2, 1) begins at x = 62, y = 48.
  std::vector<std::string> expected = {
      Centred("ANI_BOMB", 1, 1, kEndPieceSize, kEndPieceSize),
      Centred("ANI_BOMB", 3, 3, kEndPieceSize, kEndPieceSize),
      "ANI_LINE_ROW@" + std::to_string(2 * 31) + "," + std::to_string(35 + 17 - kRowPieceH / 2),
      "ANI_LINE_ROW@" + std::to_string(3 * 31) + "," + std::to_string(35 + 17 - kRowPieceH / 2),
      Centred("ANI_LINE_RT", 4, 1, kCornerSize, kCornerSize),
      "ANI_LINE_COL@" + std::to_string(4 * 31 + 15 - kColumnPieceW / 2) + "," + std::to_string(2 * 35),
      Centred("ANI_LINE_RB", 4, 3, kCornerSize, kCornerSize),
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ShownPieces(*board), expected);
  std::printf("picture: %s\n", SavePicture("three-segment-link").c_str());

  // Finished pieces are hidden; the next path takes the same ones again.
  Frames(20);
  EXPECT_FALSE(board->animating());
  EXPECT_TRUE(ShownPieces(*board).empty());
  board->SetBoard(LocalRecord({"", "", "", "", "", "", "Q..Q"}));
  ClickCell(0, 6);
  ClickCell(3, 6);
  const auto again = ShownPieces(*board);
  // Two ends and two row bars for the empty cells between the Q tiles.
  EXPECT_EQ(again.size(), 4u);
  // Four pieces are shown while piece(2) stays hidden, so a path does not simply fill the slots
  // from 0 upwards.
  EXPECT_TRUE(board->piece(0)->IsVisible());
  EXPECT_TRUE(board->piece(1)->IsVisible());
  EXPECT_FALSE(board->piece(2)->IsVisible());
}

TEST_F(TileBoardTest, LocalItemsShuffleAStuckBoardOrLinkTheFirstPair) {
  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  board->SetBoard(tilematch::testing::StuckFullBoard());  // a local record: not "fromserver"
  std::vector<uint32_t> before;
  for (int i = 0; i < kGridCells; ++i) before.push_back(board->GetKindAtIndex(i));
  GridCell* a = nullptr;
  GridCell* b = nullptr;
  // Shuffle until the stuck pattern is gone (a shuffle may keep it only by chance).
  board->ShowHint(nullptr, nullptr);
  std::vector<uint32_t> after;
  for (int i = 0; i < kGridCells; ++i) after.push_back(board->GetKindAtIndex(i));
  EXPECT_NE(after, before);
  // Equal sorted lists prove that the shuffle only moved kinds about and neither lost nor invented
  // one, so tiles still pair up.
  std::vector<uint32_t> sorted_before = before, sorted_after = after;
  std::sort(sorted_before.begin(), sorted_before.end());
  std::sort(sorted_after.begin(), sorted_after.end());
  EXPECT_EQ(sorted_after, sorted_before);
  EXPECT_EQ(board->CountTiles(), 180);
  // The grid used for finding paths and the tiles on screen must agree after the shuffle.
  for (int i = 0; i < kGridCells; ++i) EXPECT_EQ(board->grid().cell(i).kind, after[i]);
  (void)a;
  (void)b;

  board->SetBoard(LocalRecord({"B..B", "", "A.A"}));
  // The B pair lies higher up, yet the A pair is taken, so the search goes by kind before
  // position.
  board->AutoLink(nullptr, nullptr);
  EXPECT_EQ(board->GetKindAt(2, 0), kNoTileKind);  // kind A (0) goes first
  EXPECT_EQ(board->GetKindAt(0, 0), 1u);
  EXPECT_EQ(sink_.left.back().second, 2u);
  EXPECT_EQ(board->sounds.back(), "Default.linkeffect");
}

TEST_F(TileBoardTest, PracticeBoardFromALayoutFileIsClearedByClicks) {
  // One layout: tiles on the even columns of rows 1, 3, 5 and 7.
  std::vector<uint8_t> bytes(24, 0);
  // The file is a 24-byte header, zero apart from this byte, followed by the entry built below.
  bytes[4] = 1;
  uint8_t entry[kLayoutEntryBytes] = {};
  std::memcpy(entry, "ladder", 6);
  // These two bytes equal the grid's columns and rows.
  entry[16] = 18;
  entry[17] = 10;
  for (int row : {1, 3, 5, 7}) {
    for (int column = 0; column < 18; column += 2) {
      const int i = CellIndex(column, row);
      // One bit per cell from byte 18 on, lowest bit first. Cell (4, 1) has index 22, which sets
      // bit 6 of byte 20.
      entry[18 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
  }
  bytes.insert(bytes.end(), entry, entry + sizeof entry);
  // The process id keeps test processes that run side by side from writing the same file.
  const std::string path = ::testing::TempDir() + "/AllMap-" + std::to_string(getpid()) + ".map";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  LayoutLibrary library;
  ASSERT_EQ(library.Load(path), 0);
  ASSERT_EQ(library.layouts().size(), 1u);
  BoardRecord record;
  // Nine even columns in four rows make 36 tiles, an even number that can be paired off
  // completely.
  ASSERT_EQ(record.FromLayout(library.layouts()[0]), 36);

  RecordingBoard* board = MakeBoard(true);
  ASSERT_NE(board, nullptr);
  board->SetBoard(record);
  ASSERT_EQ(board->GetMode(), kBoardLocal);
  // 36 tiles need 18 links, and the other rounds leave room for shuffles; the limit ends the test
  // if the board never clears. Testing for an empty list first matters because back() needs an
  // element.
  for (int round = 0; round < 200 && (sink_.left.empty() || sink_.left.back().second != 0); ++round) {
    std::pair<int, int> pair{-1, -1};
    for (auto [a, b] : tilematch::testing::SameKindPairs(board->grid())) {
      // The pair comes from the test helper's own path search, so a click that fails to link shows
      // that the board disagrees with it.
      if (tilematch::testing::ReferenceLinkable(board->grid(), a, b)) {
        pair = {a, b};
        break;
      }
    }
    // A shuffle uses up a round, and the next round searches the new arrangement from the start.
    if (pair.first < 0) {
      board->ShowHint(nullptr, nullptr);  // stuck: the hint shuffles
      continue;
    }
    // The index is turned back into a cell: 22 gives column 22 % 18 = 4 and row 22 / 18 = 1.
    ClickCell(pair.first % 18, pair.first / 18);
    ClickCell(pair.second % 18, pair.second / 18);
    Frames(1);
  }
  // Stops here if nothing was ever linked, since the next line reads the last element.
  ASSERT_FALSE(sink_.left.empty());
  EXPECT_EQ(sink_.left.back().second, 0u);
  EXPECT_EQ(board->CountTiles(), 0);
}

}  // namespace
}  // namespace tilematch::client::test
