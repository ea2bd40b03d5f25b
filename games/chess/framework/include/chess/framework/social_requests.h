// The social requests to the game server (outer ids 11260 to 11269) built
// from the player record, with the log line each send writes, and the
// player menu's items and the requests its commands send.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chess::framework {

class PlayerItem;

enum SocialRequestId : uint16_t {
  kReqSignUp = 11260,
  kReqMicroblog = 11261,
  kReqFriendOp = 11263,
  kReqFollowState = 11265,
  kReqUserRecent = 11267,
  kReqRelationForce = 11269,
};

enum FriendOp : uint32_t {
  kFriendAdd = 0,
  kFriendDelete = 1,
  kBlacklistAdd = 2,
  kBlacklistRemove = 3,
  kInstantMessage = 4,
  kFriendRefresh = 7,
};

enum FollowOp : uint8_t { kFollow = 0, kUnfollow = 1 };

// Menu commands beside the friend operations.
enum MenuCommand : uint32_t { kMenuFollow = 5, kMenuUnfollow = 6 };

struct SocialRequest {
  uint16_t id = 0;
  std::vector<uint8_t> body;
  std::string log;  // the engine log line of the send
};

// The number id text as a 64-bit number; 0 when it is empty.
uint64_t PlayerNumberId(const PlayerItem& player);

// Texts longer than their fields are cut at a character boundary; the
// microblog carries the picture's file name alone (empty: none attached).
SocialRequest SignUpRequest();
SocialRequest MicroblogRequest(const char* text, const char* picturePath);
SocialRequest FriendOpRequest(const PlayerItem& player, const char* name, uint32_t op);
SocialRequest FollowStateRequest(const PlayerItem& player);
SocialRequest UserRecentRequest(const PlayerItem& player);
SocialRequest RelationForceRequest(const PlayerItem& player, uint8_t op);

struct PlayerMenuItem {
  uint32_t command = 0;
  const char* text = "";
  bool enabled = false;
  int16_t seat = 0;  // the item's data
};

// The items of "KW_FWMENU" for a player: only "刷新" for the own player,
// else the eight items enabled by the friend state and follow relation.
std::vector<PlayerMenuItem> PlayerMenuItems(const PlayerItem& player, bool ownPlayer);
// The requests a chosen command sends for the player, in order (none for
// an unknown command).
std::vector<SocialRequest> MenuCommandRequests(const PlayerItem& player, uint32_t command);

}  // namespace chess::framework
