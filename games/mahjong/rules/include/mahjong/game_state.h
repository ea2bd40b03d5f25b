// The rules-side state of one table, owning its record, options and analysis.
#pragma once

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

  // Copies the options and points the four parts at this object's members.
  void SetRuleOptions(const MahjongRuleOptions& options);

  MahjongTableRecord tableRecord;
  MahjongRuleOptions ruleOptions;
  FanRules fanRules;
};

}  // namespace mahjong
