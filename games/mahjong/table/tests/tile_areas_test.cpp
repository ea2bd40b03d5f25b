// The seat areas in a headless window: the discard pile's rows and growth
// by direction, the hand area's layouts and notes, the showing tile's
// shadow, the wall area's rows; the tile words and meld conversions.
#include "mahjong/table/tile_areas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/gui_notify_codes.h"
#include "mahjong/game_state.h"
#include "mahjong/table/tile_skins.h"
#include "mahjong/table/tile_words.h"
#include "table_window.h"

namespace mahjong {
namespace {

// Group 2 (small tiles): gather 1 standing 20 x 28 cells, gather 2 lying
// cells 20 x 28 drawn 18 apart and 22 rows apart; the showing shadow.
constexpr char kAreaSkins[] = R"(<?xml version="1.0"?>
<MahjongConfig>
  <MahGroup GroupID="2" ResShadowShowingMah="ShowShadow" ShadowShowingMahStartX="-3" ShadowShowingMahStartY="5"
            ResCombFrom="From">
    <Gather GatherID="1" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            MahDisWidth="20" MahDisHeight="10"/>
    <Gather GatherID="2" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            MahDisWidth="18" MahDisHeight="22"/>
    <Gather GatherID="9" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            MahDisWidth="22" MahDisHeight="16"/>
  </MahGroup>
</MahjongConfig>
)";

// Makes a list of equal tiles with raised, lying and mark all 0. Row tests care about the count;
// the code matters where a later check looks for it.
std::vector<TileWord> Words(int count, MahjongTile code = 0x11) {
  return std::vector<TileWord>(static_cast<size_t>(count), TileWord{code, 0, 0, 0});
}

class TileAreas : public test::TableWindow {
 protected:
  // The base fixture has already loaded its own skin, so this writes a second configuration and
  // loads again. The shadow animation is made first, because the configuration names it as a
  // resource.
  void SetUp() override {
    TableWindow::SetUp();
    test::SolidAnimation("ShowShadow", 1, 26, 12, 20, 20, 20);
    test::WriteSkinFolder(kAreaSkins);
    // LoadTileSkins gives 1 on success. The ASSERT stops the test here, since without group 2 the
    // size and position checks below would mean nothing.
    ASSERT_EQ(LoadTileSkins(), 1);
  }
  // Tile counts in the order of Rows(), oldest row first, so one comparison shows both how many
  // rows there are and how full they are.
  static std::vector<int> RowCounts(const DiscardPile& pile) {
    std::vector<int> counts;
    for (const HandRow* row : pile.Rows()) counts.push_back(row->TileCount());
    return counts;
  }
};

TEST_F(TileAreas, ADiscardPileFillsRowsOfEleven) {
  auto* pile = Add<DiscardPile>(10, 10);
  // Append adds to a pile that SetTiles has set up; before that it returns 0 and creates no row of
  // its own.
  EXPECT_EQ(pile->Append(Words(1)[0], TRUE), 0) << "a pile without rows";
  EXPECT_EQ(pile->SetTiles({}, 2, 0), 0);
  // Directions run from 0 to 3. A refused call must leave no half-built rows, which the check
  // after it confirms.
  EXPECT_EQ(pile->SetTiles(Words(3), 2, 4), 0) << "no such direction";
  EXPECT_TRUE(pile->Rows().empty());

  // 23 tiles split as 11 + 11 + 1, so the third row is open and has room for the tile appended
  // next.
  ASSERT_EQ(pile->SetTiles(Words(23), 2, 0), 1);
  EXPECT_EQ(RowCounts(*pile), (std::vector<int>{11, 11, 1}));
  EXPECT_EQ(pile->TileCount(), 23);
  ASSERT_EQ(pile->Append(Words(1, 0x12)[0], TRUE), 1);
  EXPECT_EQ(RowCounts(*pile), (std::vector<int>{11, 11, 2})) << "the 24th goes to the third row";
  // The opposite seat: right-aligned rows from the top, 22 apart.
  const int32_t width = 18 * 10 + 20;
  // A full row is ten steps of 18 plus one whole cell of 20, that is 200. The step is narrower
  // than the cell, so neighbours overlap by 2.
  EXPECT_EQ(pile->GetSize().cx, width);
  EXPECT_EQ(pile->Rows()[0]->GetPosition().x, width - pile->Rows()[0]->GetSize().cx);
  // Rows start 18 above their nominal place, so the second one is at -18 + 22 = 4.
  EXPECT_EQ(pile->Rows()[1]->GetPosition().y, -18 + 22);
  EXPECT_EQ(pile->Rows()[2]->GetPosition().x, width - pile->Rows()[2]->GetSize().cx);

  // Clear drops the rows themselves, not just their tiles, so the pile is back in the state where
  // Append refuses.
  pile->Clear(TRUE);
  EXPECT_TRUE(pile->Rows().empty());
  EXPECT_EQ(pile->TileCount(), 0);
}

TEST_F(TileAreas, TheOwnPileGrowsUpwardOnAFixedBottomEdge) {
  auto* pile = Add<DiscardPile>(10, 150);
  // Eleven tiles fill the first row exactly, so the single tile appended below has to open a
  // second row.
  ASSERT_EQ(pile->SetTiles(Words(11), 2, 1), 1);
  // Top and bottom are taken before the append, because the pile moves itself when it grows: its y
  // falls by 22 while its height rises by the same amount.
  const int32_t bottom = pile->GetPosition().y + pile->GetSize().cy;
  const int32_t top = pile->GetPosition().y;
  ASSERT_EQ(pile->Append(Words(1)[0], TRUE), 1);
  EXPECT_EQ(pile->GetPosition().y + pile->GetSize().cy, bottom);
  EXPECT_EQ(pile->GetPosition().y, top - 22) << "one row step up";
  // The first row lies at the bottom, the newest row on top of the pile.
  EXPECT_GT(pile->Rows()[0]->GetPosition().y, pile->Rows()[1]->GetPosition().y);
  // The newest row takes the top place at -18 and the older row ends up below it, the reverse of
  // the opposite seat's pile.
  EXPECT_EQ(pile->Rows()[1]->GetPosition().y, -18);
}

TEST_F(TileAreas, TheOwnHandLaysMeldsThenConcealedThenDrawn) {
  auto* area = Add<HandArea>(0, 100);
  MeldDisplayRecord pung;
  pung.kind = kMeldPung;
  pung.count = 3;
  for (int i = 0; i < 3; ++i) pung.tiles[i] = {0x15, 0, 0, 0};
  // The record carries a valid marker frame and the group names a marker picture, so the hidden
  // marker checked below is the area's decision and not a lack of data.
  pung.markerFrame = 1;
  // The last two arguments are the group and the direction. Direction 1 is the own seat: melds
  // from the left edge, then the concealed row, then the drawn tile, with gaps of 10.
  area->SetHand({pung}, Words(4), Words(1, 0x33), 2, 1);
  ASSERT_EQ(area->Melds().size(), 1u);
  MeldView* meld = area->Melds()[0];
  EXPECT_EQ(meld->GetPosition().x, 0);
  EXPECT_EQ(meld->GetPosition().y, 18) << "melds of gather 2";
  EXPECT_FALSE(meld->Marker()->IsVisible()) << "this table shows no taken-from marker";
  HandRow* concealed = area->GetConcealedRow();
  HandRow* drawn = area->GetDrawnRow();
  EXPECT_EQ(concealed->GetPosition().x, meld->GetSize().cx + 10);
  EXPECT_EQ(drawn->GetPosition().x, concealed->GetPosition().x + concealed->GetSize().cx + 10);
  EXPECT_TRUE(concealed->IsVisible());
  EXPECT_TRUE(drawn->IsVisible());
  EXPECT_EQ(area->GetSize().cx, drawn->GetPosition().x + drawn->GetSize().cx);
  // The words cover the concealed row and then the drawn tile, 4 + 1 = 5. The three meld tiles are
  // left out, otherwise there would be 8.
  std::vector<TileWord> words = area->CollectWords();
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words.back().code, 0x33);

  // Without a drawn tile its row stays hidden and out of the words.
  area->SetHand({}, Words(2), {}, 2, 1);
  EXPECT_TRUE(area->Melds().empty());
  EXPECT_FALSE(drawn->IsVisible());
  EXPECT_EQ(area->CollectWords().size(), 2u);
  // No such direction: the area stays empty.
  area->SetHand({pung}, Words(2), {}, 2, 7);
  EXPECT_TRUE(area->Melds().empty());
  EXPECT_FALSE(concealed->IsVisible());
}

TEST_F(TileAreas, TheOppositeHandStartsWithItsDrawnTile) {
  auto* area = Add<HandArea>(0, 0);
  MeldDisplayRecord chow;
  chow.kind = kMeldChow;
  chow.count = 3;
  for (int i = 0; i < 3; ++i) chow.tiles[i] = {static_cast<MahjongTile>(0x21 + i), 0, 0, 0};
  MeldDisplayRecord second = chow;
  // Direction 0 mirrors the own hand: drawn tile, concealed row, then the melds in reverse order,
  // with gaps of 6 instead of 10.
  area->SetHand({chow, second}, Words(5, kTileFaceDown), Words(1, kTileFaceDown), 2, 0);
  HandRow* concealed = area->GetConcealedRow();
  HandRow* drawn = area->GetDrawnRow();
  EXPECT_EQ(drawn->GetPosition().x, 0);
  EXPECT_EQ(concealed->GetPosition().x, drawn->GetSize().cx + 6);
  // The last meld comes first.
  const int32_t first_x = drawn->GetSize().cx + concealed->GetSize().cx + 12;
  // Two gaps of 6 lie before the first meld shown, hence the 12. Melds() keeps the order of the
  // input, so index 1 is the one placed further left.
  EXPECT_EQ(area->Melds()[1]->GetPosition().x, first_x);
  EXPECT_EQ(area->Melds()[0]->GetPosition().x, first_x + area->Melds()[1]->GetSize().cx + 6);
  EXPECT_EQ(area->Melds()[0]->GetPosition().y, 18);
}

TEST_F(TileAreas, EnteringOneRowLowersTheOther) {
  auto* area = Add<HandArea>(0, 0);
  area->SetHand({}, Words(3), Words(1), 2, 1);
  HandRow* concealed = area->GetConcealedRow();
  HandRow* drawn = area->GetDrawnRow();
  drawn->RaiseTile(drawn->TileAt(0), TRUE);
  ASSERT_TRUE(drawn->TileAt(0)->IsRaised());
  // Emptied after the raise, so that the last note can come from nothing but the call below.
  notes_.notes.clear();
  // The handler is called directly with a tile of the concealed row as sender, which stands for
  // the mouse entering that row without moving a pointer.
  area->OnNotify(concealed->TileAt(1), engine::kNotifyMouseEnter, 0, 0);
  EXPECT_FALSE(drawn->TileAt(0)->IsRaised());
  ASSERT_FALSE(notes_.notes.empty()) << "the note goes on to the area's target";
  EXPECT_EQ(notes_.notes.back().code, engine::kNotifyMouseEnter);
}

TEST_F(TileAreas, TheShowingTileTakesItsGroupsShadow) {
  auto* showing = Add<ShowingTile>(100, 20);
  EXPECT_EQ(showing->Row()->GetPosition().y, -18);
  // The word's fields are code, raised, lying and mark mode, so this tile carries a mark, and the
  // row must keep it.
  showing->SetTile({0x19, 0, 0, 1}, 2);
  EXPECT_EQ(showing->Row()->TileCount(), 1);
  EXPECT_EQ(showing->Row()->TileAt(0)->GetTileWord().markMode, 1);
  EXPECT_EQ(showing->Shadow()->GetSize().cx, 26);
  EXPECT_EQ(showing->Shadow()->GetPosition().x, -3);
  EXPECT_EQ(showing->Shadow()->GetPosition().y, 5);
  // A group the catalogue lacks leaves the shadow as it was.
  showing->SetGroup(7, TRUE);
  EXPECT_EQ(showing->Shadow()->GetSize().cx, 26);
  EXPECT_EQ(showing->Word().code, 0x19);
}

TEST_F(TileAreas, TheWallAreaHoldsFourHiddenRows) {
  auto* wall = Add<WallArea>(0, 0);
  // Gather first without a refresh, then the group with one. Setting the style must not make the
  // empty rows visible.
  wall->SetGather(1);
  wall->SetGroup(2, TRUE);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(wall->Row(i)->IsVisible());
    EXPECT_EQ(wall->Row(i)->TileCount(), 0);
  }
}

TEST(TileWords, JokerMarksFollowTheSwitchAndTheRecord) {
  MahjongGameState state;
  state.SetRuleOptions(MahjongRuleOptions{});
  state.tableRecord.jokerCount = 1;
  state.tableRecord.jokerTiles[0] = 0x35;
  const MahjongTile codes[] = {0x35, 0x11};
  // The joker record stays filled while the switch is off, which shows that the switch alone
  // suppresses the mark.
  state.ruleOptions.jokersInPlay = 0;
  for (const TileWord& w : MakeTileWords(state, codes, 2)) EXPECT_EQ(w.markMode, 0) << "switch off";
  state.ruleOptions.jokersInPlay = 1;
  std::vector<TileWord> words = MakeTileWords(state, codes, 2);
  EXPECT_EQ(words[0].markMode, 1);
  EXPECT_EQ(words[1].markMode, 0);
  EXPECT_EQ(MakeTileWord(state, 0x35).markMode, 1);
}

TEST(TileWords, MeldsConvertTheirSeatToAMarkerFrameAndBack) {
  MahjongGameState state;
  state.SetRuleOptions(MahjongRuleOptions{});
  struct Case {
    int16_t own, seat, frame, back;
  };
  // The frame is 1 when the meld's seat equals the own seat and 0 otherwise; back again, 1 gives
  // the own seat and 0 gives 1 - own. Other seats do not survive: own 0 with seat 2 becomes frame
  // 0 and returns as seat 1.
  const Case cases[] = {{0, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 0}, {0, 2, 0, 1}, {1, 5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "own " << c.own << " seat " << c.seat);
    MeldEntry entry;
    entry.kind = kMeldConcealedKong;
    entry.tileCount = 4;
    for (auto& t : entry.tiles) t = 0x41;
    entry.seat = c.seat;
    MeldDisplayRecord record = ToMeldDisplay(state, entry, c.own);
    EXPECT_EQ(record.markerFrame, c.frame);
    EXPECT_EQ(record.count, 4);
    EXPECT_EQ(record.tiles[3].code, 0x41);
    MeldEntry back = FromMeldDisplay(record, c.own);
    EXPECT_EQ(back.seat, c.back);
    EXPECT_EQ(back.kind, kMeldConcealedKong);
  }
  MeldDisplayRecord far;
  far.markerFrame = 3;
  // A frame other than 1 counts as the other seat, so frame 3 with own seat 1 gives 1 - 1 = 0.
  EXPECT_EQ(FromMeldDisplay(far, 1).seat, 0);
}

TEST(TileWords, DirectionsAndStyles) {
  EXPECT_EQ(GetSeatDirection(0), 0);
  EXPECT_EQ(GetSeatDirection(1), 1);
  EXPECT_EQ(GetSeatDirection(3), 3);
  // An unknown seat falls back to direction 1; it does not wrap, as 7 modulo 4 would be 3.
  EXPECT_EQ(GetSeatDirection(7), 1);
  EXPECT_EQ(GetHandGather(0, true), 2);
  EXPECT_EQ(GetHandGather(1, false), 1);
  EXPECT_EQ(GetHandGather(1, true), 2);
  EXPECT_EQ(GetHandGather(2, true), 9);
  EXPECT_EQ(GetHandGather(3, false), 5);
  // The arguments are part, group and direction. The gather agrees with GetHandGather for the same
  // direction: 1 for the own rows here, 9 for the side melds below.
  RowStyle own_rows = AreaStyle(AreaPart::kHandRows, 1, 1);
  EXPECT_EQ(own_rows.gather, 1);
  EXPECT_EQ(own_rows.frontInsert, 0);
  RowStyle top_pile = AreaStyle(AreaPart::kDiscardPile, 2, 0);
  EXPECT_EQ(top_pile.gather, 2);
  EXPECT_EQ(top_pile.frontInsert, 1);
  RowStyle side = AreaStyle(AreaPart::kHandMelds, 2, 2);
  EXPECT_EQ(side.gather, 9);
  EXPECT_EQ(side.vertical, 1);
}

}  // namespace
}  // namespace mahjong
