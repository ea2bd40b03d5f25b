/*
 * Describes the messages that pass between the game server and a client, with small conversions on
 * their contents. A static table gives a message id its body size and permitted directions.
 * FindGameMessage searches that table, and AcceptsServerBody judges an incoming body by the row
 * found. The seat helpers turn server seats into view seats for two players and back, and the
 * remaining methods unpack received settings.
 */
#include "mahjong/table/game_messages.h"

#include <algorithm>

namespace mahjong::messages {

namespace {

constexpr uint8_t S = kFromServer;
constexpr uint8_t C = kFromClient;

}  // namespace

const std::vector<GameMessageSpec>& GameMessageTable() {
  // Rows must stay in ascending id order, because FindGameMessage does a binary search and could
  // miss a row that is out of place. kAnySize switches the length check off for that row.
  static const std::vector<GameMessageSpec> table = {
      {kReserved1027, 1, S, "Reserved1027"},
      {kNewHand, kAnySize, S, "NewHand"},
      {kHandResult, 753, S, "HandResult"},
      {kRulesOptions, RulesOptions::kSize, S, "RulesOptions"},
      {kHandSetup, HandSetup::kSize, S, "HandSetup"},
      {kLastAction, LastAction::kSize, S, "LastAction"},
      {kTableConfig, TableConfig::kSize, S, "TableConfig"},
      {kBaseScore, BaseScore::kSize, S, "BaseScore"},
      {kDealTiles, DealTiles::kSize, S, "DealTiles"},
      {kGamePhase, GamePhase::kSize, S, "GamePhase"},
      {kActionAnnounce, ActionAnnounce::kSize, S | C, "ActionAnnounce"},
      {kJokerTiles, JokerTiles::kSize, S, "JokerTiles"},
      {kDiceResult, DiceResult::kSize, S, "DiceResult"},
      {kDiceShown, DiceShown::kSize, C, "DiceShown"},
      {kDealShown, DealShown::kSize, C, "DealShown"},
      {kThrowDice, ThrowDice::kSize, S | C, "ThrowDice"},
      {kFlowerList, FlowerList::kSize, S, "FlowerList"},
      {kSeatHand, SeatHand::kSize, S, "SeatHand"},
      {kDiscardList, DiscardList::kSize, S, "DiscardList"},
      {kActionOptions, ActionOptions::kSize, S, "ActionOptions"},
      {kFlowerReplace, FlowerReplace::kSize, S | C, "FlowerReplace"},
      {kTileDiscard, TileDiscard::kSize, S | C, "TileDiscard"},
      {kDrawTile, DrawTile::kSize, S, "DrawTile"},
      {kPageAddresses, PageAddresses::kSize, S, "PageAddresses"},
      {kClaimMeld, ClaimMeld::kSize, C, "ClaimMeld"},
      {kReserved1056, kAnySize, S, "Reserved1056"},
      {kPendingDiscard, PendingDiscard::kSize, S, "PendingDiscard"},
      {kWallTiles, WallTiles::kSize, S, "WallTiles"},
      {kTurnTimer, TurnTimer::kSize, S, "TurnTimer"},
      {kReserved1060, kAnySize, S, "Reserved1060"},
      {kTrustState, TrustState::kSize, S | C, "TrustState"},
      {kReserved1062, kAnySize, S, "Reserved1062"},
      {kWaitDeclared, WaitDeclared::kSize, S, "WaitDeclared"},
      {kExchangeWait, ExchangeWait::kSize, S, "ExchangeWait"},
      {kExchangeTiles, ExchangeTiles::kSize, C, "ExchangeTiles"},
      {kAllowedDiscards, AllowedDiscards::kSize, S, "AllowedDiscards"},
      {kSeaBottomOffer, SeaBottomOffer::kSize, S, "SeaBottomOffer"},
      {kSeaBottomAnswer, SeaBottomAnswer::kSize, C, "SeaBottomAnswer"},
      {kReserved1069, kAnySize, S, "Reserved1069"},
  };
  return table;
}

const GameMessageSpec* FindGameMessage(uint16_t id) {
  const auto& table = GameMessageTable();
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const GameMessageSpec& spec, uint16_t key) { return spec.id < key; });
  // lower_bound stops at the first id that is not smaller, so the equality test is needed: with
  // rows 5 and 9, a search for 7 lands on 9 and must give null.
  return it != table.end() && it->id == id ? &*it : nullptr;
}

bool AcceptsServerBody(uint16_t id, const uint8_t* body, size_t size) {
  const GameMessageSpec* spec = FindGameMessage(id);
  if (spec == nullptr || (spec->directions & kFromServer) == 0) return false;
  if (spec->size == kAnySize) return true;
  // A null body is refused here even when the sizes agree; rows with kAnySize have already been
  // accepted without looking at the body.
  return body != nullptr && size == static_cast<size_t>(spec->size);
}

// The player's own seat maps to view seat 1 and the opponent's to 0. With own_seat 1, server seat
// 1 gives r = 0 and so 1, while server seat 0 gives r = 1 and so 0.
int16_t ViewSeatOf(int16_t server_seat, int16_t own_seat) {
  if (server_seat >= 2) return 0;
  int r = (server_seat - own_seat + 2) % 2;
  return static_cast<int16_t>((r + 1) % 2);
}

// Inverse of ViewSeatOf for seats 0 and 1: view seat 1 gives r = 0 and returns own_seat, view seat
// 0 gives the other one.
int16_t ServerSeatOf(int16_t view_seat, int16_t own_seat) {
  if (view_seat >= 2) return 0;
  int r = (view_seat + 1) % 2;
  return static_cast<int16_t>((own_seat + r) % 2);
}

void RulesOptions::ApplyTo(MahjongRuleOptions* options) const {
  options->head = head;
  options->jokersInPlay = jokersInPlay;
  // The length comes from the source array, so the destination must have room for at least as many
  // elements.
  std::copy(std::begin(extraOptions), std::end(extraOptions), options->extraOptions);
  options->allowHonourChow = allowHonourChow;
  options->allowJokerPung = allowJokerPung;
  options->allowJokerKong = allowJokerKong;
  options->allowJokerConcealedKong = allowJokerConcealedKong;
  options->allowJokerAddedKong = allowJokerAddedKong;
  options->wallSize = wallSize;
  options->handSize = handSize;
  options->afterHandSize = afterHandSize;
  options->arrangeMode = arrangeMode;
}

uint32_t TableConfig::TileVoiceChance() const {
  // Assembles a little-endian value whatever the host's byte order: 0x2C, 0x01, 0, 0 reads as 300.
  // The casts come before the shifts so that the top byte is shifted as unsigned.
  return static_cast<uint32_t>(bytes[24]) | static_cast<uint32_t>(bytes[25]) << 8 |
         static_cast<uint32_t>(bytes[26]) << 16 | static_cast<uint32_t>(bytes[27]) << 24;
}

}  // namespace mahjong::messages
