// The pack passwords: the one shared by the lobby, the viewer and the room, a setting
// of the work tree (Settings.ini, [Engine] PackPassword) whose default is the
// built-in value. Never written to a log.
#pragma once

namespace engine {

inline constexpr const char* kPackPasswordSection = "Engine";
inline constexpr const char* kPackPasswordKey = "PackPassword";
// The catalogue module's skin pack has a password of its own, a second key
// of the same section.
inline constexpr const char* kCatalogPackPasswordKey = "CatalogPackPassword";

// The password in force: read once from the settings file, else the default.
const char* PackPassword();
// The built-in default.
const char* DefaultPackPassword();
// The catalogue pack's password in force and its default (12 lower-case
// letters).
const char* CatalogPackPassword();
const char* DefaultCatalogPackPassword();
// Re-reads the settings file (tests, programs that change the tree).
void ReloadPackPassword();

}  // namespace engine
