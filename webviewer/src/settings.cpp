#include "settings.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/env.h"
#include "platform/user/winuser.h"

#include <strings.h>

#include <cstdlib>
#include <vector>

namespace webviewer {

namespace {

bool IsTrue(const std::string& value) { return strcasecmp(value.c_str(), "TRUE") == 0; }

// The first characters of a text, never half a double-byte character.
std::string Cut(const std::string& text, size_t chars) {
  if (text.size() <= chars) return text;
  return text.substr(0, platform::SafeCutLength(text, chars));
}

long long Decimal(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

std::string ReadEnvironment(const char* name) {
  std::vector<char> buffer(kEnvValueChars + 1, '\0');
  const DWORD length = GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length > kEnvValueChars) return std::string();
  return std::string(buffer.data(), length);
}

WebViewerSettings ReadSettings(const std::string& defaultAppName) {
  WebViewerSettings s;
  const std::string owner = ReadEnvironment(kEnvOwnerHwnd);
  if (!owner.empty()) {
    const HWND window = static_cast<HWND>(static_cast<uint32_t>(Decimal(owner)));
    if (window != 0 && IsWindow(window)) s.ownerWindow = window;
  }
  const std::string ssid = ReadEnvironment(kEnvOwnerSsid);
  if (!ssid.empty()) s.ownerSsid = static_cast<DWORD>(Decimal(ssid));

  const std::string app = ReadEnvironment(kEnvAppName);
  s.appName = Cut(app.empty() ? defaultAppName : app, kTextChars);
  s.title = Cut(ReadEnvironment(kEnvTitle), kTextChars);
  s.url = Cut(ReadEnvironment(kEnvUrl), kTextChars);
  s.width = static_cast<LONG>(Decimal(ReadEnvironment(kEnvWindowCx)));
  s.height = static_cast<LONG>(Decimal(ReadEnvironment(kEnvWindowCy)));
  if (IsTrue(ReadEnvironment(kEnvWindowTopmost))) {
    s.zOrder = ZOrder::Topmost;
  } else if (IsTrue(ReadEnvironment(kEnvWindowTop))) {
    s.zOrder = ZOrder::Top;
  }
  s.scrollOff = IsTrue(ReadEnvironment(kEnvScrollNo));
  s.setting = Cut(ReadEnvironment(kEnvSetting), kTextChars);
  s.context = ReadEnvironment(kEnvContext);

  s.autoSize = s.width == 0 || s.height == 0;
  if (s.width < kMinimumWidth) s.width = kMinimumWidth;
  if (s.height < kMinimumHeight) s.height = kMinimumHeight;
  return s;
}

bool SkinRecolourRequested() { return ReadEnvironment(kEnvSkin) == "1"; }

}  // namespace webviewer
