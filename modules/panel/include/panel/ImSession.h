// The contact service the lobby hands to every room (host code 2): what the
// rooms ask of the contacts module about another player.
#pragma once

#include <cstdint>

class IImSession {
 public:
  // Non-zero when the contact is a friend (text may be null).
  virtual int32_t IsFriend(uint32_t area_id, uint32_t number_id, const char* text) = 0;
  // Non-zero when the contact is on the blacklist (text may be null).
  virtual int32_t IsBlacklisted(uint32_t area_id, uint32_t number_id, const char* text) = 0;
  // Asks the contacts module to add the friend; 0.
  virtual int32_t AddFriend(uint32_t area_id, uint32_t number_id, const char* nickname) = 0;
  // Asks the contacts module to put the contact on the blacklist; 0.
  virtual int32_t MoveToBlacklist(uint32_t area_id, uint32_t number_id, const char* nickname) = 0;

 protected:
  ~IImSession() = default;
};
