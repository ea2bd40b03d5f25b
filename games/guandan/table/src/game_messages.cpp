#include "guandan/table/game_messages.h"

#include <algorithm>

namespace guandan::messages {

namespace {

constexpr uint8_t S = kFromServer;
constexpr uint8_t C = kFromClient;

template <class Body>
constexpr GameMessageSpec Spec(uint8_t directions, const char* name) {
  return {Body::kId, static_cast<int>(Body::kSize), directions, name};
}

}  // namespace

const std::vector<GameMessageSpec>& GameMessageTable() {
  static const std::vector<GameMessageSpec> table = {
      Spec<HandStart>(S, "HandStart"),
      Spec<HandEnd>(S, "HandEnd"),
      Spec<TableSnapshot>(S, "TableSnapshot"),
      Spec<PlayUpdate>(S, "PlayUpdate"),
      Spec<SubmitTributeCard>(C, "SubmitTributeCard"),
      Spec<PlayCards>(C, "PlayCards"),
      Spec<PassTurn>(C, "PassTurn"),
      Spec<TributeStart>(S, "TributeStart"),
      Spec<TributeHanded>(S, "TributeHanded"),
      Spec<LookAnswer>(S | C, "LookAnswer"),
      Spec<LookRequest>(S | C, "LookRequest"),
      Spec<LookRevoke>(S | C, "LookRevoke"),
      Spec<LookCards>(S, "LookCards"),
      Spec<WealthShortage>(S, "WealthShortage"),
      Spec<WebAddress>(S, "WebAddress"),
      Spec<TableOptions>(S, "TableOptions"),
      Spec<EmoticonChat>(S, "EmoticonChat"),
      Spec<LevelConfigProposal>(S, "LevelConfigProposal"),
      Spec<LevelConfigAnswer>(C, "LevelConfigAnswer"),
      {kStartEnable, kAnySize, S, "StartEnable"},
      Spec<TaskNotice>(S, "TaskNotice"),
      Spec<GiftPrompt>(S, "GiftPrompt"),
      Spec<MuteRequest>(C, "MuteRequest"),
      Spec<MuteNotice>(S, "MuteNotice"),
      Spec<CardReveal>(S, "CardReveal"),
      Spec<LevelSide>(S, "LevelSide"),
      Spec<InfoText>(S, "InfoText"),
      Spec<StartCountdown>(S, "StartCountdown"),
  };
  return table;
}

const GameMessageSpec* FindGameMessage(uint16_t id) {
  const auto& table = GameMessageTable();
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const GameMessageSpec& spec, uint16_t key) { return spec.id < key; });
  return it != table.end() && it->id == id ? &*it : nullptr;
}

}  // namespace guandan::messages
