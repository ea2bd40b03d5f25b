/*
 * Copies the options before binding, so every part works on this object's own copy.
 */
#include "mahjong/game_state.h"

namespace mahjong {

void MahjongGameState::SetRuleOptions(const MahjongRuleOptions& options_) {
  ruleOptions.CopyFrom(options_);
  BindParts(&tableRecord, &ruleOptions, &fanTable, &fanRules);
  fanTable.Bind(&tableRecord, &ruleOptions, &fanRules);
}

}  // namespace mahjong
