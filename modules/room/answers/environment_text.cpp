#include "environment_text.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/kernel/codepage.h"
#include "platform/kernel/env.h"
#include "platform/kernel/profile.h"

namespace TableRoomOne {

void CollectEnvironment(std::string& result, const char* separator, const char* prefix) {
  LPSTR block = GetEnvironmentStringsA();
  if (!block) return;
  const std::string_view wanted = prefix ? prefix : "";
  for (const char* entry = block; *entry; entry += std::strlen(entry) + 1) {
    const std::string_view text(entry);
    if (!wanted.empty() && (text.size() < wanted.size() || !platform::EqualsNoCase(text.substr(0, wanted.size()), wanted)))
      continue;
    result.append(text);
    result.append(separator ? separator : "");
  }
  FreeEnvironmentStringsA(block);
}

int ReadIniInt(const char* file, const char* section, const char* key, int fallback) {
  // A missing key answers the marker, which no INI value can be (a value ends at its line).
  static const char kMissing[] = "\n";
  char value[4096] = {};
  GetPrivateProfileStringA(section, key, kMissing, value, sizeof value - 1, file);
  if (std::strcmp(value, kMissing) == 0) return fallback;
  return static_cast<int>(std::strtol(value, nullptr, 10));
}

}  // namespace TableRoomOne
