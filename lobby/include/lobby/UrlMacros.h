// The lobby's macros ("{USERNAME}", "{SESSIONID}", ...) in page addresses,
// post data and the environment of game clients, filled from the signed-in
// account.
#pragma once

#include "panel/LoginRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lobby {

// What the secret macros give.
enum class MacroSecrets {
  kReveal,         // page addresses and post data
  kHidePassword,   // child command lines and environments: "{PASSWORD}" and "{PASSWORD:MD5}" as "********"
  kHideForLog,     // log lines: the session id as well
};

inline constexpr const char* kMaskedSecret = "********";

// The account's values the macros read.
struct MacroValues {
  const LoginRecord* record = nullptr;  // null: empty texts and 0
  int32_t charm = 0;
};

// Replaces every macro in one pass from left to right (an inserted value is
// never scanned again); `timestamp` 0 is the current time. Always 1.
int ExpandUrlMacros(std::string& text, uint32_t timestamp, const MacroValues& values,
                    MacroSecrets secrets = MacroSecrets::kReveal);

// A blank as '+', letters, digits, '-', '.' and '_' as they are, every other
// byte as "%XX".
std::string UrlEncode(std::string_view text);
// The local code page's text in UTF-8.
std::string LocalToUtf8(std::string_view text);

}  // namespace lobby
