// The rules-side state of one table, owning its record, options and analysis.
#pragma once

#include "mahjong/fan_table.h"
#include "mahjong/rules_state.h"

namespace mahjong {

class MahjongGameState : public RulesState {
 public:
  MahjongGameState() = default;
  MahjongGameState(const MahjongGameState&) = delete;
  MahjongGameState& operator=(const MahjongGameState&) = delete;

  int GetSeatCount() const override { return 2; }
  MahjongTile GetFirstTile(int suit) const override { return SuitFirstTile(suit); }
  MahjongTile GetLastTile(int suit) const override { return SuitLastTile(suit); }

  // Copies the options, points the four parts at this object's members and
  // binds the fan table to them.
  void SetRuleOptions(const MahjongRuleOptions& options);

  MahjongTableRecord tableRecord;
  MahjongRuleOptions ruleOptions;
  FanTable fanTable;
  FanRules fanRules;
};

}  // namespace mahjong
