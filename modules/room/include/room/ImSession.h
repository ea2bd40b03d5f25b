// The contact service that the lobby hands to the room with host
// notification code 2 (room_host_code::kContacts): the friends and messages
// module's session. The room keeps the pointer module-wide; it may be null,
// and then the contact features are left out.
#pragma once

#include <cstdint>

class IImSession {
 public:
  // Non-zero when the contact is among the user's friends (text may be null).
  virtual int IsFriend(uint32_t area_id, uint32_t number_id, const char* text) = 0;
  // Non-zero when the contact is on the blacklist (text may be null).
  virtual int IsBlacklisted(uint32_t area_id, uint32_t number_id, const char* text) = 0;
  // Asks the contacts module to add the contact to the friends; 0.
  virtual int AddFriend(uint32_t area_id, uint32_t number_id, const char* nickname) = 0;
  // Asks the contacts module to put the contact on the blacklist; 0.
  virtual int MoveToBlacklist(uint32_t area_id, uint32_t number_id, const char* nickname) = 0;

 protected:
  ~IImSession() = default;
};
