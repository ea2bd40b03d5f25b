// The pack passwords: settings of the work tree (Settings.ini, section
// [Engine]) whose defaults are the built-in values. Never written to a log.
#pragma once

#include <string_view>

namespace engine {

inline constexpr const char* kPackPasswordSection = "Engine";
// The one shared by the lobby, the viewer and the room.
inline constexpr const char* kPackPasswordKey = "PackPassword";
// The catalogue module's skin pack.
inline constexpr const char* kCatalogPackPasswordKey = "CatalogPackPassword";
// The two-player mahjong client's "Game.Dat".
inline constexpr const char* kMahjongPackPasswordKey = "MahjongPackPassword";
// The guandan client's "Game.Dat".
inline constexpr const char* kTributeCardsPackPasswordKey = "TributeCardsPackPassword";
// The billiards client's "Game.Dat".
inline constexpr const char* kBilliardsPackPasswordKey = "BilliardsPackPassword";
// The tile-matching client's "Duonexa.Dat".
inline constexpr const char* kPairLinkPackPasswordKey = "PairLinkPackPassword";
// The chess client's packs (its game and framework packs share it).
inline constexpr const char* kRiverBoardPackPasswordKey = "RiverBoardPackPassword";

// The password in force: read once from the settings file, else the default.
const char* PackPassword();
// The built-in default.
const char* DefaultPackPassword();
// The catalogue pack's password in force and its default (12 lower-case
// letters).
const char* CatalogPackPassword();
const char* DefaultCatalogPackPassword();
// Any of the settings above by its key: the password in force, or its
// default; null for a key that names no pack password.
const char* PackPasswordOf(std::string_view key);
const char* DefaultPackPasswordOf(std::string_view key);
// Re-reads the settings file (tests, programs that change the tree).
void ReloadPackPassword();

}  // namespace engine
