// Page addresses made from a template: macros in braces replaced with the
// signed-in player's identity from the room's copy of the login record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "panel/LoginRecord.h"

namespace TableRoomOne {

// Longest form-encoded value, in bytes.
inline constexpr size_t kFormEncodedMax = 1023;

// The 17 macros in their fixed order ("{NICKNAME}" and
// "{NICKNAME:UTF:URL}" replace the first occurrence, the others all); a
// timestamp of 0 is the current time. Any other text in braces stays.
void ExpandUrlTemplate(std::string& text, const LoginRecord& login, int32_t timestamp);

}  // namespace TableRoomOne
