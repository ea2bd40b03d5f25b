// Classification, the joker mapping, tile lists, counts and the hand sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mahjong/tile_rules.h"
#include "tile_notation.h"

namespace mahjong {
namespace {

using test::FormatTiles;
using Tiles = std::vector<MahjongTile>;

// A joker context over owned lists.
struct Jokers {
  // Rows fill this by position, joker tiles first and proxies second, so swapping the two members
  // would silently change what the tables mean.
  Tiles jokers, proxies;
  // The returned context borrows the storage of both vectors instead of copying it. It stays
  // usable while this object lives and its vectors are not resized, which is why the tests call it
  // on rows that outlast the call.
  JokerContext Context() const {
    JokerContext c;
    c.jokerTiles = jokers.data();
    c.jokerCount = static_cast<uint8_t>(jokers.size());
    c.proxyTiles = proxies.data();
    c.proxyCount = static_cast<uint8_t>(proxies.size());
    return c;
  }
};

// A tile byte holds the suit in its high four bits and the rank in its low four: 0x39 is suit 3,
// rank 9. Suits 1 to 3 are numbers, 4 winds, 5 dragons and 6 flowers. A rank outside the suit's
// range gives suit 0, as 0x1A (rank 10) and 0x45 (one past 0x44) show.
TEST(Classification, SuitsAndTileKinds) {
  FanRules rules;
  struct Row {
    MahjongTile tile;
    int suit;
    // The flags are filled by position, and the last four run one, nine, two, eight rather than in
    // rank order.
    bool number, wind, dragon, flower, one, nine, two, eight;
  };
  const Row rows[] = {
      {0x00, 0, false, false, false, false, false, false, false, false},
      {0x11, 1, true, false, false, false, true, false, false, false},
      {0x12, 1, true, false, false, false, false, false, true, false},
      {0x1A, 0, false, false, false, false, false, false, false, false},
      {0x28, 2, true, false, false, false, false, false, false, true},
      {0x39, 3, true, false, false, false, false, true, false, false},
      {0x44, 4, false, true, false, false, false, false, false, false},
      {0x45, 0, false, false, false, false, false, false, false, false},
      {0x53, 5, false, false, true, false, false, false, false, false},
      {0x68, 6, false, false, false, true, false, false, false, false},
      {0x71, 0, false, false, false, false, false, false, false, false},
      {0x76, 0, false, false, false, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << int(r.tile));
    EXPECT_EQ(rules.SuitOf(r.tile), r.suit);
    // Validity needs no column of its own, because suit 0 covers the blank byte, a bad rank and
    // the 0x71 and 0x76 placeholders alike.
    EXPECT_EQ(rules.IsTile(r.tile), r.suit != 0);
    EXPECT_EQ(rules.IsNumber(r.tile), r.number);
    EXPECT_EQ(rules.IsWind(r.tile), r.wind);
    EXPECT_EQ(rules.IsDragon(r.tile), r.dragon);
    EXPECT_EQ(rules.IsFlower(r.tile), r.flower);
    EXPECT_EQ(rules.IsOne(r.tile), r.one);
    EXPECT_EQ(rules.IsNine(r.tile), r.nine);
    EXPECT_EQ(rules.IsTwo(r.tile), r.two);
    EXPECT_EQ(rules.IsEight(r.tile), r.eight);
  }
}

TEST(JokerMapping, MapJokerAndFindByFace) {
  FanRules rules;
  struct Row {
    const char* name;
    Jokers jokers;
    MahjongTile tile, face;
  };
  // The proxy 0x23 changes its face only when the context has a joker. With jokers 0x15 and 0x16
  // it reads as 0x15, the first in the list, while a real joker tile gives up its own face and
  // becomes JOKER_MARK.
  const Row rows[] = {
      {"no jokers: a proxy is itself", {{}, {0x23}}, 0x23, 0x23},
      {"a joker tile", {{0x15, 0x16}, {}}, 0x16, JOKER_MARK},
      {"a proxy takes the first joker's face", {{0x15, 0x16}, {0x23}}, 0x23, 0x15},
      {"another tile", {{0x15}, {0x23}}, 0x24, 0x24},
  };
  for (const Row& r : rows) EXPECT_EQ(rules.MapJoker(r.tile, r.jokers.Context()), r.face) << r.name;

  const Jokers jokers{{0x15}, {0x23}};
  const Tiles list = {0x11, 0x15, 0x23, 0x15};
  const uint8_t n = static_cast<uint8_t>(list.size());
  // The search compares mapped faces but returns the physical tile. The 0x15 at index 1 is a
  // joker, so it maps to JOKER_MARK and is passed over; the proxy 0x23 behind it has face 0x15 and
  // is the answer.
  EXPECT_EQ(rules.FindByFace(0x15, list.data(), n, jokers.Context()), 0x23);
  EXPECT_EQ(rules.FindByFace(JOKER_MARK, list.data(), n, jokers.Context()), 0x15);
  // Zero means that no entry has the wanted face, which works because 0x00 is not a valid tile.
  EXPECT_EQ(rules.FindByFace(0x19, list.data(), n, jokers.Context()), 0);
}

TEST(TileLists, RemoveTilesTakesPlaceholdersAndIsAllOrNothing) {
  FanRules rules;
  struct Row {
    const char* name;
    Tiles list, remove;
    bool ok;
    Tiles after;
  };
  // The list is searched from the front, and a placeholder matches whatever is wanted. Removing
  // 0x12 from 71 12 therefore uses up the placeholder and leaves the real 0x12. A request that
  // fails partway must leave no trace: with 12 and 14 wanted, 0x12 is present but has to stay
  // because 0x14 is missing.
  const Row rows[] = {
      {"one tile, order kept", {0x11, 0x12, 0x13}, {0x12}, true, {0x11, 0x13}},
      {"first equal entry", {0x12, 0x11, 0x12}, {0x12}, true, {0x11, 0x12}},
      {"0x71 stands in for a missing tile", {0x11, 0x71, 0x13}, {0x19}, true, {0x11, 0x13}},
      {"0x72 stands in too", {0x72, 0x72}, {0x11, 0x35}, true, {}},
      {"a placeholder before the tile is taken first", {0x71, 0x12}, {0x12}, true, {0x12}},
      {"one missing tile: unchanged", {0x11, 0x12, 0x13}, {0x12, 0x14}, false, {0x11, 0x12, 0x13}},
      {"twice a single tile: unchanged", {0x11, 0x12}, {0x12, 0x12}, false, {0x11, 0x12}},
      {"more tiles than the list", {0x11}, {0x11, 0x11}, false, {0x11}},
  };
  for (const Row& r : rows) {
    Tiles list = r.list;
    uint8_t count = static_cast<uint8_t>(list.size());
    EXPECT_EQ(rules.RemoveTiles(list.data(), &count, r.remove.data(),
                                static_cast<uint8_t>(r.remove.size())),
              r.ok)
        << r.name;
    // The array form reports the new length through count and cannot shrink the vector, so the
    // stale tail is cut off here before comparing. After a refusal count is unchanged and nothing
    // is cut.
    list.resize(count);
    EXPECT_EQ(FormatTiles(list), FormatTiles(r.after)) << r.name;

    // The vector form gets a fresh copy, since the first call edited its list in place, and must
    // give the same result and remaining tiles.
    Tiles vector = r.list;
    EXPECT_EQ(rules.RemoveTilesFromVector(vector, r.remove.data(),
                                          static_cast<uint8_t>(r.remove.size())),
              r.ok)
        << r.name;
    EXPECT_EQ(FormatTiles(vector), FormatTiles(r.after)) << r.name;
  }
}

TEST(TileLists, FixedBufferOperationsRefuseOneHundredSixtyTiles) {
  FanRules rules;
  // 159 is the longest list accepted and 160 the first refused. 200 is well past the limit yet
  // still fits a uint8_t, so the count does not wrap to a small number.
  for (int n : {159, 160, 200}) {
    Tiles list(n, 0x11);
    const uint8_t count = static_cast<uint8_t>(n);
    const MahjongTile one = 0x11;
    const bool fits = n < kListLimit;
    EXPECT_EQ(rules.ContainsAll(list.data(), count, &one, 1), fits) << n;
    uint8_t left = count;
    EXPECT_EQ(rules.RemoveTiles(list.data(), &left, &one, 1), fits) << n;
    // A refused removal must leave the count alone; an accepted one takes 159 down to 158.
    EXPECT_EQ(left, fits ? count - 1 : count) << n;
    MahjongTile out[256];
    uint8_t outCount = 0;
    // Here the long list is the second argument, so the limit has to hold for that side too, even
    // though the first list has a single tile.
    EXPECT_EQ(rules.CommonTiles(&one, 1, list.data(), count, out, &outCount), fits) << n;
  }
}

TEST(TileLists, MultisetQueries) {
  FanRules rules;
  const Tiles list = test::ParseTiles("1123m 5z");
  const uint8_t n = static_cast<uint8_t>(list.size());
  struct Row {
    const char* wanted;
    bool all, any;
  };
  // Copies matter for ContainsAll: the list has two 0x11, so 11m is covered and 111m is not, while
  // one match is enough for ContainsAny. An empty request is contained in full, yet has no tile
  // that could match.
  const Row rows[] = {{"11m", true, true},  {"111m", false, true}, {"5z 3m", true, true},
                      {"9m 6z", false, false}, {"", true, false}};
  for (const Row& r : rows) {
    const Tiles wanted = test::ParseTiles(r.wanted);
    const uint8_t k = static_cast<uint8_t>(wanted.size());
    EXPECT_EQ(rules.ContainsAll(list.data(), n, wanted.data(), k), r.all) << r.wanted;
    EXPECT_EQ(rules.ContainsAny(list.data(), n, wanted.data(), k), r.any) << r.wanted;
  }
  EXPECT_EQ(rules.CountOf(list.data(), n, 0x11), 2);
  EXPECT_TRUE(rules.Contains(list.data(), n, 0x51));

  // As bytes these are 11 11 12 13 and 11 11 13 39. Matching copy against copy gives 11 11 13 in
  // common, and taking those out of the first list leaves 12.
  const Tiles a = test::ParseTiles("1123m"), b = test::ParseTiles("113m 9p");
  MahjongTile out[8];
  uint8_t outCount = 0;
  EXPECT_TRUE(rules.CommonTiles(a.data(), 4, b.data(), 4, out, &outCount));
  EXPECT_EQ(FormatTiles(Tiles(out, out + outCount)), "11 11 13");
  EXPECT_TRUE(rules.SubtractCommon(a.data(), 4, b.data(), 4, out, &outCount));
  EXPECT_EQ(FormatTiles(Tiles(out, out + outCount)), "12");
  // With nothing to subtract the call returns false but still sets outCount to 4, the length of
  // the first list. False here does not mean that the output was left untouched.
  EXPECT_FALSE(rules.SubtractCommon(a.data(), 4, out, 0, out, &outCount));
  EXPECT_EQ(outCount, 4);
}

TEST(TileLists, AppendRespectsTheRoomOfItsList) {
  FanRules rules;
  MahjongTile list[4] = {0x11, 0x12};
  uint8_t count = 2;
  const MahjongTile more[3] = {0x21, 0x22, 0x23};
  // Two tiles plus three would need five places in a room of four, so none is added. Two plus two
  // fills the room exactly and is accepted.
  EXPECT_FALSE(rules.AppendTiles(list, &count, 4, more, 3));
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(rules.AppendTiles(list, &count, 4, more, 2));
  EXPECT_EQ(FormatTiles(Tiles(list, list + count)), "11 12 21 22");
}

TEST(Counting, CountTilesPutsProxiesAtTheJokerFaceAndJokersApart) {
  FanRules rules;
  struct Row {
    const char* name;
    Jokers jokers;
    Tiles tiles;
    // Only the cells named here are compared, so a row lists a zero wherever a tile must not be
    // counted under its own byte.
    std::vector<std::pair<MahjongTile, int>> cells;
    int jokerCount;
  };
  // In the third row both proxies land in cell 0x15, the first joker's face, which gives 2. The
  // real jokers 0x27 and 0x15 go to the separate joker count, also 2, and leave their own cells
  // empty. The placeholder 0x71 in the first row is not counted.
  const Row rows[] = {
      {"plain", {}, {0x11, 0x11, 0x45, 0x71, 0x61}, {{0x11, 2}, {0x61, 1}, {0x71, 0}}, 0},
      {"jokers counted apart", {{0x15}, {}}, {0x15, 0x15, 0x16}, {{0x15, 0}, {0x16, 1}}, 2},
      {"proxies at the first joker's face",
       {{0x15, 0x27}, {0x23, 0x33}},
       {0x23, 0x33, 0x27, 0x15, 0x11},
       {{0x15, 2}, {0x23, 0}, {0x33, 0}, {0x27, 0}, {0x11, 1}},
       2},
      {"proxies without jokers are themselves", {{}, {0x23}}, {0x23}, {{0x23, 1}}, 0},
  };
  for (const Row& r : rows) {
    // The array starts uninitialised and the joker count at 99, so the expected zeros appear only
    // if CountTiles writes them itself.
    uint8_t counts[kTileCells];
    uint8_t jokers = 99;
    EXPECT_TRUE(rules.CountTiles(r.tiles.data(), static_cast<uint8_t>(r.tiles.size()),
                                 r.jokers.Context(), counts, &jokers));
    for (const auto& [tile, n] : r.cells) EXPECT_EQ(counts[tile], n) << r.name << " cell " << std::hex << int(tile);
    EXPECT_EQ(jokers, r.jokerCount) << r.name;
  }
}

TEST(Counting, PairsPossibleCountsOddCellsAgainstJokers) {
  FanRules rules;
  struct Row {
    const char* tiles;
    int jokers;
    bool possible;
  };
  // Each cell with an odd count needs one joker to complete its pair. In the second row only 9m is
  // odd and one joker covers it; 13m has two odd cells and needs two. An empty hand passes without
  // jokers.
  const Row rows[] = {{"1133557799m 2244s", 0, true}, {"1111m 3355779m 22s", 1, true},
                      {"13m", 2, true},              {"13m", 1, false},
                      {"1m", 0, false},              {"", 0, true}};
  for (const Row& r : rows) {
    const auto counts = test::CountsOf(test::ParseTiles(r.tiles));
    EXPECT_EQ(rules.PairsPossible(counts.data(), r.jokers), r.possible) << r.tiles << " +" << r.jokers;
  }
  // Six tiles are parsed but the total is 5: three from 123m and two from 11z, with the flower
  // left out.
  EXPECT_EQ(rules.TotalOf(test::CountsOf(test::ParseTiles("123m 11z 2f")).data()), 5);
}

TEST(Sorting, JokersFirstThenAscendingWithProxiesAsTheLastJoker) {
  FanRules rules;
  struct Row {
    const char* name;
    Jokers jokers;
    Tiles hand, sorted;
  };
  // Joker tiles follow the order of the joker list, so 0x25 comes before 0x15 when listed first. A
  // proxy sorts by the last joker, unlike MapJoker, which uses the first: with jokers 0x15 and
  // 0x25, the proxy 0x52 compares as 0x25 and lands between 0x21 and 0x29.
  const Row rows[] = {
      {"joker 0x51 first", {{0x51}, {}}, {0x23, 0x51, 0x11, 0x51}, {0x51, 0x51, 0x11, 0x23}},
      {"jokers in joker-list order", {{0x25, 0x15}, {}}, {0x15, 0x11, 0x25}, {0x25, 0x15, 0x11}},
      {"proxy compares as the last joker tile",
       {{0x15, 0x25}, {0x52}},
       {0x52, 0x29, 0x21, 0x15},
       {0x15, 0x21, 0x52, 0x29}},
      {"no jokers", {}, {0x35, 0x11, 0x61, 0x42}, {0x11, 0x35, 0x42, 0x61}},
      {"one tile", {{0x11}, {}}, {0x35}, {0x35}},
  };
  for (const Row& r : rows) {
    Tiles hand = r.hand;
    EXPECT_TRUE(rules.SortHand(hand.data(), static_cast<uint8_t>(hand.size()), r.jokers.Context()));
    EXPECT_EQ(FormatTiles(hand), FormatTiles(r.sorted)) << r.name;
  }
}

TEST(MeldLists, PungKongAndChowLookups) {
  FanRules rules;
  const MeldEntry melds[] = {
      {kMeldChow, 3, {0x24, 0x22, 0x23, 0x22}, 0},
      {kMeldPung, 3, {0x35, 0x35, 0x35, 0x35}, 1},
      {kMeldConcealedKong, 4, {0x41, 0x41, 0x41, 0x41}, 0},
  };
  // The chow is stored as 24 22 23, and the lookup answers to its lowest tile, 0x22, not to the
  // tile in the first place.
  EXPECT_TRUE(rules.HasChowFrom(melds, 3, 0x22));
  EXPECT_FALSE(rules.HasChowFrom(melds, 3, 0x24));
  EXPECT_TRUE(rules.HasPungOf(melds, 3, 0x35));
  // Pungs and kongs are kept apart: four of 0x41 do not count as a pung, nor does the pung of 0x35
  // count as a kong.
  EXPECT_FALSE(rules.HasPungOf(melds, 3, 0x41));
  EXPECT_TRUE(rules.HasKongOf(melds, 3, 0x41));
  EXPECT_FALSE(rules.HasKongOf(melds, 3, 0x35));
  // The kong is the third entry, so a count of 2 must hide it.
  EXPECT_FALSE(rules.HasKongOf(melds, 2, 0x41));
}

}  // namespace
}  // namespace mahjong
