// The speaker texts of chat lines: the one a sent line carries and the one
// a received line is shown with.
#pragma once

#include <cstdint>
#include <string>

namespace chess::framework {

// Speakers of 64 bytes or more are dropped by the receivers.
inline constexpr size_t kMaxSpeakerBytes = 63;

// "%s对%s说" with the own and the target's nickname (target null: none set,
// left the table or the own player), else "%s说"; cut to kMaxSpeakerBytes at
// a character boundary.
std::string OutgoingSpeaker(const std::string& ownNickname, const std::string* targetNickname);

// The speaker a received line is shown with. `senderNickname` is the
// nickname of the player at the table that (bid, nid) names, null when none
// is. The server's notices (both ids 0) and senders not at the table keep
// their speaker; a player's speaker that does not begin with that player's
// nickname is shown as "%s说" with it.
std::string ShownSpeaker(uint32_t bid, uint32_t nid, const std::string& speaker, const std::string* senderNickname);

}  // namespace chess::framework
