// The login dialog's switches: [SIGNINPANEL] of the area's
// Config\Config.ini (what the area's operator decides) and [LOGIN] of the
// user's Config.ini (what the dialog remembers between runs). Plain INI
// files through the layer's private-profile functions, texts GBK.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace signin {

// Integer: the default when no characters come back (key or section
// missing, empty value), else the leading digits of the value ("12abc" is
// 12, "abc" is 0).
int32_t ReadIniInt(const char* file, const char* section, const char* key, int32_t fallback);
// Text (at most 4094 bytes): the default when no characters come back.
std::string ReadIniText(const char* file, const char* section, const char* key, const char* fallback);
void WriteIniInt(const char* file, const char* section, const char* key, int32_t value);
void WriteIniText(const char* file, const char* section, const char* key, const char* text);

// Config\Config.ini of ZK_ENVAR_DIR_AREA and Config.ini of
// ZK_ENVAR_DIR_USER; nothing when the variable is unset.
std::optional<std::string> AreaConfigFile();
std::optional<std::string> UserConfigFile();

inline constexpr int32_t kMaxInputLength = 50;
inline constexpr int32_t kMinServerTestSeconds = 5;
inline constexpr const char* kAutoTestServerLabel = "自动检测服务器";

struct PanelSettings {
  int32_t enableNumberIdLogin = 0;
  int32_t maxUserIdLength = 50;
  int32_t maxPasswordLength = 32;
  int32_t accountsCase = 0;  // 1 lower case, 2 upper case
  int32_t popupRegister = 0;
  std::string importAccountsHint;
  int32_t autoTestServerEnable = 0;
  int32_t autoTestServerTimeOut = 0;  // seconds
  int32_t autoTestServerIndex = 0;
  std::string autoTestServerLabel;
  int32_t showAllLobbyServers = 0;
};

struct LoginSettings {
  int32_t lastLabelId = 0;
  int32_t lastServerId = 0;
  std::string lastUserId;
  int32_t guestJoin = 0;
  std::string guestId;
  int32_t ad = 0;  // read, never written
};

// [SIGNINPANEL] when the area file exists, clamped; the two length caps of
// 50 apply with or without the file.
void LoadPanelSettings(PanelSettings* settings);
// [LOGIN] of the user file; values stay when the file or a key is missing.
void LoadLoginSettings(LoginSettings* settings);
// [LOGIN]: LastLabelID, LastServerID, LastUserID, GuestJoin, GuestId.
void SaveLoginSettings(const LoginSettings& settings);

// [SIGNINPANEL] ShowKeys (default "0") begins with '1'.
bool ReadShowKeys();
// [SIGNINPANEL] Title (at most 259 bytes), empty by default.
std::string ReadPanelTitle();
// [WEBURL] `key` of the user file, empty by default.
std::string ReadUserWebUrl(const char* key);

}  // namespace signin
