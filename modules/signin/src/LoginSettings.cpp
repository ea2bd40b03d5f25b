/*
 * Reads and writes the sign-in options kept in two INI files, one in the area folder and one in
 * the user folder. Reads go through one helper that treats an empty value like a missing key, so
 * the fallbacks cover both. The area file supplies panel options and is only read here, while the
 * user file holds the last login and is also written. The files are opened by path on each call
 * and nothing is cached, so a changed file takes effect at the next load.
 */
#include "signin/LoginSettings.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/file/work_folders.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"

namespace signin {

namespace {

constexpr DWORD kValueBuffer = 4095;
constexpr const char* kPanelSection = "SIGNINPANEL";
constexpr const char* kLoginSection = "LOGIN";

// The value as the platform gives it; nothing when no characters came back.
std::optional<std::string> ReadValue(const char* file, const char* section, const char* key, DWORD capacity) {
  // The returned count leaves out the terminating NUL, so a value can be at most capacity - 1
  // characters long; longer ones arrive cut.
  std::vector<char> buffer(capacity, '\0');
  const DWORD n = GetPrivateProfileStringA(section, key, "", buffer.data(), capacity, file);
  // The default passed above is empty, so a missing file, section or key and a key with an empty
  // value all give 0 here and become nullopt.
  if (n == 0) return std::nullopt;
  return std::string(buffer.data(), n);
}

}  // namespace

// The fallback is used only when there is no text at all. Text that does not start with a number
// gives 0, and trailing text is ignored: "12abc" gives 12.
int32_t ReadIniInt(const char* file, const char* section, const char* key, int32_t fallback) {
  const std::optional<std::string> value = ReadValue(file, section, key, kValueBuffer);
  if (!value) return fallback;
  const long long n = std::strtoll(value->c_str(), nullptr, 10);
  // The value is parsed as 64 bits and then clamped, so "3000000000" gives 2147483647 instead of
  // wrapping to a negative number.
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

// A null fallback is accepted and becomes an empty string.
std::string ReadIniText(const char* file, const char* section, const char* key, const char* fallback) {
  return ReadValue(file, section, key, kValueBuffer).value_or(fallback ? fallback : "");
}

void WriteIniInt(const char* file, const char* section, const char* key, int32_t value) {
  WritePrivateProfileStringA(section, key, std::to_string(value).c_str(), file);
}

void WriteIniText(const char* file, const char* section, const char* key, const char* text) {
  WritePrivateProfileStringA(section, key, text, file);
}

std::optional<std::string> AreaConfigFile() {
  char path[MAX_PATH] = {};
  if (!engine::GetAreaDirPath("Config\\Config.ini", path, sizeof path)) return std::nullopt;
  return std::string(path);
}

std::optional<std::string> UserConfigFile() {
  char path[MAX_PATH] = {};
  if (!engine::GetUserDirPath("Config.ini", path, sizeof path)) return std::nullopt;
  return std::string(path);
}

// Without an area file the fields keep what the caller had in them, apart from the two length
// limits at the end.
void LoadPanelSettings(PanelSettings* s) {
  const std::optional<std::string> area = AreaConfigFile();
  if (area && PathFileExistsA(area->c_str())) {
    const char* f = area->c_str();
    s->enableNumberIdLogin = ReadIniInt(f, kPanelSection, "EnableNumberIDLogin", 0);
    s->maxUserIdLength = ReadIniInt(f, kPanelSection, "MaxUserIdLength", 50);
    s->maxPasswordLength = ReadIniInt(f, kPanelSection, "MaxPasswordLength", 50);
    s->accountsCase = ReadIniInt(f, kPanelSection, "AccountsCase", 0);
    s->popupRegister = ReadIniInt(f, kPanelSection, "PopupRegister", 0);
    s->importAccountsHint = ReadIniText(f, kPanelSection, "ImportAccountsHint", "");
    s->autoTestServerEnable = ReadIniInt(f, kPanelSection, "AutoTestServerEnable", 0);
    s->autoTestServerTimeOut = ReadIniInt(f, kPanelSection, "AutoTestServerTimeOut", 0);
    s->autoTestServerIndex = ReadIniInt(f, kPanelSection, "AutoTestServerIndex", 0);
    s->autoTestServerLabel = ReadIniText(f, kPanelSection, "AutoTestServerLabel", "");
    s->showAllLobbyServers = ReadIniInt(f, kPanelSection, "ShowAllLobbyServers", 0);
    // A missing key reads as 0, so the minimum also serves as the default timeout. In the same way
    // a negative index becomes 0 and an empty label becomes the built-in one.
    if (s->autoTestServerTimeOut < kMinServerTestSeconds) s->autoTestServerTimeOut = kMinServerTestSeconds;
    if (s->autoTestServerIndex < 0) s->autoTestServerIndex = 0;
    if (s->autoTestServerLabel.empty()) s->autoTestServerLabel = kAutoTestServerLabel;
  }
  // These caps stand outside the file check, so they also hold for values the caller brought in
  // when there is no file.
  if (s->maxUserIdLength > kMaxInputLength) s->maxUserIdLength = kMaxInputLength;
  if (s->maxPasswordLength > kMaxInputLength) s->maxPasswordLength = kMaxInputLength;
}

// Fields stay as they were when the user folder path cannot be built. When the path exists but a
// key does not, the field is reset to 0 or empty text.
void LoadLoginSettings(LoginSettings* s) {
  const std::optional<std::string> user = UserConfigFile();
  if (!user) return;
  const char* f = user->c_str();
  s->lastLabelId = ReadIniInt(f, kLoginSection, "LastLabelID", 0);
  s->lastServerId = ReadIniInt(f, kLoginSection, "LastServerID", 0);
  s->lastUserId = ReadIniText(f, kLoginSection, "LastUserID", "");
  s->guestJoin = ReadIniInt(f, kLoginSection, "GuestJoin", 0);
  s->guestId = ReadIniText(f, kLoginSection, "GuestId", "");
  s->ad = ReadIniInt(f, kLoginSection, "AD", 0);
}

// The AD value is read by LoadLoginSettings but not written here, so a save leaves that key in the
// file alone.
void SaveLoginSettings(const LoginSettings& s) {
  const std::optional<std::string> user = UserConfigFile();
  if (!user) return;
  const char* f = user->c_str();
  WriteIniInt(f, kLoginSection, "LastLabelID", s.lastLabelId);
  WriteIniInt(f, kLoginSection, "LastServerID", s.lastServerId);
  WriteIniText(f, kLoginSection, "LastUserID", s.lastUserId.c_str());
  WriteIniInt(f, kLoginSection, "GuestJoin", s.guestJoin);
  WriteIniText(f, kLoginSection, "GuestId", s.guestId.c_str());
}

bool ReadShowKeys() {
  const std::optional<std::string> area = AreaConfigFile();
  if (!area) return false;
  const std::string value = ReadValue(area->c_str(), kPanelSection, "ShowKeys", 260).value_or("0");
  // Only the first character counts: "1" and "10" turn the option on, "true" and "01" do not.
  return !value.empty() && value[0] == '1';
}

std::string ReadPanelTitle() {
  const std::optional<std::string> area = AreaConfigFile();
  if (!area) return "";
  // A buffer of 260 limits the title to 259 characters.
  return ReadValue(area->c_str(), kPanelSection, "Title", 260).value_or("");
}

std::string ReadUserWebUrl(const char* key) {
  const std::optional<std::string> user = UserConfigFile();
  if (!user) return "";
  return ReadIniText(user->c_str(), "WEBURL", key, "");
}

}  // namespace signin
