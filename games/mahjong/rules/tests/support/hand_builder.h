// Describes a won hand on a game state's table record for the fan checks,
// and runs the checks the way an evaluation pass would.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mahjong/game_state.h"

namespace mahjong::test {

// Melds as words: a kind letter and tiles, "c234m" chow, "p555z" pung,
// "k1111m" exposed kong, "a2222p" concealed kong, "j3333s" added kong.
std::vector<MeldEntry> ParseMelds(const std::string& text);

class HandBuilder {
 public:
  // Resets the table record; the hand is described for `seat`.
  explicit HandBuilder(MahjongGameState& state, int16_t seat = 0);

  HandBuilder& Concealed(const std::string& tiles);
  HandBuilder& Melds(const std::string& melds);
  // "self 5m" (drawn by the seat), "discard 5m" (discarded by the other seat),
  // "kong 5m" (added to a kong by the other seat), or "" (no winning tile).
  HandBuilder& Win(const std::string& win);
  HandBuilder& Action(uint8_t action);
  HandBuilder& PreviousAction(uint8_t action);
  HandBuilder& DrawCount(uint8_t count);
  HandBuilder& DrawSeat(int16_t seat);
  HandBuilder& DiscardSeat(int16_t seat);
  HandBuilder& Discards(int16_t seat, const std::string& tiles);

 private:
  MahjongGameState& state_;
  MahjongTableRecord& record_;
  int16_t seat_;
};

// A hand row of a table of cases.
struct HandDescription {
  const char* concealed;
  const char* melds;
  const char* win;
};
void Describe(MahjongGameState& state, const HandDescription& hand, int16_t seat = 0);

// One seat's pass: clears the ledger's prepared flag, runs the 81 checks in
// ascending id and returns (id, result) of every check that fired.
std::vector<std::pair<int, int>> EvaluateFans(FanTable& table, int16_t seat);

// The result of one fan in a pass, 0 when it did not fire.
int ResultOf(const std::vector<std::pair<int, int>>& fired, int fanId);

// "id:result" words of a pass, for messages.
std::string FiredText(const std::vector<std::pair<int, int>>& fired);

}  // namespace mahjong::test
