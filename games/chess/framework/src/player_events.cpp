// The player messages 3 to 8: the user list's columns, the player records
// with their rows and face panels, and the requests a player's arrival
// sends.
#include <cstring>
#include <vector>

#include "chess/framework/game_framework.h"

namespace chess::framework {
namespace {

// Widening before the shift keeps the high half: low 5 with high 1 gives 4294967301, while
// shifting a 32-bit value by 32 would be undefined.
uint64_t IdOf(uint32_t low, uint32_t high) { return (uint64_t{high} << 32) | low; }

}  // namespace

void uiGameFramework::OnPlayerMessage(uint16_t id, const FrameworkMessage& message) {
  switch (id) {
    case kMsgColumns: {
      const auto& m = std::get<ColumnsMessage>(message);
      userList_.SetColumns(reinterpret_cast<const uint8_t*>(m.first), reinterpret_cast<const uint8_t*>(m.second),
                           m.count);
      break;
    }
    case kMsgPlayerData: {
      const auto& m = std::get<PlayerDataMessage>(message);
      PlayerItem data;
      data.SetData(m);  // offsets from 231 on stay zero
      AddOrUpdatePlayer(m.nid, m.bid, data.Data(), nullptr);
      break;
    }
    case kMsgPlayerExtra: {
      const auto& m = std::get<PlayerByteMessage>(message);
      AddOrUpdatePlayer(m.nid, m.bid, nullptr, &m);
      break;
    }
    case kMsgPlayerEventA: {
      const auto& m = std::get<PlayerByteMessage>(message);
      OnPlayerEventA(m.nid, m.bid, m.value);
      break;
    }
    case kMsgPlayerLeft: {
      const auto& m = std::get<PlayerLeftMessage>(message);
      RemovePlayer(m.nid, m.bid, m.text);
      break;
    }
    case kMsgPlayerEventB: {
      const auto& m = std::get<PlayerWordMessage>(message);
      OnPlayerEventB(m.nid, m.bid, m.value);
      break;
    }
    default:
      break;
  }
}

// Handles both the full data and the small extra record; a null argument leaves that half of the
// stored player unchanged. Returns 0 if the player is not accepted.
int uiGameFramework::AddOrUpdatePlayer(uint32_t low, uint32_t high, const uint8_t* data,
                                       const PlayerByteMessage* extra) {
  // An empty table accepts only the own player, so records arriving before the own one are
  // dropped.
  if (players_.empty()) {
    uint32_t selfLow = 0, selfHigh = 0;
    if (!GetSelfId(&selfLow, &selfHigh) || selfLow != low || selfHigh != high) return 0;
  }
  // Creates the record on first sight and otherwise updates it in place; the refreshes below need
  // it already filled.
  PlayerRecord& player = players_[IdOf(low, high)];
  if (data != nullptr) player.SetData(data);
  if (extra != nullptr) player.SetExtra(extra->bid, extra->nid, extra->value);
  ApplyMatchSeatInfo(false);
  RefreshMatchUserList();
  userList_.UpdatePlayerRow(low, high, &player);
  if (gameArea_ != nullptr) gameArea_->OnPlayerChanged(low, high, 0);
  PlayerRecord* found = nullptr;
  // This lookup runs after the game area's callback, so a record removed there gets no face.
  if (GetPlayer(low, high, &found) && found->State() != kPlayerStateGone) ShowPlayerFace(low, high);
  return 1;
}

// Returns 0 only when the own id is unknown. A player without a record is still reported to the
// game area and the user list, and counts as removed.
int uiGameFramework::RemovePlayer(uint32_t low, uint32_t high, const void* rest) {
  uint32_t selfLow = 0, selfHigh = 0;
  if (!GetSelfId(&selfLow, &selfHigh)) return 0;
  if (low == selfLow && high == selfHigh) {
    // When the own player leaves, everyone goes: each departure is announced while its record
    // still exists, and the callbacks must not change players_ during this loop. The clear then
    // restores the own-player-first rule.
    for (const auto& [id, player] : players_) {
      if (gameArea_ != nullptr) gameArea_->OnPlayerLeaving(player.Nid(), player.Bid(), rest);
      userList_.UpdatePlayerRow(player.Nid(), player.Bid(), nullptr);
    }
    players_.clear();
    return 1;
  }
  if (gameArea_ != nullptr) gameArea_->OnPlayerLeaving(low, high, rest);
  userList_.UpdatePlayerRow(low, high, nullptr);
  auto found = players_.find(IdOf(low, high));
  if (found == players_.end()) return 1;
  // The state is read from the record, so this has to come before the erase.
  if (found->second.State() != kPlayerStateGone) HidePlayerFace(low, high);
  players_.erase(found);
  return 1;
}

int uiGameFramework::OnPlayerEventA(uint32_t low, uint32_t high, uint8_t value) {
  // The game area hears the event even for an unknown or gone player; the requests below are sent
  // only for a present one.
  if (gameArea_ != nullptr) gameArea_->OnPlayerEventA(low, high, value);
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player) || player->State() == kPlayerStateGone) return 0;
  ReqGetUserRecent(low, high);
  ReqQueryFollowState(low, high);
  FriendOpMsg(low, high, player->Nickname().c_str(), kFriendRefresh);
  ReqPlayerFaceFrame(low, high, 4);
  return UpdateDiamondSign(low, high);
}

int uiGameFramework::OnPlayerEventB(uint32_t low, uint32_t high, uint32_t value) {
  if (gameArea_ != nullptr) gameArea_->OnPlayerEventB(low, high, value);
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player) || player->State() == kPlayerStateGone) return 0;
  PlayerRecord* self = nullptr;
  // Compares record addresses, so this call is made only when the event concerns the own stored
  // record.
  if (GetSelfPlayer(&self) && self == player) ShowControl("KW_BTN_START_GAME", false, true);
  ReqGetUserRecent(low, high);
  ReqQueryFollowState(low, high);
  FriendOpMsg(low, high, player->Nickname().c_str(), kFriendRefresh);
  return 1;
}

}  // namespace chess::framework
