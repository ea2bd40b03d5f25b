/*
 * Reads the transport's time-outs from the settings file on each call, replacing missing or
 * out-of-range values with the default.
 */
#include "settings.h"

#include <string>

#include "outside/network.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "common/settings.h"

namespace network {

int SettingMs(const char* key, int fallback, int max) {
  const std::string path = common::SettingsFilePath();
  if (path.empty()) return fallback;
  UINT ms = GetPrivateProfileIntA(kNetworkSettingsSection, key, static_cast<INT>(fallback),
                                  platform::ToSystemPath(path).c_str());
  // The comparison is unsigned, so a negative result fails the upper bound. With max 600000,
  // 600000 is kept and 600001 gives the fallback.
  return ms >= 1 && ms <= static_cast<UINT>(max) ? static_cast<int>(ms) : fallback;
}

int WebTimeoutMs() { return SettingMs("WebTimeoutMs", kDefaultWebTimeoutMs, 600000); }

int ProxyTimeoutMs() { return SettingMs("ProxyTimeoutMs", kDefaultProxyTimeoutMs, 600000); }

}  // namespace network
