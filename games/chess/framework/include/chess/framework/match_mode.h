// Match mode's texts: "key=>value" split at the separator, the match
// users kept by match id, and the value's lists of items and fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chess::framework {

struct MatchUserEntry {
  std::string nickname;
  int32_t sr = 0;
  int32_t pm = 0;
};

struct MatchText {
  std::string key, value;
};

// Key and value of a text split at every "=>" (a third part is ignored);
// nothing with fewer than two parts.
std::optional<MatchText> SplitMatchText(const std::string& text);
// The pieces between separators (empty ones too); nothing for an empty
// text.
std::vector<std::string> SplitParts(const std::string& text, const std::string& separator);
// Hours, minutes and seconds of "h:m:s", "m:s" or "s" (first three used).
void MatchClock(const std::string& value, int32_t* hours, int32_t* minutes, int32_t* seconds);

// The longest byte string 11272 may carry, and a match text's bound.
inline constexpr size_t kExtraDataBuffer = 2048;
inline constexpr size_t kMatchTextMax = 3071;

}  // namespace chess::framework
