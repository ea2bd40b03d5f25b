// The game invitation players send each other: an HTML text of one fixed
// shape whose links answer through the private page's window.external.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace TableRoomOne {

inline constexpr char kInvitationTemplate[] =
    "<font color=\"#0000FF\">{INVITER}</font>邀请您去<font color=\"#0000FF\">{LOCATION}</font>游戏，您可以选择"
    "<a class=\"a_btn\" href=\"PM://\" onclick=\"window.external.PM_SITDOWN({TABLE},{SEAT});return cl(this);\">同意</a>"
    "或<a class=\"a_btn\" href=\"PM://\" onclick=\"window.external.PM_SITDOWN(-1,-1);return cl(this);\">拒绝</a>。";

struct Invitation {
  std::string inviter;   // as it stands in the text (escaped)
  std::string location;
  int32_t table = 0;
  int32_t seat = 0;
};

// The template filled with the two texts escaped, each cut on a character
// boundary so that the whole stays within `limit` bytes.
std::string FillInvitation(const std::string& inviter, const std::string& location, int32_t table, int32_t seat,
                           size_t limit);

// The parts of a text of the template's shape; nothing for any other text.
std::optional<Invitation> ParseInvitation(const std::string& text);

// The invitation shown to its receiver: rebuilt from the template with the
// received names escaped again and the numbers written here.
std::string RebuildInvitation(const Invitation& invitation);

}  // namespace TableRoomOne
