/*
 * Turns short text into concealed tiles, melds and a winning tile, and writes them into the table
 * record of a game state. The builder holds a reference to that record, so its setters take effect
 * at once and there is no final build step; constructing a builder wipes the record, so it has to
 * come before other setup. EvaluateFans then runs a fan table's checks for one seat, and ResultOf
 * and FiredText read the list it returns.
 */
#include "hand_builder.h"

#include <sstream>
#include <stdexcept>

#include "tile_notation.h"

namespace mahjong::test {

std::vector<MeldEntry> ParseMelds(const std::string& text) {
  std::vector<MeldEntry> melds;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    MeldEntry meld;
    switch (word[0]) {
      case 'c': meld.kind = kMeldChow; break;
      case 'p': meld.kind = kMeldPung; break;
      case 'k': meld.kind = kMeldExposedKong; break;
      case 'a': meld.kind = kMeldConcealedKong; break;
      case 'j': meld.kind = kMeldAddedKong; break;
      default: throw std::invalid_argument("bad meld kind in " + word);
    }
    const std::vector<MahjongTile> tiles = ParseTiles(word.substr(1));
    if (tiles.size() < 3) throw std::invalid_argument("short meld " + word);
    // Relies on the numbering of the kinds: chow and pung must not lie above kMeldPung, and the
    // three kongs must.
    meld.tileCount = meld.kind <= kMeldPung ? 3 : 4;
    for (int i = 0; i < 3; ++i) meld.tiles[i] = tiles[i];
    // For a kong this is the fourth copy. For a chow it lies beyond tileCount: c234m stores 2, 3,
    // 4, 2 with a count of 3.
    meld.tiles[3] = tiles[0];
    meld.seat = 1;
    melds.push_back(meld);
  }
  return melds;
}

HandBuilder::HandBuilder(MahjongGameState& state, int16_t seat)
    : state_(state), record_(state.tableRecord), seat_(seat) {
  record_.Reset();
}

HandBuilder& HandBuilder::Concealed(const std::string& tiles) {
  const std::vector<MahjongTile> hand = ParseTiles(tiles);
  // The size is compared before the cast to uint8_t, since 256 tiles would otherwise arrive as 0.
  if (hand.size() > kHandRoom ||
      !record_.SetHand(seat_, hand.data(), static_cast<uint8_t>(hand.size())))
    throw std::invalid_argument("more concealed tiles than a seat row holds: " + tiles);
  return *this;
}

HandBuilder& HandBuilder::Melds(const std::string& melds) {
  const std::vector<MeldEntry> entries = ParseMelds(melds);
  if (!record_.SetMelds(seat_, entries.data(), static_cast<uint8_t>(entries.size())))
    throw std::invalid_argument("too many melds: " + melds);
  return *this;
}

HandBuilder& HandBuilder::Win(const std::string& win) {
  if (win.empty()) return *this;
  // In "self 5m" the space is at 4, which gives "self" and "5m". Without a space, npos + 1 wraps
  // to 0 and the whole text goes to ParseTiles.
  const size_t space = win.find(' ');
  const std::string how = win.substr(0, space);
  const std::vector<MahjongTile> tile = ParseTiles(win.substr(space + 1));
  if (tile.size() != 1) throw std::invalid_argument("one winning tile expected: " + win);
  // Seats are 0 and 1, so this is the opponent of either one.
  const int16_t other = static_cast<int16_t>(1 - seat_);
  if (how == "self") {
    record_.action = kActionDraw;
    record_.lastDrawnTile = tile[0];
    record_.drawSeat = seat_;
  } else if (how == "discard") {
    record_.action = kActionDiscard;
    record_.discardTile = tile[0];
    record_.discardSeat = other;
  } else if (how == "kong") {
    record_.action = kActionAddKong;
    record_.kongTile = tile[0];
    record_.drawSeat = other;
  } else {
    throw std::invalid_argument("bad win " + win);
  }
  return *this;
}

// Win writes the action too, so a value set here lasts only if this call comes after it.
HandBuilder& HandBuilder::Action(uint8_t action) {
  record_.action = action;
  return *this;
}

HandBuilder& HandBuilder::PreviousAction(uint8_t action) {
  record_.previousAction = action;
  return *this;
}

HandBuilder& HandBuilder::DrawCount(uint8_t count) {
  record_.drawCount = count;
  return *this;
}

HandBuilder& HandBuilder::DrawSeat(int16_t seat) {
  record_.drawSeat = seat;
  return *this;
}

HandBuilder& HandBuilder::DiscardSeat(int16_t seat) {
  record_.discardSeat = seat;
  return *this;
}

HandBuilder& HandBuilder::Discards(int16_t seat, const std::string& tiles) {
  const std::vector<MahjongTile> list = ParseTiles(tiles);
  record_.SetDiscards(seat, list.data(), static_cast<uint8_t>(list.size()));
  return *this;
}

void Describe(MahjongGameState& state, const HandDescription& hand, int16_t seat) {
  HandBuilder(state, seat).Concealed(hand.concealed).Melds(hand.melds).Win(hand.win);
}

std::vector<std::pair<int, int>> EvaluateFans(FanTable& table, int16_t seat) {
  std::vector<std::pair<int, int>> fired;
  // Cleared once before the loop, so a flag left set by an earlier pass does not carry into this
  // one.
  table.ledger.prepared = 0;
  for (int id = 0; id < table.GetFanCount(); ++id) {
    const int result = table.GetFanCheck(id)->Check(seat, 0);
    if (result) fired.emplace_back(id, result);
  }
  return fired;
}

// EvaluateFans leaves out zero results, so for its lists 0 means that the fan is absent.
int ResultOf(const std::vector<std::pair<int, int>>& fired, int fanId) {
  for (const auto& [id, result] : fired) {
    if (id == fanId) return result;
  }
  return 0;
}

std::string FiredText(const std::vector<std::pair<int, int>>& fired) {
  std::string text;
  for (const auto& [id, result] : fired) {
    if (!text.empty()) text += ' ';
    text += std::to_string(id) + ":" + std::to_string(result);
  }
  return text;
}

}  // namespace mahjong::test
